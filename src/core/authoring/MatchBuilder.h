#pragma once

#include "core/authoring/BuildParts.h"

#include <QString>
#include <array>
#include <optional>

namespace mw::authoring {

// The builder's text inputs.
enum class BuilderText {
    Trigger,
    ReplaceLine,
    ReplaceMemo,
    ImagePath,
    Label,
    Comment,
    SearchTerms,
    FormLine,
    FormMemo,
    FormValue1,                    // ... FormValue6
    ChoiceValue1 = FormValue1 + 6, // ... ChoiceValue5
    ClipboardName = ChoiceValue1 + 5,
    DateName,
    DateFormat,
    DateLocale,
    EchoName,
    EchoValue,
    EchoMemo,
    RandomValue1,                  // ... RandomValue5
    ScriptArg1 = RandomValue1 + 5, // ... ScriptArg5
    ShellCommand = ScriptArg1 + 5,
    Count
};

inline constexpr int kFormValueCount = 6;
inline constexpr int kVariableValueCount = 5;

constexpr BuilderText operator+(BuilderText first, int offset) {
    return static_cast<BuilderText>(static_cast<int>(first) + offset);
}

enum class BuilderCheck {
    WordMatch,
    PropagateCase,
    CapitalizeWords,
    ForceMode,
    DisableTrim,
    Count
};

enum class VariablePage { Choice, Clipboard, Date, Echo, Random, Script, Shell };
inline constexpr int kVariablePageCount = 7;

// The eleven build parts, in the order the build puts them together.
enum class BuildPart {
    Trigger,
    Comment,
    Replacement,
    Label,
    SearchTerms,
    Word,
    Case,
    Style,
    Force,
    Form,
    Variables,
    Count
};

// The match builder without its window: the inputs as the user left them, the build parts they
// give, which "Add to build" buttons are enabled and which pages were added once already. Every
// setter is one user action and applies that action's rules; the window shows the state.
class MatchBuilder {
public:
    // As the window is created: "Single", the replacement kind "Folded", "Whole", the "Date"
    // page, everything empty.
    MatchBuilder();

    const QString& text(BuilderText field) const { return texts_[index(field)]; }
    void setText(BuilderText field, const QString& value);

    TriggerKind triggerKind() const { return triggerKind_; }
    // Empties the trigger; Regex unticks "Word match", "Propagate case" and "Capitalize words",
    // Single and Multi select "Whole".
    void setTriggerKind(TriggerKind kind);
    // "Word match" with its radio buttons, "Propagate case" and "Capitalize words".
    bool wordOptionsEnabled() const { return triggerKind_ != TriggerKind::Regex; }

    std::optional<ReplaceKind> replaceKind() const { return replaceKind_; }
    // Another kind empties the replacement's inputs.
    void setReplaceKind(ReplaceKind kind);
    std::optional<WordKind> wordKind() const { return wordKind_; }
    void setWordKind(WordKind kind);
    std::optional<ForceKind> forceKind() const { return forceKind_; }
    void setForceKind(ForceKind kind);
    bool checked(BuilderCheck check) const { return checks_[index(check)]; }
    void setChecked(BuilderCheck check, bool on);

    std::optional<FormKind> formKind() const { return formKind_; }
    void setFormKind(FormKind kind) { formKind_ = kind; }
    bool formAddEnabled() const { return formAddEnabled_; }
    bool formAdded() const { return formMark_; }
    // "Add to build" on the Form tab; false when nothing was added (no kind chosen, or the form
    // was added before).
    bool addForm();

    EchoKind echoKind() const { return echoKind_; }
    void setEchoKind(EchoKind kind) { echoKind_ = kind; }
    // Index into builderShells(); nothing chosen after New.
    std::optional<int> shell() const { return shell_; }
    void setShell(int index);

    VariablePage variablePage() const { return page_; }
    // Leaving a page empties its inputs (the date's locale and the shell choice stay).
    void setVariablePage(VariablePage page);
    bool variableAddEnabled(VariablePage page) const { return addEnabled_[index(page)]; }
    bool variableAdded(VariablePage page) const { return marks_[index(page)]; }
    // "Add to build" on a variable page; false when nothing was added (nothing to add, or the
    // page was added before).
    bool addVariable(VariablePage page);

    const QString& part(BuildPart part) const { return parts_[index(part)]; }
    // The eleven parts put together.
    QString build() const;

    // "New" (and closing the window): everything back to empty, then "Single", "Line", "Whole",
    // the "Date" page.
    void reset();
    // Each time the window is shown: "Line" and the echo's "Line" selected, every "Add to build"
    // disabled.
    void prepareShow();

private:
    template <typename E> static std::size_t index(E e) { return static_cast<std::size_t>(e); }
    void setPart(BuildPart part, QString text) { parts_[index(part)] = std::move(text); }
    void updateReplacement();
    void updateWord();
    void updateForce();
    void updateAddEnabled(BuilderText changed);
    void clearText(BuilderText field) { texts_[index(field)].clear(); }
    std::array<QString, kFormValueCount> formValues() const;
    std::array<QString, kVariableValueCount> values(BuilderText first) const;
    void disableAllAdds();

    std::array<QString, static_cast<std::size_t>(BuilderText::Count)> texts_;
    std::array<bool, static_cast<std::size_t>(BuilderCheck::Count)> checks_{};
    std::array<QString, static_cast<std::size_t>(BuildPart::Count)> parts_;
    std::array<bool, kVariablePageCount> addEnabled_{};
    std::array<bool, kVariablePageCount> marks_{};
    TriggerKind triggerKind_ = TriggerKind::Single;
    std::optional<ReplaceKind> replaceKind_;
    std::optional<WordKind> wordKind_;
    std::optional<ForceKind> forceKind_;
    std::optional<FormKind> formKind_;
    EchoKind echoKind_ = EchoKind::Line;
    std::optional<int> shell_;
    VariablePage page_ = VariablePage::Date;
    bool formAddEnabled_ = false;
    bool formMark_ = false;
};

} // namespace mw::authoring
