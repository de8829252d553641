// The match builder's widgets and how each one reports to the model.
#include "gui/authoring/HelpLinks.h"
#include "gui/authoring/MatchBuilderWindow.h"
#include "gui/shell/Prompts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

namespace mw::gui {

using authoring::BuilderCheck;
using authoring::BuilderText;
using authoring::VariablePage;

namespace {

// Gives a widget its object name and an accessible name, then returns the same pointer so it can
// be used in place. The accessible name drops '&' and outer spaces, so the caption " Options "
// would give "Options".
template <typename W> W* named(W* widget, const QString& name, const QString& caption) {
    widget->setObjectName(name);
    widget->setAccessibleName(QString(caption).remove(u'&').trimmed());
    return widget;
}

QCheckBox* checkBox(const QString& name, const QString& caption) {
    return named(new QCheckBox(caption), name, caption);
}

} // namespace

// Builds a single-line edit bound to one model text field. It is recorded in texts_ so that
// showModel can write the model's value back into it.
QLineEdit* MatchBuilderWindow::lineFor(BuilderText field, const QString& name,
                                       const QString& caption) {
    auto* edit = named(new QLineEdit, name, caption);
    texts_.push_back({edit, field});
    // textChanged also fires when showModel sets the text. The showing_ guard stops that echo from
    // going back into act, which would call showModel again and rebuild the preview while the
    // widgets are still being synced.
    connect(edit, &QLineEdit::textChanged, this, [this, field](const QString& text) {
        if (!showing_)
            act([this, field, text] { model_.setText(field, text); });
    });
    return edit;
}

// Works like lineFor, but for a multi-line field.
QPlainTextEdit* MatchBuilderWindow::memoFor(BuilderText field, const QString& name,
                                            const QString& caption) {
    auto* memo = named(new QPlainTextEdit, name, caption);
    // Tab moves the focus instead of inserting a tab character, so keyboard navigation can leave
    // the memo.
    memo->setTabChangesFocus(true);
    texts_.push_back({memo, field});
    // QPlainTextEdit::textChanged carries no text, so the lambda captures the memo and reads its
    // plain text when the signal arrives.
    connect(memo, &QPlainTextEdit::textChanged, this, [this, field, memo] {
        if (!showing_)
            act([this, field, memo] { model_.setText(field, memo->toPlainText()); });
    });
    return memo;
}

// Fills buttons with one exclusive group of radio buttons. names must have at least as many
// entries as buttons. The callback gets the button's index, and callers cast that index to an
// enum, so the order of entries must follow the order of the enum.
void MatchBuilderWindow::radioGroup(std::span<QRadioButton*> buttons,
                                    std::span<const RadioName> names,
                                    const std::function<void(std::size_t)>& clicked) {
    // The group is parented to the window. showKind later reaches it through the first button's
    // group() to uncheck every button.
    auto* group = new QButtonGroup(this);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const QString caption = QString::fromLatin1(names[i].caption);
        buttons[i] = named(new QRadioButton(caption), QString::fromLatin1(names[i].name), caption);
        group->addButton(buttons[i]);
        // clicked fires only on user interaction, not when showModel calls setChecked, so unlike
        // the text and check handlers these need no showing_ guard.
        connect(buttons[i], &QRadioButton::clicked, this, [clicked, i] { clicked(i); });
    }
}

// Builds a rich-text link label. Activation goes through prompts_.openUrl rather than opening the
// link inside the label, and the tooltip shows the target URL.
QLabel* MatchBuilderWindow::helpLink(const QString& name, const QString& caption,
                                     const QString& url) {
    auto* label =
        named(new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(url, caption)), name, caption);
    // Lets both mouse and keyboard users reach and follow the link.
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setToolTip(url);
    connect(label, &QLabel::linkActivated, this,
            [this](const QString& link) { prompts_.openUrl(link); });
    return label;
}

// Add buttons start disabled. showModel enables each one from the model's formAddEnabled or
// variableAddEnabled.
QPushButton* MatchBuilderWindow::addButton(const QString& name) {
    auto* button = named(new QPushButton(QStringLiteral("Add to build")), name,
                         QStringLiteral("Add to build"));
    button->setEnabled(false);
    return button;
}

// Builds the trigger row: the Single, Multi and Regex radio buttons in TriggerKind order, then a
// caption and the trigger edit, which takes the spare width.
QWidget* MatchBuilderWindow::buildTriggerRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const RadioName kinds[] = {
        {"RadSingle", "Single"}, {"RadMulti", "Multi"}, {"RadRegex", "Regex"}};
    // After the model changes, Multi keeps the focus on its own radio button, and the other kinds
    // move it to the trigger edit. editTrig_ is assigned below, but the lambda runs only on a
    // click, after construction has finished.
    radioGroup(triggerKinds_, kinds, [this](std::size_t i) {
        const auto kind = static_cast<authoring::TriggerKind>(i);
        act([this, kind] { model_.setTriggerKind(kind); });
        if (kind == authoring::TriggerKind::Multi)
            triggerKinds_[i]->setFocus();
        else
            editTrig_->setFocus();
    });
    for (QRadioButton* button : triggerKinds_)
        layout->addWidget(button);
    auto* caption = new QLabel(QStringLiteral("Trigger"));
    layout->addSpacing(8);
    layout->addWidget(caption);
    editTrig_ =
        lineFor(BuilderText::Trigger, QStringLiteral("EditTrig"), QStringLiteral("Trigger"));
    // The buddy lets the caption's shortcut move the focus to the trigger edit.
    caption->setBuddy(editTrig_);
    layout->addWidget(editTrig_, 1);
    return row;
}

// Builds the Options group. Row 0 holds Word match and its three word radios, row 1 holds Force
// mode and its two radios, and row 2 holds Propagate case and Capitalize words.
QWidget* MatchBuilderWindow::buildOptions() {
    auto* box = named(new QGroupBox(QStringLiteral(" Options ")), QStringLiteral("GrpOptions"),
                      QStringLiteral("Options"));
    auto* grid = new QGridLayout(box);
    // Creates a check box and stores it in checks_ at its BuilderCheck index, which is where
    // showModel looks for it.
    const auto check = [this](BuilderCheck which, const char* name, const char* caption) {
        QCheckBox* option = checkBox(QString::fromLatin1(name), QString::fromLatin1(caption));
        checks_[static_cast<std::size_t>(which)] = option;
        // toggled also fires on the setChecked calls made by showModel, so the showing_ guard is
        // needed here.
        connect(option, &QCheckBox::toggled, this, [this, which](bool on) {
            if (!showing_)
                act([this, which, on] { model_.setChecked(which, on); });
        });
        return option;
    };
    grid->addWidget(check(BuilderCheck::WordMatch, "ChkWord", "Word match"), 0, 0);
    const RadioName words[] = {{"RadWhole", "Whole"}, {"RadLeft", "Left"}, {"RadRight", "Right"}};
    // Radio index i becomes a WordKind, so Whole, Left and Right must match that enum's order.
    radioGroup(wordKinds_, words, [this](std::size_t i) {
        act([this, i] { model_.setWordKind(static_cast<authoring::WordKind>(i)); });
    });
    grid->addWidget(check(BuilderCheck::ForceMode, "ChkForce", "Force mode"), 1, 0);
    const RadioName forces[] = {{"RadClip", "Clipboard"}, {"RadKeys", "Keys"}};
    radioGroup(forceKinds_, forces, [this](std::size_t i) {
        act([this, i] { model_.setForceKind(static_cast<authoring::ForceKind>(i)); });
    });
    // The radios are created by radioGroup above and only placed here, in columns 1 to 3 next to
    // their check box.
    for (int i = 0; i < 3; ++i)
        grid->addWidget(wordKinds_[static_cast<std::size_t>(i)], 0, i + 1);
    for (int i = 0; i < 2; ++i)
        grid->addWidget(forceKinds_[static_cast<std::size_t>(i)], 1, i + 1);
    grid->addWidget(check(BuilderCheck::PropagateCase, "ChkCase", "Propagate case"), 2, 0);
    // Capitalize words spans columns 1 to 3, under the radio buttons.
    grid->addWidget(check(BuilderCheck::CapitalizeWords, "ChkStyle", "Capitalize words"), 2, 1, 1,
                    3);
    // The empty column 4 takes all extra width, so the options stay packed to the left.
    grid->setColumnStretch(4, 1);
    return box;
}

// Builds three tabs for Label, Comment and Search terms, each holding one bound line edit.
QWidget* MatchBuilderWindow::buildMetaTabs() {
    pgCtrlMeta_ = named(new QTabWidget, QStringLiteral("PgCtrlMeta"),
                        QStringLiteral("Label, comment and search terms"));
    // Each entry gives the model field, the tab's object name, the edit's object name and the
    // caption.
    const std::array<std::tuple<BuilderText, const char*, const char*, const char*>, 3> tabs = {
        {{BuilderText::Label, "TabLabel", "EditLabel", "Label"},
         {BuilderText::Comment, "TabComment", "EditComment", "Comment"},
         {BuilderText::SearchTerms, "TabSearch", "EditSearch", "Search terms"}}};
    for (const auto& [field, tab, edit, caption] : tabs) {
        auto* page = named(new QWidget, QString::fromLatin1(tab), QString::fromLatin1(caption));
        auto* layout = new QVBoxLayout(page);
        QLineEdit* line = lineFor(field, QString::fromLatin1(edit), QString::fromLatin1(caption));
        if (field == BuilderText::SearchTerms)
            line->setPlaceholderText(QStringLiteral("Enter search terms separated by a comma"));
        layout->addWidget(line);
        pgCtrlMeta_->addTab(page, QString::fromLatin1(caption));
    }
    // Fixing the height to the size hint stops the outer layout from stretching this tab widget,
    // so the spare height goes to the main tabs.
    pgCtrlMeta_->setFixedHeight(pgCtrlMeta_->sizeHint().height());
    return pgCtrlMeta_;
}

// Builds the Replace tab: six kind radios, then a line edit, a memo and an image-path group.
// showKinds shows only the one that matches the chosen kind.
QWidget* MatchBuilderWindow::buildReplaceTab() {
    auto* page = named(new QWidget, QStringLiteral("TabReplace"), QStringLiteral("Replace"));
    auto* layout = new QVBoxLayout(page);
    auto* kinds = new QGridLayout;
    kinds->addWidget(new QLabel(QStringLiteral("Plain text:")), 0, 0);
    kinds->addWidget(new QLabel(QStringLiteral("Other:")), 1, 0);
    const RadioName names[] = {{"RadLine", "Line"},       {"RadFolded", "Folded"},
                               {"RadLiteral", "Literal"}, {"RadMarkdown", "Markdown"},
                               {"RadHtml", "HTML"},       {"RadImage", "Image"}};
    // act runs before the focus moves, so showKinds has already made the target editor visible.
    // The Image case focuses the image-path edit, the first QLineEdit inside grpImage_, which is
    // created further down but exists before any click.
    radioGroup(replaceKinds_, names, [this](std::size_t i) {
        const auto kind = static_cast<authoring::ReplaceKind>(i);
        act([this, kind] { model_.setReplaceKind(kind); });
        QWidget* shown = kind == authoring::ReplaceKind::Line ? editReplace_
                         : kind == authoring::ReplaceKind::Image
                             ? static_cast<QWidget*>(grpImage_->findChild<QLineEdit*>())
                             : memoReplace_;
        shown->setFocus();
    });
    // The first three kinds go in the "Plain text" row and the rest in "Other". The column is i %
    // 3 + 1, so HTML (i = 4) lands in row 1, column 2.
    for (std::size_t i = 0; i < replaceKinds_.size(); ++i)
        kinds->addWidget(replaceKinds_[i], i < 3 ? 0 : 1, static_cast<int>(i % 3) + 1);
    kinds->setColumnStretch(4, 1);
    layout->addLayout(kinds);
    // editReplace_ and memoReplace_ are bound to different model fields, ReplaceLine and
    // ReplaceMemo, so each keeps its own text.
    editReplace_ = lineFor(BuilderText::ReplaceLine, QStringLiteral("EditReplace"),
                           QStringLiteral("Replacement"));
    layout->addWidget(editReplace_);
    memoReplace_ = memoFor(BuilderText::ReplaceMemo, QStringLiteral("MemoReplace"),
                           QStringLiteral("Replacement"));
    layout->addWidget(memoReplace_, 1);
    grpImage_ = named(new QGroupBox(QStringLiteral(" Path to image ")), QStringLiteral("GrpImage"),
                      QStringLiteral("Path to image"));
    auto* image = new QVBoxLayout(grpImage_);
    image->addWidget(lineFor(BuilderText::ImagePath, QStringLiteral("EditImage"),
                             QStringLiteral("Path to image")));
    // The image help link sits inside the image group, so it shows and hides with it.
    image->addWidget(helpLink(QStringLiteral("LblHelpImage"), QStringLiteral("Help on images"),
                              links::espanso("/docs/matches/basics/#image-matches")));
    layout->addWidget(grpImage_);
    layout->addStretch();
    return page;
}

// Builds the Form tab: five kind radios, a line edit, a memo, a grid of value edits for the choice
// and list kinds, and the form's add button.
QWidget* MatchBuilderWindow::buildFormTab() {
    auto* page = named(new QWidget, QStringLiteral("TabForm"), QStringLiteral("Form"));
    auto* layout = new QVBoxLayout(page);
    auto* kinds = new QGridLayout;
    kinds->addWidget(new QLabel(QStringLiteral("Text form:")), 0, 0);
    kinds->addWidget(new QLabel(QStringLiteral("Other:")), 1, 0);
    const RadioName names[] = {{"RadFormLine", "Line"},
                               {"RadFormFolded", "Folded"},
                               {"RadFormLiteral", "Literal"},
                               {"RadFormChoice", "Choice box"},
                               {"RadFormList", "List box"}};
    // The Choice and List box kinds focus the first line edit inside formValues_, which is Value
    // 1.
    radioGroup(formKinds_, names, [this](std::size_t i) {
        const auto kind = static_cast<authoring::FormKind>(i);
        act([this, kind] { model_.setFormKind(kind); });
        QWidget* shown =
            kind == authoring::FormKind::Line ? static_cast<QWidget*>(editForm_)
            : kind == authoring::FormKind::Folded || kind == authoring::FormKind::Literal
                ? static_cast<QWidget*>(memoForm_)
                : formValues_->findChild<QLineEdit*>();
        shown->setFocus();
    });
    // The first three kinds go in row 0, column i + 1. The other two go in row 1 from column 1, so
    // List box (i = 4) lands in column 2.
    for (std::size_t i = 0; i < formKinds_.size(); ++i)
        kinds->addWidget(formKinds_[i], i < 3 ? 0 : 1, static_cast<int>(i < 3 ? i : i - 3) + 1);
    kinds->setColumnStretch(4, 1);
    layout->addLayout(kinds);
    editForm_ =
        lineFor(BuilderText::FormLine, QStringLiteral("EditForm"), QStringLiteral("Form text"));
    layout->addWidget(editForm_);
    memoForm_ =
        memoFor(BuilderText::FormMemo, QStringLiteral("MemoForm"), QStringLiteral("Form text"));
    layout->addWidget(memoForm_, 1);
    formValues_ = new QWidget;
    formValues_->setObjectName(QStringLiteral("PnlFormValues"));
    auto* values = new QGridLayout(formValues_);
    values->setContentsMargins(0, 0, 0, 0);
    // There are kFormValueCount edits, two to a row: value i goes to row i / 2 and column i % 2,
    // so i = 2 opens row 1. The field for value i + 1 is FormValue1 + i.
    for (int i = 0; i < authoring::kFormValueCount; ++i)
        values->addWidget(lineFor(BuilderText::FormValue1 + i,
                                  QStringLiteral("EditFormValue%1").arg(i + 1),
                                  QStringLiteral("Value %1").arg(i + 1)),
                          i / 2, i % 2);
    layout->addWidget(formValues_);
    layout->addStretch();
    auto* bottom = new QHBoxLayout;
    btnAddForm_ = addButton(QStringLiteral("BtnAddForm"));
    btnAddForm_->setToolTip(QStringLiteral("Clear entry and remove variable"));
    // The click only asks the model to add the form. act then rebuilds the preview and resyncs
    // every widget.
    connect(btnAddForm_, &QPushButton::clicked, this,
            [this] { act([this] { model_.addForm(); }); });
    bottom->addWidget(btnAddForm_);
    bottom->addStretch();
    bottom->addWidget(helpLink(QStringLiteral("LblHelpForm"),
                               QStringLiteral("Help on form extension"),
                               links::espanso("/docs/matches/forms/")));
    layout->addLayout(bottom);
    return page;
}

// Builds the Variable tab, one sub-tab for each VariablePage.
QWidget* MatchBuilderWindow::buildVariableTab() {
    auto* page = named(new QWidget, QStringLiteral("TabVariable"), QStringLiteral("Variable"));
    auto* layout = new QVBoxLayout(page);
    pgCtrlVar_ = named(new QTabWidget, QStringLiteral("PgCtrlVar"), QStringLiteral("Variables"));
    layout->addWidget(pgCtrlVar_);
    struct PageInfo {
        VariablePage page;
        const char* name;
        const char* caption;
        const char* anchor;
    };
    // Tab order must follow VariablePage's values. The tab index is cast to VariablePage in
    // currentChanged, and the page is cast back to an index in setCurrentIndex and variableAdds_.
    const PageInfo pages[] = {
        {VariablePage::Choice, "Choice", "Choice", "choice"},
        {VariablePage::Clipboard, "Clipboard", "Clipboard", "clipboard"},
        {VariablePage::Date, "Date", "Date", "date"},
        {VariablePage::Echo, "Echo", "Echo", "echo"},
        {VariablePage::Random, "Random", "Random", "random"},
        {VariablePage::Script, "Script", "Script", "script"},
        {VariablePage::Shell, "Shell", "Shell", "shell"},
    };
    for (const PageInfo& info : pages) {
        const QString name = QString::fromLatin1(info.name);
        auto* tab =
            named(new QWidget, QStringLiteral("Tab") + name, QString::fromLatin1(info.caption));
        auto* form = new QGridLayout(tab);
        int row = 0;
        // Puts a caption with a buddy in column 0 and the input in column 1, then moves row down
        // by one. It captures row by reference, so the tab's row count keeps rising.
        const auto labelled = [&](QWidget* input, const QString& caption) {
            auto* label = new QLabel(caption);
            label->setBuddy(input);
            form->addWidget(label, row, 0);
            form->addWidget(input, row++, 1);
        };
        // Adds a header spanning both columns, then kVariableValueCount edits under it, each
        // spanning both columns. The accessible name drops the caption's last character, so
        // "Values:" gives "Values 1", "Values 2" and so on, and the object names are "EditChoice1"
        // and so on.
        const auto boxes = [&](BuilderText first, const QString& prefix, const QString& caption) {
            form->addWidget(new QLabel(caption), row++, 0, 1, 2);
            for (int i = 0; i < authoring::kVariableValueCount; ++i)
                form->addWidget(lineFor(first + i, prefix + QString::number(i + 1),
                                        QStringLiteral("%1 %2").arg(caption.chopped(1)).arg(i + 1)),
                                row++, 0, 1, 2);
        };
        switch (info.page) {
        case VariablePage::Choice:
            boxes(BuilderText::ChoiceValue1, QStringLiteral("EditChoice"),
                  QStringLiteral("Values:"));
            break;
        case VariablePage::Clipboard:
            labelled(lineFor(BuilderText::ClipboardName, QStringLiteral("EditClipName"),
                             QStringLiteral("Name")),
                     QStringLiteral("Name"));
            break;
        case VariablePage::Date:
            labelled(lineFor(BuilderText::DateName, QStringLiteral("EditDateName"),
                             QStringLiteral("Name")),
                     QStringLiteral("Name"));
            labelled(lineFor(BuilderText::DateFormat, QStringLiteral("EditDateFormat"),
                             QStringLiteral("Format")),
                     QStringLiteral("Format"));
            labelled(lineFor(BuilderText::DateLocale, QStringLiteral("EditDateLocale"),
                             QStringLiteral("Locale")),
                     QStringLiteral("Locale"));
            break;
        case VariablePage::Echo: {
            labelled(lineFor(BuilderText::EchoName, QStringLiteral("EditEchoName"),
                             QStringLiteral("Name")),
                     QStringLiteral("Name"));
            auto* kinds = new QHBoxLayout;
            const RadioName names[] = {{"RadEchoLine", "Line"},
                                       {"RadEchoFolded", "Folded"},
                                       {"RadEchoLiteral", "Literal"}};
            // Echo kinds follow the order Line, Folded, Literal. Index 0 focuses the line edit,
            // and the other two focus the memo.
            radioGroup(echoKinds_, names, [this](std::size_t i) {
                act([this, i] { model_.setEchoKind(static_cast<authoring::EchoKind>(i)); });
                (i == 0 ? static_cast<QWidget*>(editEchoValue_) : memoEcho_)->setFocus();
            });
            for (QRadioButton* button : echoKinds_)
                kinds->addWidget(button);
            kinds->addStretch();
            // The Echo format radios share one grid row with their caption.
            form->addWidget(new QLabel(QStringLiteral("Echo format:")), row, 0);
            form->addLayout(kinds, row++, 1);
            editEchoValue_ = lineFor(BuilderText::EchoValue, QStringLiteral("EditEchoValue"),
                                     QStringLiteral("Echo text"));
            form->addWidget(editEchoValue_, row++, 0, 1, 2);
            memoEcho_ = memoFor(BuilderText::EchoMemo, QStringLiteral("MemoEcho"),
                                QStringLiteral("Echo text"));
            form->addWidget(memoEcho_, row++, 0, 1, 2);
            break;
        }
        case VariablePage::Random:
            boxes(BuilderText::RandomValue1, QStringLiteral("EditRandom"),
                  QStringLiteral("Choices:"));
            break;
        case VariablePage::Script:
            boxes(BuilderText::ScriptArg1, QStringLiteral("EditScript"),
                  QStringLiteral("Arguments:"));
            break;
        case VariablePage::Shell: {
            labelled(lineFor(BuilderText::ShellCommand, QStringLiteral("EditShellCmd"),
                             QStringLiteral("Command")),
                     QStringLiteral("Command"));
            cmbShell_ = named(new QComboBox, QStringLiteral("CmbShell"), QStringLiteral("Shell"));
            for (const QString& shell : authoring::builderShells())
                cmbShell_->addItem(shell);
            // Index -1 leaves no shell selected until the user or the model picks one.
            cmbShell_->setCurrentIndex(-1);
            // activated fires only when the user picks an entry, not on setCurrentIndex from
            // showModel, so no showing_ guard is needed.
            connect(cmbShell_, &QComboBox::activated, this,
                    [this](int index) { act([this, index] { model_.setShell(index); }); });
            labelled(cmbShell_, QStringLiteral("Shell"));
            QCheckBox* trim =
                checkBox(QStringLiteral("ChkNoTrim"), QStringLiteral("Disable trim option"));
            // The trim check box is stored in checks_ like the Options boxes, so showModel syncs
            // it the same way, and its toggled handler needs the same guard.
            checks_[static_cast<std::size_t>(BuilderCheck::DisableTrim)] = trim;
            connect(trim, &QCheckBox::toggled, this, [this](bool on) {
                if (!showing_)
                    act([this, on] { model_.setChecked(BuilderCheck::DisableTrim, on); });
            });
            form->addWidget(trim, row++, 1);
            break;
        }
        }
        // The stretch row pushes the add button and the help links to the bottom of each page.
        form->setRowStretch(row++, 1);
        auto* bottom = new QHBoxLayout;
        QPushButton* add = addButton(QStringLiteral("BtnAdd") + name);
        add->setToolTip(QStringLiteral("Add variable to build"));
        // The add button is stored at its page's index so that showModel can enable it from
        // variableAddEnabled.
        variableAdds_[static_cast<std::size_t>(info.page)] = add;
        connect(add, &QPushButton::clicked, this,
                [this, p = info.page] { act([this, p] { model_.addVariable(p); }); });
        bottom->addWidget(add);
        bottom->addStretch();
        const QString kind = QString::fromLatin1(info.anchor);
        if (info.page == VariablePage::Date)
            bottom->addWidget(helpLink(QStringLiteral("LblHelpDateFormat"),
                                       QStringLiteral("Help on date formatting"),
                                       links::strftimeReference()));
        // The anchor is the page's lowercase name plus "-extension". The Shell page, for example,
        // links to "/docs/matches/extensions/#shell-extension".
        bottom->addWidget(helpLink(
            QStringLiteral("LblHelp") + name, QStringLiteral("Help on %1 extension").arg(kind),
            links::espanso("/docs/matches/extensions/#") + kind + QStringLiteral("-extension")));
        form->addLayout(bottom, row, 0, 1, 2);
        pgCtrlVar_->addTab(tab, QString::fromLatin1(info.caption));
    }
    // Date starts selected. This happens before currentChanged is connected, so it does not reach
    // the model, and showModel later sets the page the model holds.
    pgCtrlVar_->setCurrentIndex(static_cast<int>(VariablePage::Date));
    connect(pgCtrlVar_, &QTabWidget::currentChanged, this, [this](int index) {
        // showModel calls setCurrentIndex, and this guard keeps that from being treated as the
        // user switching pages.
        if (showing_)
            return;
        act([this, index] { model_.setVariablePage(static_cast<VariablePage>(index)); });
        focusVariablePage();
    });
    return page;
}

// Builds the preview panel: an editable Scintilla view of the generated YAML, the matches help
// link, and the New, Copy and Close buttons.
QWidget* MatchBuilderWindow::buildPreview() {
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    memoPre_ = named(new QsciScintilla, QStringLiteral("MemoPre"), QStringLiteral("Build preview"));
    memoPre_->setUtf8(true);
    // A margin width of 0 hides Scintilla's margin 1.
    memoPre_->setMarginWidth(1, 0);
    memoPre_->setWrapMode(QsciScintilla::WrapNone);
    // The horizontal scroll bar only once a line is wider than the preview.
    memoPre_->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTH, 1);
    memoPre_->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 1);
#ifdef Q_OS_WIN
    memoPre_->setEolMode(QsciScintilla::EolWindows);
#else
    memoPre_->setEolMode(QsciScintilla::EolUnix);
#endif
    // Manual edits of the preview also enable or disable New and Copy, not only rebuilds made by
    // act.
    connect(memoPre_, &QsciScintilla::textChanged, this, &MatchBuilderWindow::updateButtons);
    layout->addWidget(memoPre_, 1);
    auto* buttons = new QHBoxLayout;
    btnNew_ = named(new QPushButton(QStringLiteral("New")), QStringLiteral("BtnNew"),
                    QStringLiteral("New"));
    btnNew_->setToolTip(QStringLiteral("Discard build and start new build"));
    btnCopy_ = named(new QPushButton(QStringLiteral("Copy")), QStringLiteral("BtnCopy"),
                     QStringLiteral("Copy"));
    btnCopy_->setToolTip(QStringLiteral("Copy build"));
    btnClose_ = named(new QPushButton(QStringLiteral("Close")), QStringLiteral("BtnClose"),
                      QStringLiteral("Close"));
    btnClose_->setToolTip(QStringLiteral("Discard build and close"));
    connect(btnNew_, &QPushButton::clicked, this, &MatchBuilderWindow::newBuild);
    connect(btnCopy_, &QPushButton::clicked, this, &MatchBuilderWindow::copyBuild);
    // Close goes through closeEvent, which resets the build.
    connect(btnClose_, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(helpLink(QStringLiteral("LblHelpMatches"), QStringLiteral("Help on matches"),
                                links::espanso("/docs/matches/basics/")));
    buttons->addStretch();
    buttons->addWidget(btnNew_);
    buttons->addWidget(btnCopy_);
    buttons->addWidget(btnClose_);
    layout->addLayout(buttons);
    return panel;
}

} // namespace mw::gui
