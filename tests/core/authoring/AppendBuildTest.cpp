/*
 * Tests of appendBuildToFile, which appends a built match, written with CRLF, to the matches list
 * of an existing YML file. On success the file's own line breaks are used, and its trailing blank
 * lines become exactly one blank line before the new match. On failure the result carries a
 * message and the file keeps its bytes.
 */
#include "core/authoring/AppendBuild.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace mw::authoring {
namespace {

// The build is written with CRLF. The first file below shows it converted to the file's LF breaks.
const QString kBuild = QStringLiteral("  - trigger: ':x'\r\n    replace: 'y'\r\n");

TEST(AppendBuild, AddsTheMatchInTheFilesLineBreaks) {
    test::TempDir dir;
    QString path = dir.write(QStringLiteral("base.yml"),
                             "matches:\n  - trigger: ':a'\n    replace: 'b'\n\n\n");
    ASSERT_TRUE(appendBuildToFile(path, kBuild).has_value());
    EXPECT_EQ(test::readAll(path), QByteArray("matches:\n  - trigger: ':a'\n    replace: 'b'\n\n"
                                              "  - trigger: ':x'\n    replace: 'y'\n"));

    path = dir.write(QStringLiteral("base.yml"),
                     "\xEF\xBB\xBFmatches:\r\n  - trigger: a\r\n    replace: b");
    ASSERT_TRUE(appendBuildToFile(path, kBuild).has_value());
    EXPECT_EQ(test::readAll(path),
              QByteArray("\xEF\xBB\xBFmatches:\r\n  - trigger: a\r\n    replace: b"
                         "\r\n\r\n  - trigger: ':x'\r\n    replace: 'y'\r\n"));
}

TEST(AppendBuild, RefusesAndLeavesTheFileAsItWas) {
    struct Case {
        const char* name;
        QByteArray content;
        QString build;
        const char* messagePart;
    };
    // Each refusal names its reason: a file that does not load, a result that would not load, no
    // matches list (also for an empty file), or bytes that are not UTF-8.
    const Case cases[] = {
        {"FileDoesNotLoad", "matches:\n  - trigger: [a\n", kBuild, "does not load"},
        {"ResultDoesNotLoad", "matches:\n  - trigger: a\n    replace: b\n",
         QStringLiteral("  - trigger: [oops\r\n"), "would not load"},
        {"NoMatchesList", "imports:\n  - other.yml\n", kBuild, "matches"},
        {"EmptyFile", "", kBuild, "matches"},
        {"NotUtf8", "matches: [] # caf\xE9\n", kBuild, "UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const QString path = dir.write(QStringLiteral("f.yml"), c.content);
        const auto result = appendBuildToFile(path, c.build);
        ASSERT_FALSE(result.has_value());
        EXPECT_TRUE(result.error().contains(QString::fromLatin1(c.messagePart)))
            << result.error().toStdString();
        // A refused append leaves the file byte for byte as it was.
        EXPECT_EQ(test::readAll(path), c.content);
    }
    test::TempDir dir;
    // A file that does not exist is refused as well.
    EXPECT_FALSE(
        appendBuildToFile(dir.filePath(QStringLiteral("missing.yml")), kBuild).has_value());
}

} // namespace
} // namespace mw::authoring
