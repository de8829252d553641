#pragma once

#include "gui/shell/Prompts.h"

#include <QStringList>
#include <deque>
#include <vector>

namespace mw::test {

// Prompts for offscreen tests: each question is recorded with its title, text and buttons and
// answered from a queue (an unscripted question gets its last button, like a dismissed box).
class ScriptedPrompts final : public gui::Prompts {
public:
    struct Question {
        QString title;
        QString text;
        gui::PromptIcon icon;
        unsigned buttons;
        unsigned defaultButton; // 0: the box's own choice
    };

    // A file or folder dialog as it was asked for.
    struct Dialog {
        QString title;
        QString folder;
        QString filter;
    };

    std::vector<Question> questions;
    std::vector<Dialog> dialogs;
    std::deque<gui::PromptButton> answers;
    std::deque<std::optional<QString>> fileNames; // answers of the open and save dialogs
    std::deque<std::optional<QString>> texts;     // answers of input boxes
    // The find and replace dialogs as they were opened (replace dialog?, the options shown)
    // and their answers (nothing: cancelled, also when none is queued).
    std::vector<std::pair<bool, workspace::FindOptions>> findDialogs;
    std::deque<std::optional<workspace::FindRequest>> findRequests;
    QString clipboard;
    QStringList openedUrls;
    QStringList shownInFileManager;
    bool fileManagerFails = false; // showInFileManager reports failure

    gui::PromptButton message(const QString& title, const QString& text, gui::PromptIcon icon,
                              unsigned buttons, unsigned defaultButton = 0) override;
    std::optional<QString> openFileName(const QString& title, const QString& folder,
                                        const QString& filter) override;
    std::optional<QString> saveFileName(const QString& title, const QString& suggested,
                                        const QString& filter, const QString&) override;
    std::optional<QString> folderName(const QString& title, const QString& folder) override;
    std::optional<QString> inputText(const QString&, const QString&, const QString&) override;
    std::optional<workspace::FindRequest>
    findOrReplace(bool replace, const workspace::FindOptions& initial) override;
    void setClipboardText(const QString& text) override { clipboard = text; }
    QString clipboardText() override { return clipboard; }
    bool openUrl(const QString& url) override;
    bool showInFileManager(const QString& path) override;

    QStringList titles() const;
};

} // namespace mw::test
