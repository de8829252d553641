/*
 * Registers the settings commands, each of which opens a modal dialog, and gives the settings
 * dialog its data: the folder list for the Paths page, the checked wrap item, and `applySaved`,
 * which brings the open editors in line after a save. It owns an `UpdateController` as a Qt child
 * and passes theme changes on to it. `runningEspanso_` defaults to `workspace::runningEspanso`,
 * and `setRunningEspanso` can replace it.
 */
#include "gui/settings/SettingsController.h"

#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/settings/HelpCommands.h"
#include "gui/settings/HexUnicodeDialog.h"
#include "gui/settings/UpdateController.h"
#include "gui/shell/AppearanceController.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/Workbench.h"
#include "gui/workspace/FolderController.h"

#include <QAction>
#include <QTabWidget>
#include <Qsci/qsciscintilla.h>

namespace mw::gui {

using namespace Qt::Literals::StringLiterals;

SettingsController::SettingsController(Workbench& workbench, FolderController& folders,
                                       AppearanceController& appearance, QObject* parent)
    : QObject(parent), workbench_(workbench), folders_(folders), appearance_(appearance),
      updates_(new UpdateController(workbench, this)),
      runningEspanso_([] { return workspace::runningEspanso(); }) {
    // Every theme change reaches the update controller's `setDark` for as long as both objects
    // live.
    connect(&appearance_, &AppearanceController::themeChanged, updates_,
            &UpdateController::setDark);
}

void SettingsController::registerCommands() {
    CommandRegistry& c = workbench_.commands();
    // Adds one command that opens the dialog on `page`; `hint` defaults to empty. `page` is
    // captured by value, so each command keeps its own page.
    const auto opens = [this, &c](const char* id, const QString& caption, SettingsPage page,
                                  const QString& hint = {}) {
        c.add({QString::fromLatin1(id), caption, [this, page] { openSettings(page); }, {}, hint});
    };
    opens("miProps", u"Settings"_s, SettingsPage::General, u"Edit the program's settings"_s);
    opens("miChkPaths", u"Check folder paths"_s, SettingsPage::Paths);
    opens("miUpdate", u"Check for update"_s, SettingsPage::Update);
    opens("iYamlSet", u"Edit match sort settings"_s, SettingsPage::Sort);
    opens("miCvSet", u"Convert settings"_s, SettingsPage::Convert);
    c.add({u"miHexUni"_s, u"Hex and Unicode converter"_s, [this] {
               openHexUnicode();
           }});
    registerHelpCommands(workbench_);
}

void SettingsController::attachUpdatePanel(QWidget* findPanel) {
    updates_->attachPanel(findPanel);
}

void SettingsController::startAutomaticCheck() {
    updates_->startAutomaticCheck();
}

// Both dialogs take as their parent the window that holds the document tabs.
QWidget* SettingsController::dialogParent() const {
    return workbench_.documents().tabWidget()->window();
}

// `exec` runs the dialog modally; it lives on the stack and is destroyed when it closes.
void SettingsController::openSettings(SettingsPage page) {
    SettingsDialog dialog(*this, page, dialogParent());
    dialog.exec();
}

void SettingsController::openHexUnicode() {
    HexUnicodeDialog dialog(workbench_.prompts(), dialogParent());
    dialog.exec();
}

// Reads `PortableFolder` from the settings file on every call. In portable mode the
// running-Espanso lookup is skipped and `std::nullopt` is passed; otherwise `runningEspanso_` is
// called each time.
workspace::FolderPathList SettingsController::folderPaths() const {
    const bool portableMode = settings::IniFile::openOrDefaults(workbench_.settingsFilePath())
                                  .readBool(settings::Keys::PortableFolder);
    const workspace::EspansoLocations& locations = folders_.locations();
    const QString packages = folders_.packagesFolder();
    return {folders_.activeFolder(), locations.installDefaultFolder(),
            locations.installConfigFolder(),
            workspace::portablePaths(portableMode, packages,
                                     portableMode ? std::nullopt : runningEspanso_()),
            packages};
}

// Works from the check state of the wrap menu actions, and a missing action counts as unchecked.
// For example, with "iWrapNo" unchecked and "iWrapRt" checked the result is 1; with neither
// checked it is 2.
int SettingsController::wrapEntry() const {
    const auto checked = [this](const char* id) {
        const QAction* item = workbench_.commands().action(QString::fromLatin1(id));
        return item != nullptr && item->isChecked();
    };
    if (checked("iWrapNo"))
        return 0;
    return checked("iWrapRt") ? 1 : 2;
}

// Editor settings and the window caption are applied only when at least one document is open,
// while the wrap item is always applied. The active editor is then repainted and given focus.
void SettingsController::applySaved(const settings::EditorSettings& editor, int wrapEntry,
                                    bool showPath) {
    DocumentTabs& documents = workbench_.documents();
    if (documents.count() > 0) {
        documents.applyEditorSettings(editor);
        workbench_.setWindowCaption(documents.set().windowCaption(showPath));
    }
    appearance_.applyWrap(wrapEntry);
    if (EditorView* active = documents.active()) {
        active->editor()->viewport()->update();
        active->editor()->setFocus();
    }
}

} // namespace mw::gui
