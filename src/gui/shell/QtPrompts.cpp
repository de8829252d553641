/*
 * Implements the prompts with Qt's standard dialogs, each parented to the widget given at
 * construction. The message box turns the button flags into Qt buttons and maps the clicked one
 * back to its flag. The file, folder and text dialogs turn a cancel into an empty optional.
 * Clipboard, URL and file manager calls pass straight to Qt or the platform layer.
 */
#include "gui/shell/QtPrompts.h"

#include "core/platform/FileManager.h"
#include "gui/editor/FindReplaceDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace mw::gui {

namespace {

QMessageBox::Icon toQtIcon(PromptIcon icon) {
    switch (icon) {
    case PromptIcon::Error:
        return QMessageBox::Critical;
    case PromptIcon::Warning:
        return QMessageBox::Warning;
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

PromptButton QtPrompts::message(const QString& title, const QString& text, PromptIcon icon,
                                unsigned buttons, unsigned defaultButton) {
    // The box starts with no buttons; they are added below in a fixed order, and choices pairs
    // each flag with its widget.
    QMessageBox box(toQtIcon(icon), title, text, QMessageBox::NoButton, parent_);
    struct Choice {
        PromptButton button;
        QAbstractButton* widget;
    };
    std::vector<Choice> choices;
    auto add = [&](PromptButton button, QMessageBox::StandardButton standard) {
        if (buttons & button)
            choices.push_back({button, box.addButton(standard)});
    };
    add(Ok, QMessageBox::Ok);
    add(Yes, QMessageBox::Yes);
    add(No, QMessageBox::No);
    // All has no standard Qt button, so it is a text button with the yes role, placed after No and
    // before Cancel.
    if (buttons & All)
        choices.push_back({All, box.addButton(QStringLiteral("&All"), QMessageBox::YesRole)});
    // Cancel is added last, so when it is offered it is also choices.back().
    add(Cancel, QMessageBox::Cancel);
    // With no known flag in buttons the box still gets Ok, so it can be closed and Ok comes back.
    if (choices.empty())
        choices.push_back({Ok, box.addButton(QMessageBox::Ok)});
    // A defaultButton that matches none of the added choices, such as 0, sets no default.
    for (const Choice& choice : choices)
        if (choice.button == defaultButton)
            box.setDefaultButton(qobject_cast<QPushButton*>(choice.widget));
    box.exec();
    for (const Choice& choice : choices)
        if (box.clickedButton() == choice.widget)
            return choice.button;
    // Reached when the box is closed without a click, e.g. by Escape: Cancel if offered, else the
    // last button added, which for Yes|No is No.
    return (buttons & Cancel) ? Cancel : choices.back().button;
}

std::optional<QString> QtPrompts::openFileName(const QString& title, const QString& folder,
                                               const QString& filter) {
    const QString name = QFileDialog::getOpenFileName(parent_, title, folder, filter);
    // An empty name is how the static dialog reports a cancel.
    return name.isEmpty() ? std::nullopt : std::optional(name);
}

std::optional<QString> QtPrompts::saveFileName(const QString& title, const QString& suggested,
                                               const QString& filter,
                                               const QString& defaultSuffix) {
    // A dialog object rather than the static call, so the default suffix and the overwrite option
    // can be set.
    QFileDialog dialog(parent_, title, suggested, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // The overwrite question is the document's own ("Confirm overwrite").
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!suggested.isEmpty())
        dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QString> QtPrompts::folderName(const QString& title, const QString& folder) {
    const QString name = QFileDialog::getExistingDirectory(parent_, title, folder);
    return name.isEmpty() ? std::nullopt : std::optional(name);
}

std::optional<QString> QtPrompts::inputText(const QString& title, const QString& label,
                                            const QString& initial) {
    // ok tells a cancel apart from an accepted empty text, which comes back as an empty string.
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent_, title, label, QLineEdit::Normal, initial, &ok);
    return ok ? std::optional(text) : std::nullopt;
}

void QtPrompts::setClipboardText(const QString& text) {
    QApplication::clipboard()->setText(text);
}

QString QtPrompts::clipboardText() {
    return QApplication::clipboard()->text();
}

bool QtPrompts::openUrl(const QString& url) {
    return QDesktopServices::openUrl(QUrl(url));
}

bool QtPrompts::showInFileManager(const QString& path) {
    return platform::ShowInExplorer(path);
}

std::optional<workspace::FindRequest>
QtPrompts::findOrReplace(bool replace, const workspace::FindOptions& initial) {
    FindReplaceDialog dialog(replace, initial, parent_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.request();
}

} // namespace mw::gui
