/*
 * Tests makeMatchList, which reads a folder of YAML match files and renders the triggers, trigger
 * lists and regexes it finds, each with its replace and label, either grouped under a heading per
 * file or as one list sorted by trigger. The options choose the kinds, a label filter, the mode
 * and whether imports are followed; the result carries an outcome, the CRLF-separated text, match
 * and file counts and the parse errors met. The helpers switch on every kind and cut the entry
 * lines out of the text, so most cases compare only that body and the counts. Other tests cover
 * the messages shown in place of a list, the select-all state, cancellation and the sort order.
 */
#include "core/analysis/MatchList.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QDir>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace mw::analysis;
using mw::test::TempDir;

namespace {

// The expected heading embeds the same folder string passed to makeMatchList, so it is cleaned and
// given native separators once and used for both.
QString nativeFolder(const QString& path) {
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

// Turns on standard triggers, trigger lists and regexes; includeImports keeps its default.
MatchListOptions allKinds(bool byFile, LabelFilter labels = LabelFilter::All) {
    MatchListOptions options;
    options.standard = options.multi = options.regex = true;
    options.byFile = byFile;
    options.labels = labels;
    return options;
}

// The lines between the folder line (and, sorted, its "---") and the closing "---".
QString body(const MatchListResult& result, bool byFile) {
    QStringList lines = result.text().split(QStringLiteral("\r\n"));
    lines = lines.mid(byFile ? 2 : 3, lines.size() - (byFile ? 2 : 3) - 3);
    return lines.join(u'|');
}

} // namespace

// Lines end in CRLF with none after the final "---", and the labels are padded so every "=" sits
// in the same column.
TEST(MatchList, ExampleFolderByteForByteInBothModes) {
    const QString folder = nativeFolder(QStringLiteral(MATCHWRIGHT_FIXTURES "/analysis/example"));
    const MatchListResult byFile = makeMatchList(folder, allKinds(true));
    ASSERT_EQ(byFile.outcome, MatchListOutcome::Listed);
    EXPECT_EQ(byFile.text(), QStringLiteral("Match list sorted by YML file for folder: \r\n") +
                                 folder +
                                 QStringLiteral("\r\n---\r\n"
                                                "Match file: \r\n"
                                                "base.yml\r\n"
                                                "---\r\n"
                                                "Trigger  = :hi\r\n"
                                                " Replace = Hello\r\n"
                                                "   Label = Greeting\r\n"
                                                "Multi    = [:a, :b]\r\n"
                                                " Replace = AB\r\n"
                                                "---\r\n"
                                                "Match count: 2; YML file count: 1\r\n"
                                                "---"));
    // QLocale::c() fixes the sort rules, so the sorted order does not depend on the machine
    // running the test.
    const MatchListResult sorted = makeMatchList(folder, allKinds(false), QLocale::c());
    EXPECT_EQ(sorted.text(), QStringLiteral("Match list sorted by trigger for folder: \r\n") +
                                 folder +
                                 QStringLiteral("\r\n---\r\n"
                                                "Multi    = [:a, :b]\r\n"
                                                " Replace = AB\r\n"
                                                "Trigger  = :hi\r\n"
                                                " Replace = Hello\r\n"
                                                "   Label = Greeting\r\n"
                                                "---\r\n"
                                                "Match count: 2: YML file count: 1\r\n"
                                                "---"));
    // A well-formed fixture leaves the error list empty.
    EXPECT_TRUE(byFile.errors.isEmpty());
}

// Each case lists a small folder and compares the body, the match count and the file count.
TEST(MatchList, EntriesCountsAndHeadings) {
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QByteArray>> files;
        MatchListOptions options;
        QString body; // entry lines joined by '|'
        int matchCount;
    };
    // An entry with no replace, or with one that is not a plain value, still prints " Replace = "
    // with nothing after it.
    const Case cases[] = {
        {"trigger and regex give two entries, regex first",
         {{QStringLiteral("a.yml"), "matches:\n  - trigger: zz\n    regex: aa\n    replace: r\n"}},
         allKinds(false),
         QStringLiteral("Regex    = aa| Replace = r|Trigger  = zz| Replace = r"),
         2},
        {"sorted mode groups multi, regex, standard whatever the trigger text",
         {{QStringLiteral("a.yml"), "matches:\n  - trigger: ':a'\n  - regex: ':b'\n"
                                    "  - triggers: [':z']\n"}},
         allKinds(false),
         QStringLiteral("Multi    = [:z]| Replace = |Regex    = :b| Replace = |Trigger  = :a|"
                        " Replace = "),
         3},
        {"only labelled entries make the count, every matched trigger is counted",
         {{QStringLiteral("a.yml"), "matches:\n  - trigger: x\n    label: L\n  - trigger: y\n"}},
         allKinds(false, LabelFilter::WithLabel),
         QStringLiteral("Trigger  = x| Replace = |   Label = L"),
         1},
        {"without labels",
         {{QStringLiteral("a.yml"), "matches:\n  - trigger: x\n    label: L\n  - trigger: y\n"}},
         allKinds(false, LabelFilter::WithoutLabel),
         QStringLiteral("Trigger  = y| Replace = "),
         1},
        {"an empty label is no label",
         {{QStringLiteral("a.yml"), "matches:\n  - trigger: x\n    label: ''\n"}},
         allKinds(false, LabelFilter::WithoutLabel),
         QStringLiteral("Trigger  = x| Replace = "),
         1},
        {"a file without included kinds gets no heading",
         {{QStringLiteral("a.yml"), "matches:\n  - regex: r\n"},
          {QStringLiteral("b.yml"), "matches:\n  - trigger: t\n    replace: T\n"}},
         [] {
             // Only standard triggers in by-file mode: a.yml holds just a regex, so it gets no
             // heading, yet it still counts as a file read.
             MatchListOptions o;
             o.byFile = o.standard = true;
             return o;
         }(),
         QStringLiteral("---|Match file: |b.yml|---|Trigger  = t| Replace = T"),
         1},
        {"an entry ending in --- before a heading is taken for one",
         {{QStringLiteral("a.yml"), "matches:\n  - trigger: x\n    label: 'x---'\n"},
          {QStringLiteral("b.yml"), "matches:\n  - trigger: y\n"}},
         allKinds(true),
         QStringLiteral("---|Match file: |b.yml|---|Trigger  = y| Replace = "),
         2},
        {"a triggers list whose only element is not a scalar, a missing or non-scalar replace",
         {{QStringLiteral("a.yml"), "matches:\n  - triggers: [{a: b}]\n    replace: [1]\n"}},
         allKinds(false),
         QStringLiteral("Multi    = []| Replace = "),
         1},
        {"matched triggers but none listed: by-file mode keeps an empty body",
         {{QStringLiteral("a.yml"), "matches:\n  - trigger: x\n"}},
         allKinds(true, LabelFilter::WithLabel),
         QString(),
         0},
    };
    // Each case gets its own TempDir, so no file of one case is seen by the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        for (const auto& [name, bytes] : c.files)
            dir.write(name, bytes);
        const MatchListResult result = makeMatchList(dir.path(), c.options, QLocale::c());
        ASSERT_EQ(result.outcome, MatchListOutcome::Listed);
        EXPECT_EQ(body(result, c.options.byFile), c.body);
        EXPECT_EQ(result.matchCount, c.matchCount);
        // fileCount counts every file read in the folder, including files from which nothing is
        // listed.
        EXPECT_EQ(result.fileCount, static_cast<int>(c.files.size()));
    }
}

// Covers three runs that end in a message instead of a list: no kind chosen, a label filter that
// lets no entry in, and an empty folder.
TEST(MatchList, MessagesInsteadOfAList) {
    TempDir dir;
    dir.write(QStringLiteral("a.yml"), "matches:\n  - trigger: x\n    label: L\n");
    MatchListOptions none;
    // A default MatchListOptions has no kind switched on, so the folder's content does not matter
    // here.
    EXPECT_EQ(makeMatchList(dir.path(), none).outcome, MatchListOutcome::NoTriggersIncluded);
    EXPECT_EQ(matchListMessageTitle(MatchListOutcome::NoTriggersIncluded),
              QStringLiteral("No triggers included"));
    EXPECT_EQ(matchListMessageText(MatchListOutcome::NoTriggersIncluded),
              QStringLiteral("Select at least one type of trigger"));

    // Sorted mode lists nothing when the label filter lets no entry in.
    const MatchListResult result =
        makeMatchList(dir.path(), allKinds(false, LabelFilter::WithoutLabel));
    EXPECT_EQ(result.outcome, MatchListOutcome::NoMatchesFound);
    EXPECT_TRUE(result.text().isEmpty());
    EXPECT_EQ(matchListMessageText(result.outcome),
              QStringLiteral("Using the currently selected options\r\n"
                             "no matches found in the active folder"));

    TempDir empty;
    EXPECT_EQ(makeMatchList(empty.path(), allKinds(true)).outcome,
              MatchListOutcome::NoMatchesFound);
}

// a.yml imports lib/shared.yml by a relative path and b.yml, while b.yml imports shared.yml by its
// absolute path; shared.yml is still listed once, under its native full path, after the folder's
// own files. b.yml appears twice, as a folder file and as an import. fileCount 5 is a, b, c,
// shared and b again; matchCount 4 is a, b, s and the imported b, with nothing from c.yml, whose
// broken YAML yields the single error.
TEST(MatchList, ImportedFilesListedOnceUnderTheirPathAndFailuresReportedOnce) {
    TempDir dir;
    const QString shared =
        dir.write(QStringLiteral("lib/shared.yml"), "matches:\n  - trigger: s\n");
    dir.write(QStringLiteral("a.yml"), "imports:\n  - ./lib/shared.yml\n  - ./b.yml\n"
                                       "matches:\n  - trigger: a\n");
    dir.write(QStringLiteral("b.yml"), "imports: ['" + shared.toUtf8() +
                                           "']\n"
                                           "matches:\n  - trigger: b\n");
    dir.write(QStringLiteral("c.yml"), "matches:\n  - trigger: x: y\n");
    MatchListOptions options = allKinds(true);
    options.includeImports = true;
    // With includeImports, folder files come under "Match file: " with their names, and imported
    // ones under "Imported match file: " with their full paths.
    const MatchListResult result = makeMatchList(dir.path(), options);
    ASSERT_EQ(result.outcome, MatchListOutcome::Listed);
    const QString sharedNative = QDir::toNativeSeparators(shared);
    const QString bNative = QDir::toNativeSeparators(dir.filePath(QStringLiteral("b.yml")));
    EXPECT_EQ(body(result, true),
              QStringLiteral("---|Match file: |a.yml|---|Trigger  = a| Replace = "
                             "|---|Match file: |b.yml|---|Trigger  = b| Replace = "
                             "|---|Imported match file: |") +
                  sharedNative +
                  QStringLiteral("|---|Trigger  = s| Replace = |---|Imported match file: |") +
                  bNative + QStringLiteral("|---|Trigger  = b| Replace = "));
    // a, b and c of the folder, then the shared file and b again.
    EXPECT_EQ(result.fileCount, 5);
    EXPECT_EQ(result.matchCount, 4);
    ASSERT_EQ(result.errors.count(), 1);
    EXPECT_TRUE(result.errors.entries()[0].contains(QStringLiteral("c.yml")));
    EXPECT_EQ(result.errors.statusLine(), QStringLiteral("YAML parser error on loading file"));
}

// selectAll switches on all kinds and the All label filter; narrowing the filter to WithLabel
// alone makes isAllSelected false.
TEST(MatchList, SelectAllState) {
    MatchListOptions options;
    EXPECT_FALSE(options.isAllSelected());
    options.selectAll();
    EXPECT_TRUE(options.isAllSelected());
    options.labels = LabelFilter::WithLabel;
    EXPECT_FALSE(options.isAllSelected());
}

// The cancel flag is set before the run starts, so the outcome is Cancelled and no text is
// produced, though the folder holds a match.
TEST(MatchList, CancelledRunListsNothing) {
    TempDir dir;
    dir.write(QStringLiteral("a.yml"), "matches:\n  - trigger: x\n");
    RunProgress progress;
    progress.cancel = true;
    const MatchListResult result = makeMatchList(dir.path(), allKinds(false), QLocale(), &progress);
    EXPECT_EQ(result.outcome, MatchListOutcome::Cancelled);
    EXPECT_TRUE(result.text().isEmpty());
}

// Groups keep the order trigger lists, regexes, single triggers, whatever the text, so regex Z
// precedes trigger A; within the triggers A, a2 and b sort as if case were ignored, under both the
// C and the US English locale.
TEST(MatchList, SortedModeIgnoresLetterCaseInAnyLocale) {
    TempDir dir;
    dir.write(QStringLiteral("a.yml"), "matches:\n  - trigger: b\n  - trigger: A\n  - trigger: a2\n"
                                       "  - regex: Z\n  - triggers: [y]\n");
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        SCOPED_TRACE(locale.name().toStdString());
        const MatchListResult result = makeMatchList(dir.path(), allKinds(false), locale);
        EXPECT_EQ(body(result, false),
                  QStringLiteral("Multi    = [y]| Replace = |Regex    = Z| Replace = |"
                                 "Trigger  = A| Replace = |Trigger  = a2| Replace = |"
                                 "Trigger  = b| Replace = "));
    }
}

// Entries that agree in their first characters and differ only further on, or only in letter
// case, or not at all: ordered by the whole first line, then by the rest of the entry, and
// equal entries in the order they were found in (file by file).
TEST(MatchList, SortedModeOrdersTiesByTheWholeEntryAndKeepsEqualOnesInOrder) {
    // Traced with case ignored: the three long triggers differ only in their last letter, so y
    // (a.yml) and Y (b.yml), with the same replace, tie and keep file order, and Z comes after
    // them. The four :same spellings tie on the first line, so their replace decides: "a first"
    // leads, and the three "from a" entries tie and keep found order, a.yml's :same, then :SAME,
    // then b.yml's :same.
    TempDir dir;
    dir.write(QStringLiteral("a.yml"), "matches:\n"
                                       "  - trigger: ':abcdefghijklmnopZ'\n    replace: two\n"
                                       "  - trigger: ':abcdefghijklmnopy'\n    replace: one\n"
                                       "  - trigger: ':same'\n    replace: from a\n"
                                       "  - trigger: ':SAME'\n    replace: From A\n");
    dir.write(QStringLiteral("b.yml"), "matches:\n"
                                       "  - trigger: ':same'\n    replace: from a\n"
                                       "  - trigger: ':abcdefghijklmnopY'\n    replace: one\n"
                                       "  - trigger: ':Same'\n    replace: a first\n");
    const MatchListResult result = makeMatchList(dir.path(), allKinds(false), QLocale::c());
    EXPECT_EQ(body(result, false), QStringLiteral("Trigger  = :abcdefghijklmnopy| Replace = one|"
                                                  "Trigger  = :abcdefghijklmnopY| Replace = one|"
                                                  "Trigger  = :abcdefghijklmnopZ| Replace = two|"
                                                  "Trigger  = :Same| Replace = a first|"
                                                  "Trigger  = :same| Replace = from a|"
                                                  "Trigger  = :SAME| Replace = From A|"
                                                  "Trigger  = :same| Replace = from a"));
}
