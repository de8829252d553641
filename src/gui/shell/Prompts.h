#pragma once

#include "core/workspace/TextSearch.h"

#include <QString>
#include <optional>

namespace mw::gui {

enum class PromptIcon { Error, Warning, Information, Question };

// Buttons of a message box; combine with |.
enum PromptButton : unsigned {
    Ok = 1,
    Yes = 2,
    No = 4,
    Cancel = 8,
    All = 16,
};

// Every interaction a command has with the user goes through this interface: the main window
// gets the Qt implementation, tests a scripted one that records each question and answers it.
class Prompts {
public:
    virtual ~Prompts() = default;

    // Shows a modal message box and returns the button chosen (Cancel when the box was closed
    // without a choice and Cancel was offered, otherwise the last button offered).
    // `defaultButton`, one of `buttons`, is the one Enter chooses; 0 leaves it to the box.
    virtual PromptButton message(const QString& title, const QString& text, PromptIcon icon,
                                 unsigned buttons, unsigned defaultButton = 0) = 0;
    // File dialogs; nothing when cancelled. `filter` uses Qt's "Name (*.a *.b);;..." form.
    virtual std::optional<QString> openFileName(const QString& title, const QString& folder,
                                                const QString& filter) = 0;
    virtual std::optional<QString> saveFileName(const QString& title, const QString& suggested,
                                                const QString& filter,
                                                const QString& defaultSuffix) = 0;
    virtual std::optional<QString> folderName(const QString& title, const QString& folder) = 0;
    virtual std::optional<QString> inputText(const QString& title, const QString& label,
                                             const QString& initial) = 0;
    // The find dialog, or the replace dialog when `replace`, filled in from `initial`: the
    // options and the button chosen; nothing when cancelled.
    virtual std::optional<workspace::FindRequest>
    findOrReplace(bool replace, const workspace::FindOptions& initial) = 0;
    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() = 0;
    virtual bool openUrl(const QString& url) = 0;
    // Shows the file selected in the file manager; false when that could not be asked.
    virtual bool showInFileManager(const QString& path) = 0;

    // Conveniences for the common box kinds.
    void error(const QString& title, const QString& text) {
        message(title, text, PromptIcon::Error, Ok);
    }
    void information(const QString& title, const QString& text) {
        message(title, text, PromptIcon::Information, Ok);
    }
};

} // namespace mw::gui
