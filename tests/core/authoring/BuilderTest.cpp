/*
 * Tests of MatchBuilder and the scalar helpers. The builder keeps the text of each box, the chosen
 * kinds and check boxes, and the variables and form already added. It turns them into YAML parts,
 * each part ending in CRLF. build joins the parts in a fixed order, whatever order the boxes were
 * typed in. Changing a kind or a page clears the boxes that belong to the old choice. addVariable
 * and addForm append their text, and some pages stay disabled after an add until reset. load
 * parses a build as the first match of a document, so that values can be compared after a YAML
 * round trip.
 */
#include "core/authoring/BuildScalars.h"
#include "core/authoring/MatchBuilder.h"
#include "core/model/MatchFile.h"
#include "core/yaml/YamlLoader.h"
#include "support/Printers.h"

#include <gtest/gtest.h>
#include <memory>

namespace mw::authoring {
namespace {

// One trailing CRLF is chopped first, so the split gives no empty last element.
QStringList buildLines(const MatchBuilder& builder) {
    QString text = builder.build();
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

// The build as the first match of a match file. The document stays with the match: a node
// refers into it.
struct LoadedMatch {
    // Shared ownership keeps the document alive for as long as the node that points into it.
    std::shared_ptr<yaml::YamlDocument> document;
    yaml::YamlNode match;
};

LoadedMatch load(const QString& build) {
    // A build holds only list items, so "matches:" is put in front to make a loadable file.
    auto document = yaml::parseYaml((QStringLiteral("matches:\r\n") + build).toUtf8());
    // A failed parse reports the parser message and the build text, and the test goes on with an
    // empty match.
    EXPECT_TRUE(document.has_value())
        << (document ? "" : document.error().message.toStdString()) << "\n"
        << build.toStdString();
    if (!document)
        return {};
    LoadedMatch loaded{std::make_shared<yaml::YamlDocument>(std::move(*document)), {}};
    loaded.match = model::matchesOf(*loaded.document).element(0);
    return loaded;
}

TEST(MatchBuilder, TriggerKindsWriteTheirLines) {
    MatchBuilder b;
    // Single triggers are trimmed and single-quoted, with the apostrophe doubled: "  it's  "
    // becomes 'it''s'.
    b.setText(BuilderText::Trigger, QStringLiteral("  it's  "));
    EXPECT_EQ(b.part(BuildPart::Trigger), QStringLiteral("  - trigger: 'it''s'\r\n"));
    // Changing the trigger kind clears the trigger box, so the trigger part is empty.
    b.setTriggerKind(TriggerKind::Multi);
    EXPECT_EQ(b.text(BuilderText::Trigger), QString());
    EXPECT_EQ(b.part(BuildPart::Trigger), QString());
    b.setText(BuilderText::Trigger, QStringLiteral(":a, :b"));
    // Multi triggers are written as typed, inside a flow list, without quoting each element.
    EXPECT_EQ(b.part(BuildPart::Trigger), QStringLiteral("  - triggers: [:a, :b]\r\n"));
    b.setTriggerKind(TriggerKind::Regex);
    b.setText(BuilderText::Trigger, QStringLiteral(":d(?P<n>\\d+)"));
    // A regex is single-quoted, so its backslash is kept as written.
    EXPECT_EQ(b.part(BuildPart::Trigger), QStringLiteral("  - regex: ':d(?P<n>\\d+)'\r\n"));
    b.setText(BuilderText::Trigger, QStringLiteral(" \t "));
    // A trigger of blanks and tabs only writes no trigger line.
    EXPECT_EQ(b.part(BuildPart::Trigger), QString());
}

TEST(MatchBuilder, PartsComeInTheirOrderWhateverTheOrderOfTyping) {
    MatchBuilder b;
    // prepareShow switches the replacement to Line, which the ReplaceLine box below needs.
    b.prepareShow();
    b.setText(BuilderText::Label, QStringLiteral("Greeting"));
    b.setChecked(BuilderCheck::ForceMode, true);
    b.setForceKind(ForceKind::Keys);
    b.setText(BuilderText::ReplaceLine, QStringLiteral("Hello"));
    b.setText(BuilderText::Comment, QStringLiteral(" say hi "));
    b.setText(BuilderText::Trigger, QStringLiteral(":hi"));
    // Search terms are split at commas and lose all their blanks, so " a b " gives "ab".
    b.setText(BuilderText::SearchTerms, QStringLiteral(" a b , c"));
    b.setChecked(BuilderCheck::CapitalizeWords, true);
    b.setChecked(BuilderCheck::PropagateCase, true);
    // The fixed order is trigger, comment, replace, label, search_terms, propagate_case,
    // uppercase_style, force_mode. The comment is trimmed and indented as a match key.
    EXPECT_EQ(buildLines(b),
              (QStringList{QStringLiteral("  - trigger: ':hi'"), QStringLiteral("    # say hi"),
                           QStringLiteral("    replace: 'Hello'"),
                           QStringLiteral("    label: 'Greeting'"),
                           QStringLiteral("    search_terms:"), QStringLiteral("      - ab"),
                           QStringLiteral("      - c"), QStringLiteral("    propagate_case: true"),
                           QStringLiteral("    uppercase_style: capitalize_words"),
                           QStringLiteral("    force_mode: keys")}));
}

TEST(MatchBuilder, ReplacementKinds) {
    MatchBuilder b;
    b.prepareShow();
    b.setText(BuilderText::ReplaceLine, QStringLiteral(" keep blanks "));
    // A one-line replacement is quoted but not trimmed, so its outer blanks reach the file.
    EXPECT_EQ(b.part(BuildPart::Replacement), QStringLiteral("    replace: ' keep blanks '\r\n"));

    // Another kind discards what was typed.
    b.setReplaceKind(ReplaceKind::Markdown);
    EXPECT_EQ(b.text(BuilderText::ReplaceLine), QString());
    EXPECT_EQ(b.part(BuildPart::Replacement), QString());

    b.setReplaceKind(ReplaceKind::Folded);
    // Each memo line loses its leading blanks, and an empty line becomes indentation only.
    b.setText(BuilderText::ReplaceMemo, QStringLiteral("  one\ntwo\n\nthree"));
    EXPECT_EQ(
        b.part(BuildPart::Replacement),
        QStringLiteral("    replace: >\r\n      one\r\n      two\r\n      \r\n      three\r\n"));
    // Literal, Markdown and Html all use a "|" block and differ only in their key.
    for (const auto& [kind, header] : {std::pair{ReplaceKind::Literal, "    replace: |"},
                                       std::pair{ReplaceKind::Markdown, "    markdown: |"},
                                       std::pair{ReplaceKind::Html, "    html: |"}}) {
        b.setReplaceKind(kind);
        b.setText(BuilderText::ReplaceMemo, QStringLiteral("x"));
        EXPECT_EQ(b.part(BuildPart::Replacement),
                  QString::fromLatin1(header) + QStringLiteral("\r\n      x\r\n"));
    }
    b.setReplaceKind(ReplaceKind::Image);
    b.setText(BuilderText::ImagePath, QStringLiteral("$CONFIG/images/it's.png"));
    // The image path is single-quoted, with its apostrophe doubled.
    EXPECT_EQ(b.part(BuildPart::Replacement),
              QStringLiteral("    image_path: '$CONFIG/images/it''s.png'\r\n"));
    // The path does not linger in its hidden box once another kind is chosen.
    b.setReplaceKind(ReplaceKind::Line);
    EXPECT_EQ(b.text(BuilderText::ImagePath), QString());
}

TEST(MatchBuilder, RegexDropsTheWordOptionsAndSingleSelectsWholeAgain) {
    MatchBuilder b;
    b.prepareShow();
    b.setWordKind(WordKind::Right);
    b.setChecked(BuilderCheck::WordMatch, true);
    EXPECT_EQ(b.part(BuildPart::Word), QStringLiteral("    right_word: true\r\n"));
    b.setWordKind(WordKind::Left);
    EXPECT_EQ(b.part(BuildPart::Word), QStringLiteral("    left_word: true\r\n"));
    b.setChecked(BuilderCheck::PropagateCase, true);
    b.setChecked(BuilderCheck::CapitalizeWords, true);
    b.setTriggerKind(TriggerKind::Regex);
    EXPECT_FALSE(b.wordOptionsEnabled());
    EXPECT_EQ(b.part(BuildPart::Word) + b.part(BuildPart::Case) + b.part(BuildPart::Style),
              QString());
    b.setTriggerKind(TriggerKind::Single);
    EXPECT_TRUE(b.wordOptionsEnabled());
    EXPECT_EQ(b.wordKind(), WordKind::Whole);
    EXPECT_FALSE(b.checked(BuilderCheck::WordMatch));
    EXPECT_EQ(b.part(BuildPart::Word), QString());
}

TEST(MatchBuilder, ForceModeNeedsAKind) {
    MatchBuilder b;
    b.setChecked(BuilderCheck::ForceMode, true);
    EXPECT_EQ(b.part(BuildPart::Force), QString());
    b.setForceKind(ForceKind::Clipboard);
    EXPECT_EQ(b.part(BuildPart::Force), QStringLiteral("    force_mode: clipboard\r\n"));
    b.setChecked(BuilderCheck::ForceMode, false);
    EXPECT_EQ(b.part(BuildPart::Force), QString());
}

TEST(MatchBuilder, ChoiceVariableSetsTheReplacementAndIsAddedOnce) {
    MatchBuilder b;
    b.prepareShow();
    b.setText(BuilderText::ReplaceLine, QStringLiteral("overwritten"));
    b.setVariablePage(VariablePage::Choice);
    // The value boxes are consecutive BuilderText entries, so ChoiceValue1 + 2 is the third box.
    // The empty second box is left out of the values.
    b.setText(BuilderText::ChoiceValue1, QStringLiteral("red"));
    b.setText(BuilderText::ChoiceValue1 + 2, QStringLiteral("blue"));
    ASSERT_TRUE(b.variableAddEnabled(VariablePage::Choice));
    ASSERT_TRUE(b.addVariable(VariablePage::Choice));
    // Adding a choice variable points the replacement at {{output}} and overwrites the typed line.
    EXPECT_EQ(b.part(BuildPart::Replacement), QStringLiteral("    replace: '{{output}}'\r\n"));
    // Here the type stays unquoted, while date and clipboard types below are single-quoted.
    EXPECT_EQ(b.part(BuildPart::Variables),
              QStringLiteral("    vars:\r\n      - name: output\r\n        type: choice\r\n"
                             "        params:\r\n          values:\r\n"
                             "            - red\r\n            - blue"));
    // The mark keeps the button off whatever is typed, until New.
    b.setText(BuilderText::ChoiceValue1 + 4, QStringLiteral("green"));
    EXPECT_FALSE(b.variableAddEnabled(VariablePage::Choice));
    EXPECT_TRUE(b.variableAdded(VariablePage::Choice));
    // reset clears the added mark, so the page can enable its button again.
    b.reset();
    b.setVariablePage(VariablePage::Choice);
    b.setText(BuilderText::ChoiceValue1, QStringLiteral("green"));
    EXPECT_TRUE(b.variableAddEnabled(VariablePage::Choice));
}

TEST(MatchBuilder, DateThenClipboardVariables) {
    MatchBuilder b;
    b.setText(BuilderText::DateName, QStringLiteral("now"));
    // A date variable needs both a name and a format before it can be added.
    EXPECT_FALSE(b.variableAddEnabled(VariablePage::Date));
    b.setText(BuilderText::DateFormat, QStringLiteral("%H:%M"));
    ASSERT_TRUE(b.variableAddEnabled(VariablePage::Date));
    ASSERT_TRUE(b.addVariable(VariablePage::Date));
    b.setVariablePage(VariablePage::Clipboard);
    b.setText(BuilderText::ClipboardName, QStringLiteral("clip"));
    ASSERT_TRUE(b.addVariable(VariablePage::Clipboard));
    // Date and clipboard variables are added after each other under a single vars key.
    EXPECT_EQ(b.part(BuildPart::Replacement), QString()); // neither touches the replacement
    EXPECT_EQ(b.part(BuildPart::Variables),
              QStringLiteral("    vars:\r\n      - name: now\r\n        type: 'date'\r\n"
                             "        params:\r\n          format: '%H:%M'\r\n"
                             "      - name: clip\r\n        type: 'clipboard'"));
}

TEST(MatchBuilder, DateLocaleIsWrittenOnlyWhenGivenAndStaysWhenLeavingThePage) {
    MatchBuilder b;
    b.setText(BuilderText::DateName, QStringLiteral("d"));
    b.setText(BuilderText::DateFormat, QStringLiteral("%A"));
    b.setText(BuilderText::DateLocale, QStringLiteral("de-DE"));
    b.setVariablePage(VariablePage::Echo);
    b.setVariablePage(VariablePage::Date);
    // Returning to the date page clears the name and format but keeps the locale.
    EXPECT_EQ(b.text(BuilderText::DateName), QString());
    EXPECT_EQ(b.text(BuilderText::DateFormat), QString());
    EXPECT_EQ(b.text(BuilderText::DateLocale), QStringLiteral("de-DE"));
    EXPECT_FALSE(b.variableAddEnabled(VariablePage::Date));
    b.setText(BuilderText::DateName, QStringLiteral("d"));
    b.setText(BuilderText::DateFormat, QStringLiteral("%A"));
    ASSERT_TRUE(b.addVariable(VariablePage::Date));
    // The locale line closes the date entry, and it is written only when a locale was typed.
    EXPECT_TRUE(
        b.part(BuildPart::Variables).endsWith(QStringLiteral("\r\n          locale: 'de-DE'")));
}

TEST(MatchBuilder, ShellVariableWithTrimDisabled) {
    MatchBuilder b;
    b.prepareShow();
    b.setVariablePage(VariablePage::Shell);
    b.setText(BuilderText::ShellCommand, QStringLiteral(" dir "));
    // The enable state is worked out when text changes, not when a shell is picked. That is why
    // the command is retyped after setShell.
    EXPECT_FALSE(b.variableAddEnabled(VariablePage::Shell)); // no shell chosen yet
    b.setShell(1);
    EXPECT_FALSE(b.variableAddEnabled(VariablePage::Shell)); // choosing it does not re-check
    b.setText(BuilderText::ShellCommand, QStringLiteral(" dir"));
    ASSERT_TRUE(b.variableAddEnabled(VariablePage::Shell));
    b.setChecked(BuilderCheck::DisableTrim, true);
    ASSERT_TRUE(b.addVariable(VariablePage::Shell));
    // The command " dir" is trimmed to 'dir'. Shell index 1 writes its shell line, and the checked
    // box adds "trim: false".
    EXPECT_TRUE(b.part(BuildPart::Variables)
                    .endsWith(QStringLiteral("          cmd: 'dir'\r\n          shell: powershell"
                                             "\r\n          trim: false")));
    // Like the choice page, the shell page points the replacement at {{output}}.
    EXPECT_EQ(b.part(BuildPart::Replacement), QStringLiteral("    replace: '{{output}}'\r\n"));
    // Typing on the Replace tab takes the replacement back.
    b.setText(BuilderText::ReplaceLine, QStringLiteral("{{output}}!"));
    EXPECT_EQ(b.part(BuildPart::Replacement), QStringLiteral("    replace: '{{output}}!'\r\n"));
}

TEST(MatchBuilder, ScriptStaysDisabledAfterItsAddUntilNew) {
    MatchBuilder b;
    b.setVariablePage(VariablePage::Script);
    b.setText(BuilderText::ScriptArg1, QStringLiteral("python"));
    // ScriptArg1 + 1 is the second argument box. The value starting with % is quoted, while python
    // stays plain.
    b.setText(BuilderText::ScriptArg1 + 1, QStringLiteral("%CONFIG%/x.py"));
    ASSERT_TRUE(b.addVariable(VariablePage::Script));
    b.setText(BuilderText::ScriptArg1 + 2, QStringLiteral("more"));
    EXPECT_FALSE(b.variableAddEnabled(VariablePage::Script));
    EXPECT_FALSE(b.addVariable(VariablePage::Script));
    // The argument typed after the add never reaches the build, which still ends with the second
    // argument.
    EXPECT_TRUE(b.part(BuildPart::Variables)
                    .endsWith(QStringLiteral("          args:\r\n            - python\r\n"
                                             "            - '%CONFIG%/x.py'")));
}

TEST(MatchBuilder, EchoItemsCanBeAddedOneAfterTheOther) {
    MatchBuilder b;
    b.setVariablePage(VariablePage::Echo);
    b.setText(BuilderText::EchoName, QStringLiteral(" first "));
    b.setText(BuilderText::EchoValue, QStringLiteral(" one "));
    ASSERT_TRUE(b.variableAddEnabled(VariablePage::Echo));
    ASSERT_TRUE(b.addVariable(VariablePage::Echo));
    // Adding an echo clears its name and leaves the page unmarked, so further echo items can
    // follow.
    EXPECT_EQ(b.text(BuilderText::EchoName), QString());
    EXPECT_FALSE(b.variableAddEnabled(VariablePage::Echo));
    EXPECT_FALSE(b.variableAdded(VariablePage::Echo));

    b.setEchoKind(EchoKind::Literal);
    // The literal memo is trimmed line by line. Its final break is dropped, and the empty line
    // stays as indentation only.
    b.setText(BuilderText::EchoMemo, QStringLiteral("  line one\n\nline two  \n"));
    EXPECT_TRUE(b.variableAddEnabled(VariablePage::Echo)); // the memo enables without a name
    // The memo is enough to enable the button, but adding still needs a name.
    EXPECT_FALSE(b.addVariable(VariablePage::Echo));       // but adds nothing without one
    b.setText(BuilderText::EchoName, QStringLiteral("second"));
    // Typing the name checks the one-line value box, which the earlier add emptied, so the button
    // goes off. The add itself still takes the memo.
    EXPECT_FALSE(b.variableAddEnabled(VariablePage::Echo)); // the name checks the one-line value
    ASSERT_TRUE(b.addVariable(VariablePage::Echo));
    EXPECT_EQ(b.part(BuildPart::Variables),
              QStringLiteral("    vars:\r\n      - name: first\r\n        type: echo\r\n"
                             "        params:\r\n          echo: 'one'\r\n"
                             "      - name: second\r\n        type: echo\r\n        params:\r\n"
                             "          echo: |\r\n            line one\r\n            \r\n"
                             "            line two"));
}

TEST(MatchBuilder, FormKinds) {
    MatchBuilder b;
    b.setFormKind(FormKind::Line);
    // A one-line form is trimmed, and each [[field]] in it gets a form_fields entry with multiline
    // false.
    b.setText(BuilderText::FormLine, QStringLiteral(" Hello [[text]] "));
    ASSERT_TRUE(b.formAddEnabled());
    ASSERT_TRUE(b.addForm());
    EXPECT_EQ(b.part(BuildPart::Form),
              QStringLiteral("    form: Hello [[text]]\r\n    form_fields:\r\n      text:\r\n"
                             "        multiline: false\r\n"));
    // After one form is added, the page stays disabled whatever is typed, until reset.
    EXPECT_FALSE(b.formAddEnabled());
    b.setText(BuilderText::FormLine, QStringLiteral("again"));
    EXPECT_FALSE(b.formAddEnabled());

    b.reset();
    b.setFormKind(FormKind::ChoiceBox);
    // The choice box form writes a fixed [[choices]] field, with the typed values as its list.
    for (int i = 0; i < kFormValueCount; ++i)
        b.setText(BuilderText::FormValue1 + i, QStringLiteral("v%1").arg(i + 1));
    ASSERT_TRUE(b.addForm());
    b.setVariablePage(VariablePage::Clipboard);
    b.setText(BuilderText::ClipboardName, QStringLiteral("c"));
    ASSERT_TRUE(b.addVariable(VariablePage::Clipboard));
    const QStringList lines = buildLines(b);
    EXPECT_EQ(
        lines.mid(0, 6),
        (QStringList{QStringLiteral("    form: |"), QStringLiteral("      [[choices]]"),
                     QStringLiteral("    form_fields:"), QStringLiteral("      choices:"),
                     QStringLiteral("        type: choice"), QStringLiteral("        values:")}));
    // The values fill elements 6 to 11, so v6 is the last one, and vars starts right after it.
    EXPECT_EQ(lines[11], QStringLiteral("          - v6"));
    EXPECT_EQ(lines[12], QStringLiteral("    vars:")); // on a line of its own

    b.reset();
    b.setFormKind(FormKind::Literal);
    b.setText(BuilderText::FormLine, QStringLiteral("gone after the add"));
    b.setText(BuilderText::FormMemo, QStringLiteral("  Name: [[text]]\nend"));
    ASSERT_TRUE(b.addForm());
    // The Literal kind takes the memo, and the one-line box is cleared by the add.
    EXPECT_EQ(b.text(BuilderText::FormLine), QString());
    // The memo lines are trimmed, and its field is marked multiline true.
    EXPECT_EQ(b.part(BuildPart::Form),
              QStringLiteral("    form: |\r\n      Name: [[text]]\r\n      end\r\n"
                             "    form_fields:\r\n      text:\r\n        multiline: true\r\n"));

    // A Line form without text empties the form part, and the page is done.
    b.reset();
    b.setFormKind(FormKind::Line);
    ASSERT_TRUE(b.addForm());
    EXPECT_EQ(b.part(BuildPart::Form), QString());
    EXPECT_TRUE(b.formAdded());

    b.reset();
    EXPECT_FALSE(b.addForm()); // no kind chosen
}

// The memo can only switch the button on. The one-line box and the value boxes decide it both
// ways: blank text disables it, and any value enables it.
TEST(MatchBuilder, FormMemoEnablesButNeverDisables) {
    MatchBuilder b;
    b.setText(BuilderText::FormMemo, QStringLiteral("x"));
    EXPECT_TRUE(b.formAddEnabled());
    b.setText(BuilderText::FormMemo, QString());
    EXPECT_TRUE(b.formAddEnabled());
    b.setText(BuilderText::FormLine, QStringLiteral(" "));
    EXPECT_FALSE(b.formAddEnabled());
    b.setText(BuilderText::FormValue1 + 3, QStringLiteral("v"));
    EXPECT_TRUE(b.formAddEnabled());
}

TEST(MatchBuilder, NewEmptiesEverythingAndLeavesSingleLineWhole) {
    MatchBuilder b;
    b.setTriggerKind(TriggerKind::Regex);
    b.setText(BuilderText::Trigger, QStringLiteral("x"));
    b.setShell(0);
    b.setText(BuilderText::Label, QStringLiteral("l"));
    b.setVariablePage(VariablePage::Random);
    b.setText(BuilderText::RandomValue1, QStringLiteral("a"));
    ASSERT_TRUE(b.addVariable(VariablePage::Random));
    // reset restores the shown defaults, not the defaults of construction: Single trigger, Line
    // replacement, Whole word, no shell and the Date page.
    b.reset();
    EXPECT_EQ(b.build(), QString());
    EXPECT_EQ(b.triggerKind(), TriggerKind::Single);
    EXPECT_TRUE(b.wordOptionsEnabled());
    EXPECT_EQ(b.replaceKind(), ReplaceKind::Line);
    EXPECT_EQ(b.wordKind(), WordKind::Whole);
    EXPECT_EQ(b.shell(), std::nullopt);
    EXPECT_EQ(b.variablePage(), VariablePage::Date);
    EXPECT_FALSE(b.variableAdded(VariablePage::Random));
    EXPECT_EQ(b.text(BuilderText::Label), QString());
}

TEST(MatchBuilder, CreatedOnFoldedAndShownOnLine) {
    MatchBuilder b;
    // A new builder starts on Folded, and only prepareShow moves it to Line.
    EXPECT_EQ(b.replaceKind(), ReplaceKind::Folded);
    b.setText(BuilderText::ClipboardName, QStringLiteral("x"));
    b.prepareShow();
    EXPECT_EQ(b.replaceKind(), ReplaceKind::Line);
    // prepareShow also works the enable states out again, so the clipboard name typed before it no
    // longer enables its button.
    EXPECT_FALSE(b.variableAddEnabled(VariablePage::Clipboard));
}

// What is typed reads back as typed, whatever YAML makes of its characters.
TEST(MatchBuilder, ValuesLoadBackAsTyped) {
    // Each value is special to YAML in its own way: quotes, escapes, comment marks, indicators,
    // tags, keywords, numbers, line breaks, control characters, outer blanks and a byte order mark
    // inside the text.
    const QString values[] = {
        QStringLiteral("it's \"quoted\""),
        QStringLiteral("back\\slash \\n"),
        QStringLiteral("# not a comment"),
        QStringLiteral("a # b"),
        QStringLiteral("key: value"),
        QStringLiteral("*alias"),
        QStringLiteral("&anchor"),
        QStringLiteral("!tag"),
        QStringLiteral("%directive"),
        QStringLiteral("@at"),
        QStringLiteral("`tick"),
        QStringLiteral("{{x}}"),
        QStringLiteral("[[x]]"),
        QStringLiteral("- dash"),
        QStringLiteral("? question"),
        QStringLiteral("true"),
        QStringLiteral("null"),
        QStringLiteral("~"),
        QStringLiteral("0x1F"),
        QStringLiteral("1:30"),
        QStringLiteral("-5"),
        QStringLiteral(".inf"),
        QStringLiteral("😀 emoji"),
        QStringLiteral("line\nbreak"),
        QStringLiteral("crlf\r\nbreak"),
        QStringLiteral("\ttab at the start"),
        QStringLiteral("tab at the end\t"),
        QStringLiteral("bell\x07"),
        QStringLiteral("nel\u0085x"),
        QStringLiteral("  blanks  "),
        QStringLiteral("ends with:"),
        QStringLiteral("|"),
        QStringLiteral(">"),
        QStringLiteral("'"),
        QStringLiteral("\""),
        QStringLiteral("in\uFEFFside"),
    };
    // One builder carries the value into a random variable, the date name, format and locale, and
    // the image path. A second builder checks the line replacement, because choosing Image
    // replaces that line.
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        MatchBuilder b;
        b.prepareShow();
        b.setText(BuilderText::Trigger, QStringLiteral(":t"));
        b.setText(BuilderText::ReplaceLine, value);
        b.setVariablePage(VariablePage::Random);
        b.setText(BuilderText::RandomValue1, value);
        ASSERT_TRUE(b.addVariable(VariablePage::Random));
        b.setVariablePage(VariablePage::Date);
        b.setText(BuilderText::DateName, value);
        b.setText(BuilderText::DateFormat, value);
        b.setText(BuilderText::DateLocale, value);
        ASSERT_TRUE(b.addVariable(VariablePage::Date));
        b.setReplaceKind(ReplaceKind::Image);
        b.setText(BuilderText::ImagePath, value);
        const LoadedMatch loaded = load(b.build());
        EXPECT_EQ(loaded.match.lookup("image_path").text(), value);
        const yaml::YamlNode vars = loaded.match.lookup("vars");
        EXPECT_EQ(vars.element(0).lookup("params").lookup("choices").element(0).text(), value);
        const yaml::YamlNode date = vars.element(1);
        EXPECT_EQ(date.lookup("name").text(), value);
        EXPECT_EQ(date.lookup("params").lookup("format").text(), value);
        EXPECT_EQ(date.lookup("params").lookup("locale").text(), value);
        // The format must load as a scalar even where a value such as {{x}} could be read as a
        // mapping.
        EXPECT_EQ(date.lookup("params").lookup("format").kind(), yaml::NodeKind::Scalar);

        MatchBuilder line;
        line.prepareShow();
        line.setText(BuilderText::Trigger, QStringLiteral(":t"));
        line.setText(BuilderText::ReplaceLine, value);
        EXPECT_EQ(load(line.build()).match.lookup("replace").text(), value);
    }
}

TEST(MatchBuilder, TrimmedValuesAndFormTextLoadBack) {
    // These fields are trimmed, so the values have no outer blanks, and they otherwise go through
    // unchanged. The comment gets the same value, so a line break in it must not break the load.
    const QString values[] = {QStringLiteral("a: b"), QStringLiteral("[[name]] and more"),
                              QStringLiteral("#hash"), QStringLiteral("yes"),
                              QStringLiteral("x\ny")};
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        MatchBuilder b;
        b.setText(BuilderText::Trigger, value);
        b.setText(BuilderText::Label, value);
        b.setText(BuilderText::Comment, value);
        b.setFormKind(FormKind::Line);
        b.setText(BuilderText::FormLine, value);
        ASSERT_TRUE(b.addForm());
        b.setVariablePage(VariablePage::Echo);
        b.setText(BuilderText::EchoName, value);
        b.setText(BuilderText::EchoValue, value);
        ASSERT_TRUE(b.addVariable(VariablePage::Echo));
        const LoadedMatch loaded = load(b.build());
        EXPECT_EQ(loaded.match.lookup("trigger").text(), value);
        EXPECT_EQ(loaded.match.lookup("label").text(), value);
        EXPECT_EQ(loaded.match.lookup("form").text(), value);
        EXPECT_EQ(loaded.match.lookup("vars").element(0).lookup("name").text(), value);
        EXPECT_EQ(loaded.match.lookup("vars").element(0).lookup("params").lookup("echo").text(),
                  value);
    }
}

TEST(MatchBuilder, BlockValuesLoadBackAsTheirTrimmedLines) {
    struct Case {
        ReplaceKind kind;
        QString memo;
        QString value;
    };
    // A literal block keeps its trimmed lines and ends with a line break. A folded block joins
    // lines with a space, and an empty line becomes one line break.
    const Case cases[] = {
        {ReplaceKind::Literal, QStringLiteral("  a\n b # c\n\n'd'"),
         QStringLiteral("a\nb # c\n\n'd'\n")},
        {ReplaceKind::Folded, QStringLiteral("one\ntwo\n\nthree"),
         QStringLiteral("one two\nthree\n")},
        // A control character no block holds: the same text, double-quoted.
        {ReplaceKind::Literal, QStringLiteral("be\x07ll\nx"), QStringLiteral("be\x07ll\nx\n")},
        {ReplaceKind::Folded,
         QStringLiteral("a\x01"
                        "a\nb\n\nc"),
         QStringLiteral("a\x01"
                        "a b\nc\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.memo.toStdString());
        MatchBuilder b;
        b.setText(BuilderText::Trigger, QStringLiteral(":t"));
        b.setReplaceKind(c.kind);
        b.setText(BuilderText::ReplaceMemo, c.memo);
        EXPECT_EQ(load(b.build()).match.lookup("replace").text(), c.value);
    }
}

TEST(BuildScalars, QuotesOnlyWhereNeeded) {
    // Single quotes are used while the text stays on one line without backslashes, and a tab
    // inside the text needs no escape.
    EXPECT_EQ(quotedScalar(u"it's"), QStringLiteral("'it''s'"));
    EXPECT_EQ(quotedScalar(u"a\tb"), QStringLiteral("'a\tb'"));
    // A line break or a backslash switches to double quotes with escapes, and so does a leading
    // tab.
    EXPECT_EQ(quotedScalar(u"a\nb\\"), QStringLiteral("\"a\\nb\\\\\""));
    EXPECT_EQ(quotedScalar(u"\tx"), QStringLiteral("\"\\tx\""));
    // plainOrQuoted leaves ordinary words and blanks plain. It quotes a leading %, digits that
    // would load as a number, and the empty string.
    EXPECT_EQ(plainOrQuoted(u"red"), QStringLiteral("red"));
    EXPECT_EQ(plainOrQuoted(u"Hello world"), QStringLiteral("Hello world"));
    EXPECT_EQ(plainOrQuoted(u"%CONFIG%/x"), QStringLiteral("'%CONFIG%/x'"));
    EXPECT_EQ(plainOrQuoted(u"12"), QStringLiteral("'12'"));
    EXPECT_EQ(plainOrQuoted(u""), QStringLiteral("''"));
}

} // namespace
} // namespace mw::authoring
