/*
 * Registers "highlight", which reads one file, decodes its bytes and prints it as a standalone
 * HTML page. The page is coloured by the lexer its extension selects, light by default or dark
 * with --dark, and is named by the file's name.
 */
#include "cli/CommandRegistry.h"

#include "core/lexing/HtmlPage.h"
#include "core/lexing/Lexer.h"
#include "core/text/TextFile.h"

#include <QFileInfo>

namespace mw::cli {

namespace {

int runHighlight(const QStringList& args, const CliOptions& options) {
    bool dark = false;
    QStringList files;
    for (const QString& arg : args) {
        // "--dark" may come before or after FILE, and a lone "-" is taken as a file name.
        if (arg == QStringLiteral("--dark"))
            dark = true;
        else if (arg.startsWith(u'-') && arg.size() > 1)
            return printErr(QStringLiteral("highlight: unknown option %1\n").arg(arg), options),
                   kExitUsage;
        else
            files.append(arg);
    }
    if (files.size() != 1) {
        printErr(QStringLiteral("usage: matchwright-cli highlight FILE [--dark]\n"), options);
        return kExitUsage;
    }
    const QString& path = files.front();
    const auto bytes = text::readFileBytes(path);
    // A file that cannot be read gives exit 2 with the reason.
    if (!bytes) {
        printErr(QStringLiteral("highlight: cannot read %1: %2\n").arg(path, bytes.error()),
                 options);
        return kExitUsage;
    }
    const QString text = text::decodeTextBytes(*bytes);
    // A file opened in the editor keeps the YAML lexer unless its extension names another.
    const lexing::LexerKind kind = *lexing::lexerKindForFileName(path, lexing::LexerKind::Yaml);
    printOut(
        lexing::highlightedHtmlPage(text, lexing::lexerFor(kind, dark), QFileInfo(path).fileName()),
        options);
    return kExitOk;
}

const bool registered = registerCommand(
    {QStringLiteral("highlight"), QStringLiteral("highlight FILE [--dark]"),
     QStringLiteral("write FILE as a standalone HTML page coloured by the lexer of its "
                    "extension (YAML for any other), light or --dark"),
     runHighlight, QStringLiteral("matchwright-cli highlight base.yml --dark > base.html")});

} // namespace

} // namespace mw::cli
