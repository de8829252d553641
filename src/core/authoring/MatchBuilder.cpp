/*
 * Keeps the state of the match builder form: texts indexed by BuilderText, checks, kinds, per-page
 * marks and add-button flags. It also keeps one text part per BuildPart, which build() joins in
 * order. Each setter stores its input and recomputes only the part it affects through the ...Part
 * helpers, so build() only concatenates. The marks and formMark_ limit each variable page, apart
 * from Echo, and the form to one add. updateAddEnabled re-derives the add buttons' flags as the
 * inputs change.
 */
#include "core/authoring/MatchBuilder.h"

#include "core/text/Trim.h"

namespace mw::authoring {

namespace {

bool filled(const QString& text) {
    return !text::trimText(text).isEmpty();
}

template <std::size_t N> bool anyFilled(const std::array<QString, N>& values) {
    return std::any_of(values.begin(), values.end(), filled);
}

bool within(BuilderText field, BuilderText first, int count) {
    return static_cast<int>(field) >= static_cast<int>(first) &&
           static_cast<int>(field) < static_cast<int>(first) + count;
}

} // namespace

// reset leaves the replacement kind at Line, but a newly made builder starts with Folded.
MatchBuilder::MatchBuilder() {
    reset();
    replaceKind_ = ReplaceKind::Folded;
}

void MatchBuilder::setText(BuilderText field, const QString& value) {
    // The text is stored first because the update helpers read it back through text(). Fields not
    // listed below are variable-page inputs, which only affect the add buttons.
    texts_[index(field)] = value;
    switch (field) {
    case BuilderText::Trigger:
        setPart(BuildPart::Trigger, triggerPart(triggerKind_, value));
        break;
    case BuilderText::ReplaceLine:
    case BuilderText::ReplaceMemo:
    case BuilderText::ImagePath:
        updateReplacement();
        break;
    case BuilderText::Label:
        setPart(BuildPart::Label, labelPart(value));
        break;
    case BuilderText::Comment:
        setPart(BuildPart::Comment, commentPart(value));
        break;
    case BuilderText::SearchTerms:
        setPart(BuildPart::SearchTerms, searchTermsPart(value));
        break;
    default:
        updateAddEnabled(field);
        break;
    }
}

// Changing the trigger kind empties the trigger. Regex turns off the word, case and style checks,
// and setChecked then empties their parts. Any other kind resets the word kind, which rebuilds the
// word part from the current check.
void MatchBuilder::setTriggerKind(TriggerKind kind) {
    triggerKind_ = kind;
    clearText(BuilderText::Trigger);
    setPart(BuildPart::Trigger, {});
    if (kind == TriggerKind::Regex) {
        for (const BuilderCheck check :
             {BuilderCheck::WordMatch, BuilderCheck::PropagateCase, BuilderCheck::CapitalizeWords})
            setChecked(check, false);
    } else {
        setWordKind(WordKind::Whole);
    }
}

void MatchBuilder::setReplaceKind(ReplaceKind kind) {
    // An unchanged kind returns early so the typed replacement survives.
    if (replaceKind_ == kind)
        return;
    replaceKind_ = kind;
    // The path goes too: a path left in its hidden box would be missing from the build.
    for (const BuilderText field :
         {BuilderText::ReplaceLine, BuilderText::ReplaceMemo, BuilderText::ImagePath})
        clearText(field);
    setPart(BuildPart::Replacement, {});
}

void MatchBuilder::updateReplacement() {
    // With no kind chosen there is no replacement part. An image reads the path box and the other
    // kinds read the one-line box; the memo is passed in both cases.
    if (!replaceKind_)
        return;
    const BuilderText line =
        *replaceKind_ == ReplaceKind::Image ? BuilderText::ImagePath : BuilderText::ReplaceLine;
    setPart(BuildPart::Replacement,
            replacementPart(*replaceKind_, text(line), text(BuilderText::ReplaceMemo)));
}

void MatchBuilder::setWordKind(WordKind kind) {
    wordKind_ = kind;
    updateWord();
}

void MatchBuilder::updateWord() {
    // While WordMatch is off the word part stays empty whatever the word kind is.
    setPart(BuildPart::Word, checked(BuilderCheck::WordMatch) ? wordPart(wordKind_) : QString());
}

void MatchBuilder::setForceKind(ForceKind kind) {
    forceKind_ = kind;
    updateForce();
}

void MatchBuilder::updateForce() {
    setPart(BuildPart::Force, checked(BuilderCheck::ForceMode) ? forcePart(forceKind_) : QString());
}

void MatchBuilder::setChecked(BuilderCheck check, bool on) {
    checks_[index(check)] = on;
    switch (check) {
    case BuilderCheck::WordMatch:
        updateWord();
        break;
    case BuilderCheck::PropagateCase:
        setPart(BuildPart::Case, casePart(on));
        break;
    case BuilderCheck::CapitalizeWords:
        setPart(BuildPart::Style, stylePart(on));
        break;
    case BuilderCheck::ForceMode:
        updateForce();
        break;
    // DisableTrim has no part of its own; addVariable reads it when it builds the shell variable.
    case BuilderCheck::DisableTrim:
    case BuilderCheck::Count:
        break;
    }
}

// The form values are kFormValueCount consecutive BuilderText values starting at FormValue1, so
// the enum must keep them adjacent; values() relies on the same for each page's range.
std::array<QString, kFormValueCount> MatchBuilder::formValues() const {
    std::array<QString, kFormValueCount> out;
    for (int i = 0; i < kFormValueCount; ++i)
        out[static_cast<std::size_t>(i)] = text(BuilderText::FormValue1 + i);
    return out;
}

std::array<QString, kVariableValueCount> MatchBuilder::values(BuilderText first) const {
    std::array<QString, kVariableValueCount> out;
    for (int i = 0; i < kVariableValueCount; ++i)
        out[static_cast<std::size_t>(i)] = text(first + i);
    return out;
}

void MatchBuilder::updateAddEnabled(BuilderText changed) {
    // A page whose variable was already added stays disabled whatever its inputs hold.
    const auto setPage = [this](VariablePage page, bool enabled) {
        addEnabled_[index(page)] = enabled && !marks_[index(page)];
    };
    if (changed == BuilderText::FormLine) {
        // The one-line form box re-derives the flag from both boxes, so clearing it can disable
        // the button only when the memo is empty too.
        formAddEnabled_ = !formMark_ && (filled(text(BuilderText::FormLine)) ||
                                         filled(text(BuilderText::FormMemo)));
    } else if (changed == BuilderText::FormMemo) {
        // Typing in the memo can enable the button, never disable it.
        if (!formMark_ && filled(text(BuilderText::FormMemo)))
            formAddEnabled_ = true;
    } else if (within(changed, BuilderText::FormValue1, kFormValueCount)) {
        formAddEnabled_ = !formMark_ && anyFilled(formValues());
    } else if (within(changed, BuilderText::ChoiceValue1, kVariableValueCount)) {
        setPage(VariablePage::Choice, anyFilled(values(BuilderText::ChoiceValue1)));
    } else if (changed == BuilderText::ClipboardName) {
        setPage(VariablePage::Clipboard, filled(text(BuilderText::ClipboardName)));
    } else if (changed == BuilderText::DateName || changed == BuilderText::DateFormat ||
               changed == BuilderText::DateLocale) {
        // A date needs a name and a format; the locale is optional, but changing it re-checks the
        // button.
        setPage(VariablePage::Date,
                filled(text(BuilderText::DateName)) && filled(text(BuilderText::DateFormat)));
    } else if (changed == BuilderText::EchoName || changed == BuilderText::EchoValue) {
        setPage(VariablePage::Echo,
                filled(text(BuilderText::EchoName)) && filled(text(BuilderText::EchoValue)));
    } else if (changed == BuilderText::EchoMemo) {
        if (filled(text(BuilderText::EchoMemo)))
            setPage(VariablePage::Echo, true);
    } else if (within(changed, BuilderText::RandomValue1, kVariableValueCount)) {
        setPage(VariablePage::Random, anyFilled(values(BuilderText::RandomValue1)));
    } else if (within(changed, BuilderText::ScriptArg1, kVariableValueCount)) {
        setPage(VariablePage::Script, anyFilled(values(BuilderText::ScriptArg1)));
    } else if (changed == BuilderText::ShellCommand) {
        // A shell command enables the button only once a shell has been chosen.
        setPage(VariablePage::Shell, filled(text(BuilderText::ShellCommand)) && shell_.has_value());
    }
}

void MatchBuilder::setShell(int index) {
    // Choosing the shell does not re-check the button: typing the command does.
    if (index >= 0 && index < static_cast<int>(builderShells().size()))
        shell_ = index;
}

bool MatchBuilder::addForm() {
    // Only one form can be added, and only after a form kind is chosen.
    if (!formKind_ || formMark_)
        return false;
    const auto values = formValues();
    setPart(BuildPart::Form,
            formPart(*formKind_, text(BuilderText::FormLine), text(BuilderText::FormMemo), values));
    // Folded and literal forms empty the line box only when the part came out non-empty; choice
    // and list boxes empty the memo.
    if (*formKind_ == FormKind::Folded || *formKind_ == FormKind::Literal) {
        if (!part(BuildPart::Form).isEmpty())
            clearText(BuilderText::FormLine);
    } else if (*formKind_ == FormKind::ChoiceBox || *formKind_ == FormKind::ListBox) {
        clearText(BuilderText::FormMemo);
    }
    // The mark is set and true is returned even when the form part came out empty.
    formMark_ = true;
    formAddEnabled_ = false;
    return true;
}

bool MatchBuilder::addVariable(VariablePage page) {
    if (marks_[index(page)])
        return false;
    QString item;
    bool setsReplacement = false;
    switch (page) {
    case VariablePage::Choice:
        item = choiceVariable(values(BuilderText::ChoiceValue1));
        setsReplacement = true;
        break;
    case VariablePage::Clipboard:
        item = clipboardVariable(text(BuilderText::ClipboardName));
        break;
    case VariablePage::Date:
        item = dateVariable(text(BuilderText::DateName), text(BuilderText::DateFormat),
                            text(BuilderText::DateLocale));
        break;
    case VariablePage::Echo:
        item = echoVariable(echoKind_, text(BuilderText::EchoName), text(BuilderText::EchoValue),
                            text(BuilderText::EchoMemo));
        break;
    case VariablePage::Random:
        item = randomVariable(values(BuilderText::RandomValue1));
        setsReplacement = true;
        break;
    case VariablePage::Script:
        item = scriptVariable(values(BuilderText::ScriptArg1));
        setsReplacement = true;
        break;
    case VariablePage::Shell:
        if (shell_)
            item = shellVariable(text(BuilderText::ShellCommand),
                                 builderShells()[static_cast<std::size_t>(*shell_)],
                                 checked(BuilderCheck::DisableTrim));
        setsReplacement = true;
        break;
    }
    // An empty item, such as a shell variable with no shell chosen, changes nothing and returns
    // false.
    if (item.isEmpty())
        return false;
    // Choice, random, script and shell variables replace the replacement part with the output
    // reference, whatever it held before.
    if (setsReplacement)
        setPart(BuildPart::Replacement, outputReplacementPart());
    setPart(BuildPart::Variables, appendVariable(part(BuildPart::Variables), item));
    // Echo variables can be added again and again: their inputs are emptied instead of marking the
    // page.
    if (page == VariablePage::Echo) {
        for (const BuilderText field :
             {BuilderText::EchoName, BuilderText::EchoValue, BuilderText::EchoMemo})
            clearText(field);
    } else {
        marks_[index(page)] = true;
    }
    addEnabled_[index(page)] = false;
    return true;
}

void MatchBuilder::setVariablePage(VariablePage page) {
    if (page == page_)
        return;
    // Leaving a page empties its inputs. The date page keeps its locale text and the shell page
    // its shell choice, and a page's mark stays set.
    const auto clearRange = [this](BuilderText first) {
        for (int i = 0; i < kVariableValueCount; ++i)
            clearText(first + i);
    };
    switch (page_) {
    case VariablePage::Choice:
        clearRange(BuilderText::ChoiceValue1);
        break;
    case VariablePage::Clipboard:
        clearText(BuilderText::ClipboardName);
        break;
    case VariablePage::Date:
        clearText(BuilderText::DateName);
        clearText(BuilderText::DateFormat);
        break;
    case VariablePage::Echo:
        clearText(BuilderText::EchoName);
        clearText(BuilderText::EchoValue);
        clearText(BuilderText::EchoMemo);
        echoKind_ = EchoKind::Line;
        break;
    case VariablePage::Random:
        clearRange(BuilderText::RandomValue1);
        break;
    case VariablePage::Script:
        clearRange(BuilderText::ScriptArg1);
        break;
    case VariablePage::Shell:
        clearText(BuilderText::ShellCommand);
        checks_[index(BuilderCheck::DisableTrim)] = false;
        break;
    }
    // With its inputs emptied the page's button has nothing to add.
    addEnabled_[index(page_)] = false;
    page_ = page;
}

QString MatchBuilder::build() const {
    QString out;
    // Parts are joined in the order of parts_, so the BuildPart order decides where each piece
    // lands in the output.
    for (const QString& p : parts_)
        out += p;
    return out;
}

void MatchBuilder::disableAllAdds() {
    addEnabled_.fill(false);
    formAddEnabled_ = false;
}

// Everything returns to its starting state, including the chosen shell, the form kind and the
// force kind, and the page goes back to Date.
void MatchBuilder::reset() {
    for (QString& t : texts_)
        t.clear();
    checks_.fill(false);
    for (QString& p : parts_)
        p.clear();
    marks_.fill(false);
    formMark_ = false;
    disableAllAdds();
    forceKind_.reset();
    formKind_.reset();
    shell_.reset();
    echoKind_ = EchoKind::Line;
    triggerKind_ = TriggerKind::Single;
    replaceKind_ = ReplaceKind::Line;
    wordKind_ = WordKind::Whole;
    page_ = VariablePage::Date;
}

void MatchBuilder::prepareShow() {
    // setReplaceKind empties the replacement texts only when the kind was not already Line.
    setReplaceKind(ReplaceKind::Line);
    echoKind_ = EchoKind::Line;
    disableAllAdds();
}

} // namespace mw::authoring
