/*
 * Tests the match templates and the edits that place them into a document. templateLines gives a
 * template's lines for one kind and one set (Insert, Append or Popup). The tests pin exact lines
 * and the places where the sets differ, and they check that every template still parses as YAML
 * once addAtEndOfFile has put it under "matches:". insertFromCursor and addAtEndOfFile are checked
 * for the text they build and for the caret or selection they return, in both line-break styles.
 * The popup helpers are covered too: the word left of the caret, indentation to a column, the
 * timed typed search and row lookup.
 */
#include "core/authoring/MatchTemplates.h"
#include "core/authoring/TemplateEdits.h"
#include "core/yaml/YamlLoader.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace mw::authoring {
namespace {

using text::LineBreak;

// Short wrapper, so each expectation reads as lines(kind, set).
QStringList lines(TemplateKind kind, TemplateSet set) {
    return templateLines(kind, set);
}

TEST(MatchTemplates, DateTemplateHasItsTwelveLinesWithTheReferenceComment) {
    const QStringList date = lines(TemplateKind::Date, TemplateSet::Insert);
    // ASSERT rather than EXPECT, because the indexed checks below would read past the end of a
    // shorter list.
    ASSERT_EQ(date.size(), 12);
    EXPECT_EQ(date[0], QStringLiteral("  - trigger: ''"));
    EXPECT_EQ(date[7],
              QStringLiteral("          # https://docs.rs/chrono/latest/chrono/format/strftime"));
    EXPECT_EQ(date[10], QStringLiteral("          offset: "));
    EXPECT_EQ(date[11], QStringLiteral("          locale: ''"));
}

// For every kind, Insert and Append must have the same number of lines. They may differ only on a
// type line, where Append double-quotes the value and Insert single-quotes it.
TEST(MatchTemplates, AppendGroupDoubleQuotesOnlyTheClipboardAndShellTypes) {
    for (const TemplateInfo& info : templateInfos()) {
        const QStringList insert = lines(info.kind, TemplateSet::Insert);
        const QStringList append = lines(info.kind, TemplateSet::Append);
        ASSERT_EQ(insert.size(), append.size()) << info.name.toStdString();
        for (qsizetype i = 0; i < insert.size(); ++i) {
            if (insert[i] != append[i]) {
                // The expected type word is picked before the kind is checked. A difference in any
                // kind other than these two therefore fails the kind check and at least one of the
                // two line checks.
                const QString type = info.kind == TemplateKind::Clipboard
                                         ? QStringLiteral("clipboard")
                                         : QStringLiteral("shell");
                EXPECT_TRUE(info.kind == TemplateKind::Clipboard ||
                            info.kind == TemplateKind::Shell);
                EXPECT_EQ(append[i], QStringLiteral("        type: \"%1\"").arg(type));
                EXPECT_EQ(insert[i], QStringLiteral("        type: '%1'").arg(type));
            }
        }
    }
}

TEST(MatchTemplates, PopupSetDiffersWhereDescribed) {
    // The last line of each popup template is fixed by value: empty for Basic, a single blank for
    // Date and ListBox.
    EXPECT_EQ(lines(TemplateKind::Basic, TemplateSet::Popup).last(), QString());
    EXPECT_EQ(lines(TemplateKind::Date, TemplateSet::Popup).last(), QStringLiteral(" "));
    EXPECT_EQ(lines(TemplateKind::ListBox, TemplateSet::Popup).last(), QStringLiteral(" "));
    EXPECT_EQ(lines(TemplateKind::Regex, TemplateSet::Popup),
              (QStringList{QStringLiteral("  - regex: ''"), QStringLiteral("    replace: ''"),
                           QStringLiteral("    ")}));
    const QStringList choice = lines(TemplateKind::Choice, TemplateSet::Popup);
    EXPECT_EQ(choice[7], QStringLiteral("          - "));
    EXPECT_EQ(choice[8], QStringLiteral("          -"));
    EXPECT_EQ(choice[9], QString());
    // mid(3) drops the first three lines and compares the rest, which ends in an empty line.
    EXPECT_EQ(
        lines(TemplateKind::Script, TemplateSet::Popup).mid(3),
        (QStringList{QStringLiteral("    - name: 'output'"), QStringLiteral("      type: 'script'"),
                     QStringLiteral("      params:"), QStringLiteral("        args:"), QString()}));
    EXPECT_EQ(lines(TemplateKind::Shell, TemplateSet::Popup)[6], QStringLiteral("        cmd:"));
    // In the Word template, Popup fills in "true", while Insert leaves the value after "word: "
    // empty for the user to type.
    EXPECT_EQ(lines(TemplateKind::Word, TemplateSet::Popup)[2], QStringLiteral("    word: true"));
    EXPECT_EQ(lines(TemplateKind::Word, TemplateSet::Insert)[2], QStringLiteral("    word: "));
    EXPECT_EQ(lines(TemplateKind::Clipboard, TemplateSet::Popup)[4],
              QStringLiteral("        type: 'clipboard'"));
}

// Choice and ListBox keep "    form: |", a YAML literal-block opener, as their second line in all
// three sets.
TEST(MatchTemplates, FormTemplatesKeepTheLiteralFormLineInEverySet) {
    for (const TemplateKind kind : {TemplateKind::Choice, TemplateKind::ListBox})
        for (const TemplateSet set : {TemplateSet::Insert, TemplateSet::Append, TemplateSet::Popup})
            EXPECT_EQ(lines(kind, set)[1], QStringLiteral("    form: |"));
    EXPECT_EQ(lines(TemplateKind::ListBox, TemplateSet::Insert)[5],
              QStringLiteral("        type: list"));
}

// Every template, in every set, is a valid item of a matches list once appended to "matches:".
TEST(MatchTemplates, EveryTemplateLoadsUnderAMatchesKey) {
    for (const TemplateInfo& info : templateInfos())
        for (const TemplateSet set :
             {TemplateSet::Insert, TemplateSet::Append, TemplateSet::Popup}) {
            // The document is just "matches:", so putting it in front of the tail rebuilds the
            // whole result. On failure the set is printed as its enum number.
            const EndAppend added =
                addAtEndOfFile(u"matches:", lines(info.kind, set), LineBreak::Lf);
            const QString text = QStringLiteral("matches:") + added.tail;
            EXPECT_TRUE(yaml::parseYaml(text.toUtf8()).has_value())
                << info.name.toStdString() << " " << static_cast<int>(set);
        }
}

// templateKindNamed needs the full kind name. templateKindOfPopupName takes exactly one letter, so
// an unknown letter or a two-letter string gives nullopt.
TEST(MatchTemplates, NamesAndPopupLettersFindTheirKinds) {
    EXPECT_EQ(templateKindNamed(u"ListBox"), TemplateKind::ListBox);
    EXPECT_EQ(templateKindNamed(u"nope"), std::nullopt);
    EXPECT_EQ(templateKindOfPopupName(u"C"), TemplateKind::Date);
    EXPECT_EQ(templateKindOfPopupName(u"j"), TemplateKind::Word);
    EXPECT_EQ(templateKindOfPopupName(u"k"), std::nullopt);
    EXPECT_EQ(templateKindOfPopupName(u"ab"), std::nullopt);
    EXPECT_EQ(templateInfo(TemplateKind::Variable).insertId, QStringLiteral("iInsVar"));
    EXPECT_EQ(templateInfo(TemplateKind::Variable).appendId, QStringLiteral("iAddVar"));
}

// The caret at 7 becomes both the insertion point and the selection start. The lines are joined
// with CR LF and get no break after the last one, so the selection ends at 7 plus the inserted
// length.
TEST(InsertFromCursor, InsertsAtTheCaretAndSelectsTheTemplate) {
    const CaretInsertion insertion =
        insertFromCursor(7, lines(TemplateKind::Basic, TemplateSet::Insert), LineBreak::CrLf);
    EXPECT_EQ(insertion.at, 7);
    EXPECT_EQ(insertion.text,
              QStringLiteral("  - trigger: ''\r\n    replace: ''\r\n    label: ''"));
    EXPECT_EQ(insertion.selectionStart, 7);
    EXPECT_EQ(insertion.selectionEnd, 7 + insertion.text.size());
}

// One addAtEndOfFile scenario: the document, the template kind, the line break to use, the whole
// expected result and a check on the text before the caret.
struct AppendCase {
    const char* name;
    const char16_t* document;
    TemplateKind kind;
    LineBreak lineBreak;
    const char16_t* expected;
    const char16_t* textBeforeCaret; // the new text up to the caret ends with this
};

class AddAtEndOfFile : public ::testing::TestWithParam<AppendCase> {};

// The result is the document's first keptLength characters plus the tail, so trailing whitespace
// past keptLength is dropped. The caret sits one line break before the end, at the end of the
// template's last line; with CR LF that is result.size() - 2.
TEST_P(AddAtEndOfFile, KeepsOneEmptyLineAndPutsTheCaretAtTheLastLineEnd) {
    const AppendCase& c = GetParam();
    const QString document = QString::fromUtf16(c.document);
    const EndAppend added =
        addAtEndOfFile(document, lines(c.kind, TemplateSet::Append), c.lineBreak);
    const QString result = document.left(added.keptLength) + added.tail;
    EXPECT_EQ(result, QString::fromUtf16(c.expected));
    EXPECT_TRUE(result.left(added.caret).endsWith(QString::fromUtf16(c.textBeforeCaret)));
    const qsizetype breakSize = c.lineBreak == LineBreak::CrLf ? 2 : 1;
    EXPECT_EQ(added.caret, result.size() - breakSize);
}

// In each case exactly one empty line separates the kept text from the template, and the result
// ends in one line break. An empty or all-blank document is replaced by two line breaks. For the
// Word template the caret lands after the blank in "word: ".
const AppendCase kAppendCases[] = {
    {"BlankLinesAndATabAreDropped", u"matches:\r\n\r\n\r\n\r\n\t", TemplateKind::Regex,
     LineBreak::CrLf, u"matches:\r\n\r\n  - regex: ''\r\n    replace: ''\r\n", u"replace: ''"},
    {"EmptyDocumentGetsTwoEmptyLines", u"", TemplateKind::Basic, LineBreak::CrLf,
     u"\r\n\r\n  - trigger: ''\r\n    replace: ''\r\n    label: ''\r\n", u"label: ''"},
    {"WordTemplateCaretAfterTheBlank", u"matches:\n  - trigger: a\n    replace: b",
     TemplateKind::Word, LineBreak::Lf,
     u"matches:\n  - trigger: a\n    replace: b\n\n  - trigger: ''\n    replace: ''\n    word: \n",
     u"    word: "},
    {"AllBlankDocument", u" \t\r\n \r\n", TemplateKind::Regex, LineBreak::Lf,
     u"\n\n  - regex: ''\n    replace: ''\n", u"replace: ''"},
};

// Each case's name becomes the test-name suffix.
INSTANTIATE_TEST_SUITE_P(Cases, AddAtEndOfFile, ::testing::ValuesIn(kAppendCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct WordCase {
    const char16_t* line;
    qsizetype caret;
    // The expected index where the word starts, or empty when the caret has no word directly to
    // its left.
    std::optional<qsizetype> start;
};

TEST(TemplatePopup, PicksUpTheWordLeftOfTheCaret) {
    const WordCase cases[] = {
        {u"c", 1, 0},         // at the line end
        {u"  x", 3, 2},       // after indentation
        {u"ab_9 rest", 4, 0}, // before a blank
        {u"foo:", 3, 0},      // before a character that is no word character
        {u"über", 4, 0},      // letters beyond ASCII
        {u"abc", 1, {}},      // inside a word
        {u"ab ", 3, {}},      // nothing directly left
        {u"", 0, {}},         // empty line
        {u"a-", 2, {}},       // a dash is no word character
        {u"abc", 9, {}},      // a column beyond the line
    };
    // popupWordStart gives the start of the run of word characters that ends exactly at the caret.
    // Letters (including non-ASCII ones), digits and underscore count; a dash or colon does not. A
    // caret inside a word, after a blank, on an empty line or past the line end gives nullopt.
    for (const WordCase& c : cases)
        EXPECT_EQ(popupWordStart(QString::fromUtf16(c.line), c.caret), c.start)
            << QString::fromUtf16(c.line).toStdString() << " at " << c.caret;
}

TEST(TemplatePopup, IndentsEveryLineAfterTheFirst) {
    // indentationForColumn(6, false, 4) gives six spaces. popupInsertionText puts the line break
    // plus that indentation after every line, the last one included, so each template line keeps
    // its own indent on top of the six spaces.
    const QString text = popupInsertionText(lines(TemplateKind::Basic, TemplateSet::Popup),
                                            indentationForColumn(6, false, 4), LineBreak::CrLf);
    EXPECT_EQ(text, QStringLiteral("  - trigger: ''\r\n      "
                                   "    replace: ''\r\n      "
                                   "    label: ''\r\n      "));
    // With tabs, column 6 at tab width 4 is one tab and two spaces; column 0 is empty.
    EXPECT_EQ(indentationForColumn(6, true, 4), QStringLiteral("\t  "));
    EXPECT_EQ(indentationForColumn(0, true, 4), QString());
}

TEST(TemplatePopup, TypedSearchCollectsUpToThirtyTwoCharactersAndRestartsAfterAPause) {
    PopupSearch search;
    // type(char, ms) appends while the gap since the previous key is at most 4000 ms and starts
    // over otherwise. 1000 to 5000 is exactly 4000, so "a" is appended; 5000 to 9001 is 4001, so
    // the text restarts with "x".
    EXPECT_EQ(search.type(u'd', 1000), QStringLiteral("d"));
    EXPECT_EQ(search.type(u'a', 5000), QStringLiteral("da")); // 4000 ms is not more than 4000
    EXPECT_EQ(search.type(u'x', 9001), QStringLiteral("x"));  // 4001 ms is
    // Forty more keys, 1 ms apart, never pause, yet the text stops growing at kMaxLength.
    for (int i = 0; i < 40; ++i)
        search.type(u'y', 9002 + i);
    EXPECT_EQ(search.text().size(), PopupSearch::kMaxLength);
    search.reset();
    EXPECT_EQ(search.text(), QString());
}

TEST(TemplatePopup, SearchFindsTheFirstRowByNameOrDescription) {
    std::vector<PopupRow> rows;
    // Rows follow the order of templateInfos, so the expected row numbers depend on that order.
    // Each row is a template's popup letter and its caption.
    for (const TemplateInfo& info : templateInfos())
        rows.push_back({QString(info.popupName), info.caption});
    // popupSearchRow gives the first row whose name or caption matches the typed text, ignoring
    // case as "DATE" shows. Empty text or no match gives nullopt.
    EXPECT_EQ(popupSearchRow(rows, u"c"), 2);
    EXPECT_EQ(popupSearchRow(rows, u"DATE"), 2);
    EXPECT_EQ(popupSearchRow(rows, u"form with l"), 4);
    EXPECT_EQ(popupSearchRow(rows, u"f"), 5); // the name "f" before "Form with choice box"
    EXPECT_EQ(popupSearchRow(rows, u"fo"), 3);
    EXPECT_EQ(popupSearchRow(rows, u"zz"), std::nullopt);
    EXPECT_EQ(popupSearchRow(rows, u""), std::nullopt);
}

} // namespace
} // namespace mw::authoring
