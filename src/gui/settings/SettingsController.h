#pragma once

#include "core/settings/EditorSettings.h"
#include "core/workspace/FolderPaths.h"
#include "gui/settings/SettingsDialog.h"

#include <QObject>
#include <functional>
#include <optional>

namespace mw::gui {

class AppearanceController;
class FolderController;
class UpdateController;
class Workbench;

// The settings commands: the settings dialog on each of its pages (Settings, Check folder
// paths, Check for update, Edit match sort settings, Convert settings), the hex and Unicode
// converter, the help menu's links, and the automatic update check with its panel.
class SettingsController : public QObject {
    Q_OBJECT
public:
    SettingsController(Workbench& workbench, FolderController& folders,
                       AppearanceController& appearance, QObject* parent = nullptr);

    void registerCommands();
    // Puts the update panel in place of the find-in-files panel.
    void attachUpdatePanel(QWidget* findPanel);
    // At the first show of the main window.
    void startAutomaticCheck();

    void openSettings(SettingsPage page);
    void openHexUnicode();

    Workbench& workbench() { return workbench_; }
    UpdateController& updates() { return *updates_; }
    // The folders the Paths page shows, worked out now.
    workspace::FolderPathList folderPaths() const;
    // The main window's wrap item: 0 no wrap, 1 at the right margin, 2 at the window edge.
    int wrapEntry() const;
    // "&Save" of the dialog: every open editor takes `editor`, the wrap item `wrapEntry` is
    // checked, and the window title follows `showPath`.
    void applySaved(const settings::EditorSettings& editor, int wrapEntry, bool showPath);

    // Tests replace the lookup of a running Espanso.
    void setRunningEspanso(std::function<std::optional<workspace::PortableFolders>()> lookup) {
        runningEspanso_ = std::move(lookup);
    }

private:
    QWidget* dialogParent() const;

    Workbench& workbench_;
    FolderController& folders_;
    AppearanceController& appearance_;
    UpdateController* updates_;
    std::function<std::optional<workspace::PortableFolders>()> runningEspanso_;
};

} // namespace mw::gui
