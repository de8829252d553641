/*
 * Runs the highlight command on the lexing fixtures and checks the HTML page it prints. The page
 * takes its title from the file name, names the style in a content attribute and wraps tokens in
 * spans with one class per token kind. Colours follow the light style or --dark. The lexer follows
 * the extension with its case: .ps1 gets the PowerShell lexer, while .PS1 falls back to the YML
 * one. Usage errors and unreadable files exit 2 with nothing on standard output.
 */
#include "CliRun.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using mw::test::runCli;
using mw::test::TempDir;

namespace {

// MATCHWRIGHT_FIXTURES is a string macro given by the build, and the fixtures sit in its lexing
// subfolder.
QString fixture(const char* name) {
    return QStringLiteral(MATCHWRIGHT_FIXTURES "/lexing/") + QString::fromUtf8(name);
}

} // namespace

TEST(CliHighlight, YamlFileLightAndDark) {
    const auto light = runCli({QStringLiteral("highlight"), fixture("sample.yml")});
    ASSERT_EQ(light.exitCode, 0) << light.err.toStdString();
    EXPECT_TRUE(light.out.startsWith("<!DOCTYPE html>\n"));
    EXPECT_TRUE(light.out.contains("<title>sample.yml</title>"));
    EXPECT_TRUE(light.out.contains("content=\"Espanso lite YML\""));
    EXPECT_TRUE(light.out.contains(".id-special { color: #0000FF; }"));
    EXPECT_TRUE(light.out.contains("<pre><span class=\"comment\"># Espanso match file</span>\n"
                                   "<span class=\"directive\">matches:</span>\n"
                                   "  <span class=\"id-key\">- trigger</span>"));
    // The fixture's quotes, angle brackets and ampersand come out as HTML entities inside the
    // string span.
    EXPECT_TRUE(light.out.contains(
        "<span class=\"string\">&quot;Best &lt;regards&gt; &amp; thanks&quot;</span>"));
    EXPECT_TRUE(light.out.endsWith("</pre>\n</body>\n</html>\n"));

    const auto dark =
        runCli({QStringLiteral("highlight"), QStringLiteral("--dark"), fixture("sample.yml")});
    ASSERT_EQ(dark.exitCode, 0);
    EXPECT_TRUE(dark.out.contains("content=\"Espanso dark YML\""));
    EXPECT_TRUE(dark.out.contains("body { background-color: #2B2B2B; color: #FFFFFF; }"));
    EXPECT_TRUE(dark.out.contains(".id-special { color: #A6CAF0; }"));
}

TEST(CliHighlight, LexerFollowsTheExtensionExactly) {
    const auto script = runCli({QStringLiteral("highlight"), fixture("sample.ps1")});
    ASSERT_EQ(script.exitCode, 0);
    EXPECT_TRUE(script.out.contains("content=\"Espanso lite PowerShell\""));
    EXPECT_TRUE(script.out.contains("<span class=\"preprocessor\">#Requires -Version 5</span>"));
    EXPECT_TRUE(script.out.contains("<span class=\"variable\">$Name</span>"));

    TempDir dir;
    // Script text, but the upper-case extension makes the YML lexer be picked.
    const QString upper = dir.write(QStringLiteral("notes.PS1"), "$a = 1\n");
    const auto other = runCli({QStringLiteral("highlight"), upper});
    ASSERT_EQ(other.exitCode, 0);
    EXPECT_TRUE(other.out.contains("content=\"Espanso lite YML\""));
}

TEST(CliHighlight, UsageAndUnreadableFilesExitTwo) {
    TempDir dir;
    // The cases are: no FILE, a missing file, a folder, an unknown option, and two FILEs.
    const QStringList cases[] = {
        {QStringLiteral("highlight")},
        {QStringLiteral("highlight"), dir.filePath(QStringLiteral("missing.yml"))},
        {QStringLiteral("highlight"), dir.path()},
        {QStringLiteral("highlight"), QStringLiteral("--light"), fixture("sample.yml")},
        {QStringLiteral("highlight"), fixture("sample.yml"), fixture("sample.ps1")},
    };
    for (const QStringList& args : cases) {
        const auto result = runCli(args);
        EXPECT_EQ(result.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_FALSE(result.err.isEmpty()) << args.join(u' ').toStdString();
    }
}
