/*
 * Declares the Qt-backed prompts, which show every dialog over one parent widget.
 */
#pragma once

#include "gui/shell/Prompts.h"

class QWidget;

namespace mw::gui {

// Prompts shown with Qt's dialogs, parented to the main window.
class QtPrompts final : public Prompts {
public:
    // parent is not owned and must outlive this object, since every box and dialog is created with
    // it as parent; a null parent gives top-level dialogs.
    explicit QtPrompts(QWidget* parent) : parent_(parent) {}

    PromptButton message(const QString& title, const QString& text, PromptIcon icon,
                         unsigned buttons, unsigned defaultButton = 0) override;
    std::optional<QString> openFileName(const QString& title, const QString& folder,
                                        const QString& filter) override;
    std::optional<QString> saveFileName(const QString& title, const QString& suggested,
                                        const QString& filter,
                                        const QString& defaultSuffix) override;
    std::optional<QString> folderName(const QString& title, const QString& folder) override;
    std::optional<QString> inputText(const QString& title, const QString& label,
                                     const QString& initial) override;
    std::optional<workspace::FindRequest>
    findOrReplace(bool replace, const workspace::FindOptions& initial) override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() override;
    bool openUrl(const QString& url) override;
    bool showInFileManager(const QString& path) override;

private:
    // Parent passed to each box and dialog this object shows.
    QWidget* parent_;
};

} // namespace mw::gui
