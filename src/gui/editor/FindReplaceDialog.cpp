/*
 * Builds the find or the replace dialog from initial options: a text field, a replacement field in
 * replace mode only, two option boxes and two radio groups. Each action button records its
 * FindAction and accepts the dialog. request() then reads every control back into a FindRequest.
 * Each control gets an object name and an accessible name. In find mode there is no replacement
 * field, so the initial replacement is kept aside and returned unchanged.
 */
#include "gui/editor/FindReplaceDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mw::gui {

namespace {

// Returns the same pointer it was given, so a widget can be created, named and assigned in one
// expression.
template <typename Widget>
Widget* named(Widget* widget, const QString& objectName, const QString& accessibleName) {
    widget->setObjectName(objectName);
    widget->setAccessibleName(accessibleName);
    return widget;
}

// A group of two radio buttons, the first or the second checked.
QGroupBox* choice(const QString& title, QRadioButton* first, QRadioButton* second,
                  bool secondChecked) {
    auto* group = new QGroupBox(title);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(first);
    layout->addWidget(second);
    (secondChecked ? second : first)->setChecked(true);
    return group;
}

} // namespace

FindReplaceDialog::FindReplaceDialog(bool replace, const workspace::FindOptions& initial,
                                     QWidget* parent)
    : QDialog(parent), replacement_(initial.replacement) {
    using workspace::FindAction;
    setObjectName(replace ? QStringLiteral("ReplaceDialog") : QStringLiteral("FindDialog"));
    setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));

    auto* fields = new QFormLayout;
    findText_ = named(new QLineEdit(initial.text), QStringLiteral("EditFindText"),
                      QStringLiteral("Text to find"));
    auto* findLabel = new QLabel(QStringLiteral("&Text to find:"));
    findLabel->setBuddy(findText_);
    fields->addRow(findLabel, findText_);
    if (replace) {
        replaceText_ = named(new QLineEdit(initial.replacement), QStringLiteral("EditReplaceText"),
                             QStringLiteral("Replace with"));
        auto* replaceLabel = new QLabel(QStringLiteral("&Replace with:"));
        replaceLabel->setBuddy(replaceText_);
        fields->addRow(replaceLabel, replaceText_);
    }

    auto* options = new QGroupBox(QStringLiteral("Options"));
    auto* optionsLayout = new QVBoxLayout(options);
    caseSensitive_ = named(new QCheckBox(QStringLiteral("&Case sensitive")),
                           QStringLiteral("ChkCaseSensitive"), QStringLiteral("Case sensitive"));
    caseSensitive_->setChecked(initial.caseSensitive);
    wholeWord_ = named(new QCheckBox(QStringLiteral("&Whole words only")),
                       QStringLiteral("ChkWholeWord"), QStringLiteral("Whole words only"));
    wholeWord_->setChecked(initial.wholeWord);
    optionsLayout->addWidget(caseSensitive_);
    optionsLayout->addWidget(wholeWord_);

    forward_ = named(new QRadioButton(QStringLiteral("&Forward")), QStringLiteral("RadioForward"),
                     QStringLiteral("Forward"));
    backward_ = named(new QRadioButton(QStringLiteral("&Backward")),
                      QStringLiteral("RadioBackward"), QStringLiteral("Backward"));
    fromCaret_ = named(new QRadioButton(QStringLiteral("From c&aret")),
                       QStringLiteral("RadioFromCaret"), QStringLiteral("From caret"));
    entireDocument_ =
        named(new QRadioButton(QStringLiteral("&Entire document")),
              QStringLiteral("RadioEntireDocument"), QStringLiteral("Entire document"));
    auto* groups = new QHBoxLayout;
    groups->addWidget(options);
    // Backward is the second button, so the flag checks it directly. Origin is inverted: fromCaret
    // false checks Entire document.
    groups->addWidget(choice(QStringLiteral("Direction"), forward_, backward_, initial.backward));
    groups->addWidget(
        choice(QStringLiteral("Origin"), fromCaret_, entireDocument_, !initial.fromCaret));

    auto* buttons = new QDialogButtonBox;
    QList<QPushButton*> actions;
    // Each action button's accessible name is its caption without the mnemonic marker: "Replace
    // &all" becomes "Replace all". A click passes the button's action to finish.
    auto addAction = [&](const QString& caption, const QString& name, FindAction action) {
        auto* button = named(buttons->addButton(caption, QDialogButtonBox::ActionRole), name,
                             QString(caption).remove(u'&'));
        connect(button, &QPushButton::clicked, this, [this, action] { finish(action); });
        actions.append(button);
        return button;
    };
    QPushButton* first = replace ? addAction(QStringLiteral("&Replace"),
                                             QStringLiteral("BtnReplace"), FindAction::Replace)
                                 : addAction(QStringLiteral("&Find"), QStringLiteral("BtnFind"),
                                             FindAction::FindNext);
    if (replace)
        addAction(QStringLiteral("Replace &all"), QStringLiteral("BtnReplaceAll"),
                  FindAction::ReplaceAll);
    // The first action is the default button, so Enter runs Replace in the replace dialog and Find
    // in the find dialog.
    first->setDefault(true);
    QPushButton* cancel = named(buttons->addButton(QDialogButtonBox::Cancel),
                                QStringLiteral("BtnCancel"), QStringLiteral("Cancel"));
    // Cancel rejects without touching action_.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Nothing to look for: nothing to start.
    auto enable = [this, actions] {
        for (QPushButton* button : actions)
            button->setEnabled(!findText_->text().isEmpty());
    };
    connect(findText_, &QLineEdit::textChanged, this, enable);
    enable();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(groups);
    layout->addWidget(buttons);
    // The seeded text is selected, so typing replaces it.
    findText_->selectAll();
    findText_->setFocus();
}

void FindReplaceDialog::finish(workspace::FindAction action) {
    // Accepting with empty search text is refused here as well, whatever triggered the action.
    if (findText_->text().isEmpty())
        return;
    action_ = action;
    accept();
}

workspace::FindRequest FindReplaceDialog::request() const {
    workspace::FindRequest request;
    request.action = action_;
    request.options.text = findText_->text();
    // replaceText_ is null in a find dialog, and the replacement kept from construction is
    // returned instead.
    request.options.replacement = replaceText_ ? replaceText_->text() : replacement_;
    request.options.caseSensitive = caseSensitive_->isChecked();
    request.options.wholeWord = wholeWord_->isChecked();
    request.options.backward = backward_->isChecked();
    request.options.fromCaret = fromCaret_->isChecked();
    return request;
}

} // namespace mw::gui
