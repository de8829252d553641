/*
 * Tests runDuplicateCheck, which scans one folder's match files for trigger texts occurring more
 * than once. It returns the findings together with a CRLF report text. The fixture report pins the
 * layout, the case table pins what counts as the same trigger, and one test pins the order by
 * text. The last test checks that files with parser errors and files in subfolders are left out,
 * and that an empty folder still gets a full summary.
 */
#include "core/analysis/DuplicateCheck.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace mw::analysis;
using mw::test::TempDir;

TEST(DuplicateCheck, ExampleReport) {
    // The expected text quotes the folder exactly as passed, so the fixture path is cleaned and
    // given native separators first.
    const QString folder = QDir::toNativeSeparators(
        QDir::cleanPath(QStringLiteral(MATCHWRIGHT_FIXTURES "/analysis/dups")));
    const DuplicateCheckResult result = runDuplicateCheck(folder);
    // A file is named once per occurrence, so :hi used twice in a.yml lists a.yml twice. Files
    // appear by name only.
    EXPECT_EQ(result.text(), QStringLiteral("DUPLICATE TRIGGER REPORT\r\n"
                                            "Folder:\r\n") +
                                 folder +
                                 QStringLiteral("\r\n"
                                                "Number of valid match files: 2\r\n"
                                                "\r\n"
                                                "Trigger \":hi\" appears in:\r\n"
                                                "  \u2022 a.yml\r\n"
                                                "  \u2022 a.yml\r\n"
                                                "\r\n"
                                                "Trigger \":sig\" appears in:\r\n"
                                                "  \u2022 a.yml\r\n"
                                                "  \u2022 b.yml\r\n"
                                                "\r\n"
                                                "SUMMARY\r\n"
                                                "Unique triggers: 2\r\n"
                                                "Duplicate triggers: 2\r\n"));
    // A run without parser errors can be copied and shows no status text.
    EXPECT_TRUE(result.canCopy());
    EXPECT_TRUE(result.statusText().isEmpty());
}

TEST(DuplicateCheck, WhatCountsAsTheSameTrigger) {
    struct Case {
        const char* name;
        QByteArray a;
        QByteArray b;
        QStringList duplicates; // "trigger: file, file"
        // This is the number of distinct trigger texts, duplicated or not: in the third case, x
        // and y give 2.
        int unique;
    };
    // Trigger texts compare with letter case, and regex and trigger texts share one pool. An empty
    // b.yml adds nothing.
    const Case cases[] = {
        {"letter case differs: not duplicates",
         "matches:\n  - trigger: ':Sig'\n",
         "matches:\n  - trigger: ':sig'\n",
         {},
         2},
        {"a regex and a trigger with the same text",
         "matches:\n  - regex: abc\n",
         "matches:\n  - trigger: abc\n",
         {QStringLiteral("abc: a.yml, b.yml")},
         1},
        {"the same text twice in one triggers list, and once more in another file",
         "matches:\n  - triggers: [x, y, x]\n",
         "matches:\n  - trigger: x\n",
         {QStringLiteral("x: a.yml, a.yml, b.yml")},
         2},
        {"a list under trigger is not collected; a list element that is no scalar is empty",
         "matches:\n  - trigger: [p, q]\n  - triggers: [{k: v}]\n",
         "matches:\n  - trigger: [p, q]\n  - trigger: ''\n",
         {QStringLiteral(": a.yml, b.yml")},
         1},
        {"two empty scalar triggers",
         "matches:\n  - trigger:\n  - trigger: \"\"\n",
         "",
         {QStringLiteral(": a.yml, a.yml")},
         1},
    };
    // Each case gets a fresh folder holding just a.yml and b.yml.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write(QStringLiteral("a.yml"), c.a);
        dir.write(QStringLiteral("b.yml"), c.b);
        const DuplicateCheckResult result = runDuplicateCheck(dir.path());
        QStringList found;
        // Rebuilds each finding in the "text: file, file" form the table uses.
        for (const DuplicateTrigger& d : result.duplicates)
            found.append(d.trigger + QStringLiteral(": ") + d.files.join(QStringLiteral(", ")));
        EXPECT_EQ(found, c.duplicates);
        EXPECT_EQ(result.uniqueTriggers, c.unique);
    }
}

TEST(DuplicateCheck, EmptyTriggerHeadingAndOrderByText) {
    TempDir dir;
    // The expected headings follow UTF-16 code-unit order. The empty text comes first, then "A"
    // (0x41) before "b" (0x62), so letter case is not folded. Then come U+00E9, the surrogate
    // pair, and U+FF01.
    dir.write(QStringLiteral("a.yml"),
              "matches:\n  - trigger: ''\n  - trigger: ''\n"
              "  - trigger: b\n  - trigger: b\n  - trigger: A\n"
              "  - trigger: A\n"
              // U+1F600 sorts before U+FF01: its UTF-16 form starts
              // with a surrogate, though its code point is larger.
              "  - trigger: \"\\U0001F600\"\n  - trigger: \"\\U0001F600\"\n"
              "  - trigger: \"\\uFF01\"\n  - trigger: \"\\uFF01\"\n"
              "  - trigger: \"\\u00E9\"\n  - trigger: \"\\u00E9\"\n");
    const DuplicateCheckResult result = runDuplicateCheck(dir.path());
    // Only the headings are compared, not the file lines under them.
    const QStringList headings =
        result.text().split(QStringLiteral("\r\n")).filter(QStringLiteral("appears in:"));
    EXPECT_EQ(headings, (QStringList{QStringLiteral("Trigger \"\" appears in:"),
                                     QStringLiteral("Trigger \"A\" appears in:"),
                                     QStringLiteral("Trigger \"b\" appears in:"),
                                     QStringLiteral("Trigger \"\u00E9\" appears in:"),
                                     QStringLiteral("Trigger \"\U0001F600\" appears in:"),
                                     QStringLiteral("Trigger \"\uFF01\" appears in:")}));
}

TEST(DuplicateCheck, FailedFilesAndSubfoldersAreLeftOut) {
    TempDir dir;
    dir.write(QStringLiteral("a.yml"), "matches:\n  - trigger: x\n");
    dir.write(QStringLiteral("b.yml"), "matches:\n  - trigger: x: y\n");
    dir.write(QStringLiteral("sub/c.yml"), "matches:\n  - trigger: x\n");
    dir.write(QStringLiteral("imp.yml"), "imports: ['./sub/c.yml']\n");
    const DuplicateCheckResult result = runDuplicateCheck(dir.path());
    // There are two valid files, a.yml and imp.yml. b.yml fails to parse, and sub/c.yml is not
    // scanned even though imp.yml imports it, so x occurs only once.
    EXPECT_EQ(result.validFileCount, 2);
    EXPECT_TRUE(result.duplicates.empty());
    EXPECT_EQ(result.errors.statusLine(),
              QStringLiteral("YAML parser error encountered in match file"));
    EXPECT_EQ(result.statusText(),
              QStringLiteral("Report excludes any file affected by YAML parser error"));
    // A parser error turns off copying and sets the status text.
    EXPECT_FALSE(result.canCopy());

    TempDir empty;
    const DuplicateCheckResult none = runDuplicateCheck(empty.path());
    // mid(3) skips the title, the Folder: line and the scratch path. The final empty entry comes
    // from the closing CR LF.
    EXPECT_EQ(none.text().split(QStringLiteral("\r\n")).mid(3),
              (QStringList{QStringLiteral("Number of valid match files: 0"), QString(),
                           QStringLiteral("SUMMARY"), QStringLiteral("Unique triggers: 0"),
                           QStringLiteral("Duplicate triggers: 0"), QString()}));
}
