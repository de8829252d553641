#pragma once

#include "core/settings/RecentList.h"
#include "core/workspace/EspansoFolders.h"
#include "core/workspace/Favorites.h"
#include "core/workspace/FolderWatch.h"
#include "core/workspace/FolderWatchSet.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace mw::settings {
class IniFile;
}

namespace mw::gui {

class FileListPanel;
class EditorView;
class Workbench;

// The active folder and the packages folder: resolution at start, the Folder, Favorites and
// Packages menus, recent folders, and the watch on the active folder with its questions.
class FolderController : public QObject {
    Q_OBJECT
public:
    FolderController(Workbench& workbench, QWidget* window, QObject* parent = nullptr);
    ~FolderController() override;

    // Start: the active folder, the packages folder (asking Espanso when needed), recent
    // folders and favorites from the settings file. Writes `PkgFolder` when it changed.
    void loadAtStart(settings::IniFile& ini);
    // Exit: recent folders and favorites.
    void storeAtExit(settings::IniFile& ini) const;
    void registerCommands();
    // Fills the dynamic parts of the Folder, Favorites and Packages menus of `bar`.
    void attachMenus(QMenuBar* bar);
    void setFileList(FileListPanel* list) { fileList_ = list; }

    const QString& activeFolder() const { return activeFolder_; }
    const QString& packagesFolder() const { return packagesFolder_; }
    // NewFlr: makes `folder` the active folder everywhere.
    void setActiveFolder(const QString& folder);
    void startWatch();
    workspace::FolderWatch& watch() { return *watch_; }
    // The watches of the folders of open files outside the active folder.
    workspace::FolderWatchSet& outsideWatch() { return outsideWatch_; }
    const settings::RecentList& recentFolders() const { return recentFolders_; }
    const workspace::Favorites& favorites() const { return favorites_; }
    const QStringList& modifiedFiles() const { return modifiedFiles_; }

    // Tests replace the machine's Espanso locations and the clock.
    void setLocations(const workspace::EspansoLocations& locations) { locations_ = locations; }
    const workspace::EspansoLocations& locations() const { return locations_; }
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }
    // Refills the file list and the count now (otherwise queued after watch notifications).
    void refreshFileList();
    void reloadPackagesMenu();
    void chooseFavorite(int index);
    void openRecentFolder(int number);

private:
    void onNotify(const QString& folder, workspace::WatchAction action, const QString& name);
    void watchOpenFiles();
    void onWatchError(int code, const QString& message);
    void queueRefresh();
    void onDocumentActivated(EditorView* document);
    void useInstallFolder(bool config);
    void usePortableFolder(bool config);
    void useAnyFolder();
    void anyFolderFrom2();
    void selectPackagesRoot();
    void organizeFavorites();
    void refreshRecentMenu();
    void rebuildFavoritesMenu();
    void setPackagesFolder(const QString& folder, settings::IniFile& ini);
    void clearPackagesFolder(settings::IniFile& ini);
    void showReloadItem(bool shown);
    // Ticks the folder-kind item `id` alone (none when empty).
    void checkFolderKind(const QString& id);

    Workbench& workbench_;
    QWidget* window_;
    workspace::EspansoLocations locations_;
    QString activeFolder_;
    QString packagesFolder_;
    QString checkedKind_; // the ticked folder-kind item, empty when none
    settings::RecentList recentFolders_;
    workspace::Favorites favorites_;
    std::unique_ptr<workspace::FolderWatch> watch_;
    workspace::FolderWatchSet outsideWatch_;
    QStringList modifiedFiles_;
    bool notificationFired_ = false;
    bool refreshQueued_ = false;
    std::function<QDateTime()> clock_;
    FileListPanel* fileList_ = nullptr;
    QMenu* favMenu_ = nullptr;
    QMenu* pkgMenu_ = nullptr;
    QList<QAction*> pkgListing_;

signals:
    // After every change of the active folder (the start, a menu choice, a recent folder).
    void activeFolderChanged(const QString& folder);
};

} // namespace mw::gui
