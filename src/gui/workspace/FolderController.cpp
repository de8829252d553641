/*
 * Keeps the active folder and the packages folder, turns the folder, recent, favorites and
 * packages menu commands into changes of them, and reacts to file-system notifications. Folder
 * choices go through setActiveFolder or anyFolderFrom2, which write the settings file, refill the
 * file list, restart the folder watch and emit activeFolderChanged. The four folder-kind items in
 * kFolderKinds act as exclusive ticks recorded in checkedKind_. Two watchers feed onNotify: watch_
 * covers the active folder and outsideWatch_ covers files open in tabs. Menus are found by object
 * name in attachMenus, and actions are found by the ids registerCommands adds; lookups that fail
 * are skipped.
 */
#include "gui/workspace/FolderController.h"

#include "core/espanso/EspansoExecutable.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"
#include "core/workspace/PackagesTree.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"
#include "gui/workspace/FavoritesDialog.h"
#include "gui/workspace/FileListPanel.h"

#include <QAction>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace mw::gui {

using namespace Qt::Literals::StringLiterals;

namespace {

// Only a failed write shows a prompt, with the error text from IniFile; a successful write is
// silent.
void writeBack(Workbench& workbench, const settings::IniFile& ini) {
    if (const auto written = ini.writeBack(); !written)
        workbench.prompts().error(u"Settings"_s, written.error());
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Menu captions show "&" literally.
QString menuText(QString text) {
    // Doubles each ampersand, so "a&b" becomes "a&&b" and no letter is taken as a mnemonic.
    return text.replace(u'&', u"&&"_s);
}

// Ids of the folder-kind commands; checkFolderKind ticks at most one of them.
const char* const kFolderKinds[] = {"miInstDef", "miInstCfg", "miPortDef", "miPortCfg"};

} // namespace

// watch_ reports names only, so its callback reads activeFolder_ at call time, while outsideWatch_
// passes the folder itself. clock_ supplies the current time for the age check in onNotify.
FolderController::FolderController(Workbench& workbench, QWidget* window, QObject* parent)
    : QObject(parent), workbench_(workbench), window_(window),
      locations_(workspace::EspansoLocations::detect()),
      watch_(std::make_unique<workspace::FolderWatch>(
          [this](workspace::WatchAction action, const QString& name) {
              onNotify(activeFolder_, action, name);
          },
          [this](int code, const QString& message) { onWatchError(code, message); })),
      outsideWatch_([this](const QString& folder, workspace::WatchAction action,
                           const QString& name) { onNotify(folder, action, name); },
                    [this](int code, const QString& message) { onWatchError(code, message); }),
      clock_([] { return QDateTime::currentDateTime(); }) {
    // Each save goes to both watchers' acknowledgeOwnWrite, and the open files are re-watched. The
    // list is refilled only when the saved file's cleaned directory equals activeFolder_ exactly.
    connect(&workbench_.documents(), &DocumentTabs::saved, this, [this](const QString& path) {
        watch_->acknowledgeOwnWrite(path);
        watchOpenFiles();
        outsideWatch_.acknowledgeOwnWrite(path);
        if (QDir::cleanPath(QFileInfo(path).absolutePath()) == activeFolder_)
            refreshFileList();
    });
    connect(&workbench_.documents(), &DocumentTabs::activeChanged, this,
            [this](EditorView* document) {
                // Re-watches the tabs first, then asks about a change that was held back for the
                // newly active document.
                watchOpenFiles();
                onDocumentActivated(document);
            });
    // A notification the system lost is caught when the user comes back to the window.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive) {
                    watch_->rescan();
                    outsideWatch_.rescan();
                }
            });
}

FolderController::~FolderController() = default;

void FolderController::loadAtStart(settings::IniFile& ini) {
    // Picks the start folder from the stored value, the install default and the program's own
    // folder, in the way resolveStartActiveFolder decides.
    activeFolder_ = workspace::resolveStartActiveFolder(ini.readText(settings::Keys::ActiveFolder),
                                                        locations_.installDefaultFolder(),
                                                        QCoreApplication::applicationDirPath());
    // Snapshot of PkgFolder, so the settings file is written only if resolving the packages folder
    // changed it; a write failure here is not reported.
    const auto before =
        ini.value(settings::Keys::PkgFolder.key.section, settings::Keys::PkgFolder.key.name);
    // The executable the Espanso commands run: the one chosen in the settings, else found.
    locations_.espansoProgram = espanso::findEspansoExecutable(
        espanso::machineSearch(ini.readText(settings::Keys::EspansoExe)));
    const QString program = locations_.espansoProgram;
    // The program path is copied into the lambda, so running Espanso for its path uses the
    // executable chosen just above, with a timeout.
    packagesFolder_ = workspace::resolveStartPackagesFolder(ini, locations_, [program] {
        return workspace::runEspansoPath(program, workspace::kEspansoPathTimeoutMs);
    });
    if (ini.value(settings::Keys::PkgFolder.key.section, settings::Keys::PkgFolder.key.name) !=
        before)
        (void)ini.writeBack();
    recentFolders_.load(ini, settings::Keys::MRUFolder);
    favorites_.load(ini);
}

void FolderController::storeAtExit(settings::IniFile& ini) const {
    recentFolders_.store(ini, settings::Keys::MRUFolder);
    favorites_.store(ini);
}

void FolderController::registerCommands() {
    CommandRegistry& c = workbench_.commands();
    c.add({u"miInstDef"_s,
           u"Use install default folder"_s,
           [this] { useInstallFolder(false); },
           {},
           {},
           {},
           true});
    c.add({u"miInstCfg"_s,
           u"Use install config folder"_s,
           [this] { useInstallFolder(true); },
           {},
           {},
           {},
           true});
    c.add({u"miPortDef"_s,
           u"Use portable default folder"_s,
           [this] { usePortableFolder(false); },
           {},
           {},
           {},
           true});
    c.add({u"miPortCfg"_s,
           u"Use portable config folder"_s,
           [this] { usePortableFolder(true); },
           {},
           {},
           {},
           true});
    // One hidden slot per possible recent entry, with empty captions; refreshRecentMenu fills them
    // in.
    for (int n = 1; n <= settings::RecentList::MaxEntries; ++n)
        c.add({u"miMRUFlr%1"_s.arg(n), QString(), [this, n] {
                   openRecentFolder(n);
               }});
    c.add({u"miMRUFlrClear"_s,
           u"Clear recent folders list"_s,
           [this] {
               recentFolders_.clear();
               refreshRecentMenu();
           },
           {},
           {},
           [this] {
               return !recentFolders_.isEmpty();
           }});
    c.add({u"miAnyFlr"_s, u"Use any folder"_s, [this] {
               useAnyFolder();
           }});
    c.add({u"miOpenFlr"_s, u"Open active folder"_s, [this] {
               // Opens the folder in the system browser, or reports it missing when it is no
               // longer a directory.
               if (QFileInfo(activeFolder_).isDir())
                   workbench_.prompts().openUrl(QUrl::fromLocalFile(activeFolder_).toString());
               else
                   workbench_.prompts().error(
                       u"Active folder error"_s,
                       u"Active folder not found\r\nPlease reset the folder"_s);
           }});
    c.add(
        {u"miOpenPkg"_s, u"Open packages folder"_s, [this] {
             // An empty packages folder means none was detected or it was cleared by a failed
             // choice.
             if (!packagesFolder_.isEmpty() && QFileInfo(packagesFolder_).isDir())
                 workbench_.prompts().openUrl(QUrl::fromLocalFile(packagesFolder_).toString());
             else
                 workbench_.prompts().error(
                     u"Packages folder error"_s,
                     u"The packages folder was not detected\r\nSelect manually from Packages menu"_s);
         }});
    c.add({u"miOrgFav"_s, u"Organize favorites"_s, [this] {
               organizeFavorites();
           }});
    c.add({u"miFlrPkgSel"_s, u"Select root folder for packages"_s, [this] {
               selectPackagesRoot();
           }});
    c.add({u"miPkgReload"_s, u"Reload packages"_s, [this] {
               reloadPackagesMenu();
           }});
}

// Missing menus leave favMenu_ or pkgMenu_ null, and the rebuild methods then return at once. The
// Reload item is shown only when the settings file on disk holds a PkgFolder key.
void FolderController::attachMenus(QMenuBar* bar) {
    if (auto* recent = bar->findChild<QMenu*>(u"smMRUFlr"_s))
        connect(recent, &QMenu::aboutToShow, this, &FolderController::refreshRecentMenu);
    favMenu_ = bar->findChild<QMenu*>(u"mFav"_s);
    pkgMenu_ = bar->findChild<QMenu*>(u"mPkg"_s);
    refreshRecentMenu();
    rebuildFavoritesMenu();
    showReloadItem(settings::IniFile::openOrDefaults(workbench_.settingsFilePath())
                       .hasKey(settings::Keys::PkgFolder.key));
    reloadPackagesMenu();
}

// Slot n shows entry n-1. With three entries, slots 1 to 3 show those paths and every later slot
// is hidden. This runs each time the submenu opens.
void FolderController::refreshRecentMenu() {
    const QStringList& entries = recentFolders_.entries();
    for (int n = 1; n <= settings::RecentList::MaxEntries; ++n) {
        QAction* item = workbench_.commands().action(u"miMRUFlr%1"_s.arg(n));
        if (item == nullptr)
            continue;
        item->setVisible(n <= entries.size());
        if (n <= entries.size())
            item->setText(menuText(native(entries[n - 1])));
    }
    if (QAction* clear = workbench_.commands().action(u"miMRUFlrClear"_s))
        clear->setEnabled(!entries.isEmpty());
}

void FolderController::refreshFileList() {
    // The flag is cleared first, so a notification that arrives during the refill can queue
    // another one.
    refreshQueued_ = false;
    if (fileList_ == nullptr)
        return;
    const int count = fileList_->refill();
    // Status slot 1 holds the count that refill returns, which does not include hint rows.
    workbench_.setStatusText(1, u"YML file count = "_s + QString::number(count));
}

// A burst of notifications, such as ten files created at once, causes a single refill at the next
// turn of the event loop.
void FolderController::queueRefresh() {
    if (refreshQueued_)
        return;
    refreshQueued_ = true;
    QTimer::singleShot(0, this, &FolderController::refreshFileList);
}

void FolderController::startWatch() {
    watch_->start(activeFolder_);
    watchOpenFiles();
}

void FolderController::watchOpenFiles() {
    const DocumentTabs& documents = workbench_.documents();
    QStringList files;
    for (int i = 0; i < documents.count(); ++i)
        files.append(documents.frame(i)->fileName());
    // The second argument is the active folder only while watch_ is running; otherwise it is
    // empty.
    outsideWatch_.watchFiles(files, watch_->running() ? activeFolder_ : QString());
}

// Changes the active folder but leaves the packages folder, the ticks and the recent list to the
// callers.
void FolderController::setActiveFolder(const QString& folder) {
    activeFolder_ = workspace::normalFolder(folder);
    refreshFileList();
    // Settings are written before startWatch, and the signal comes last, so listeners see a folder
    // that is already stored and watched.
    settings::IniFile ini = settings::IniFile::openOrDefaults(workbench_.settingsFilePath());
    ini.writeText(settings::Keys::ActiveFolder, native(activeFolder_));
    workbench_.setStatusText(0, u"Active folder = "_s + native(activeFolder_));
    writeBack(workbench_, ini);
    startWatch();
    emit activeFolderChanged(activeFolder_);
}

void FolderController::checkFolderKind(const QString& id) {
    // An empty id unticks all four items. The id is kept so that usePortableFolder can restore the
    // ticks after a failed check.
    checkedKind_ = id;
    for (const char* kind : kFolderKinds)
        if (QAction* item = workbench_.commands().action(QString::fromLatin1(kind)))
            item->setChecked(QString::fromLatin1(kind) == id);
}

// Changes only the given ini object; the caller writes it back.
void FolderController::setPackagesFolder(const QString& folder, settings::IniFile& ini) {
    packagesFolder_ = folder;
    ini.writeText(settings::Keys::PkgFolder, folder);
    showReloadItem(true);
}

void FolderController::clearPackagesFolder(settings::IniFile& ini) {
    packagesFolder_.clear();
    ini.deleteKey(settings::Keys::PkgFolder.key);
    showReloadItem(false);
}

void FolderController::showReloadItem(bool shown) {
    if (QAction* reload = workbench_.commands().action(u"miPkgReload"_s))
        reload->setVisible(shown);
}

void FolderController::useInstallFolder(bool config) {
    const QString folder =
        config ? locations_.installConfigFolder() : locations_.installDefaultFolder();
    // Only the config folder is created when missing; the default folder is used as it is.
    if (config && !QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    setActiveFolder(folder);
    // This ini is opened after setActiveFolder wrote its own copy, so it starts from a file that
    // already holds the new active folder.
    settings::IniFile ini = settings::IniFile::openOrDefaults(workbench_.settingsFilePath());
    ini.writeBool(settings::Keys::PortableFolder, false);
    const QString packages = locations_.installPackagesFolder();
    // Clears the ticks, then sets one only when the install packages folder exists; otherwise no
    // kind stays ticked.
    checkFolderKind(QString());
    if (QFileInfo(packages).isDir()) {
        setPackagesFolder(packages, ini);
        checkFolderKind(config ? u"miInstCfg"_s : u"miInstDef"_s);
    } else {
        clearPackagesFolder(ini);
        workbench_.prompts().message(u"Subfolder not found"_s,
                                     (config ? u"Config folder set as active folder"_s
                                             : u"Default folder set as active folder"_s) +
                                         u"\r\nMatching packages folder not found"_s,
                                     PromptIcon::Warning, Ok);
    }
    writeBack(workbench_, ini);
    recentFolders_.add(native(activeFolder_));
    refreshRecentMenu();
    reloadPackagesMenu();
}

void FolderController::usePortableFolder(bool config) {
    Prompts& prompts = workbench_.prompts();
    // A failed check changes nothing: the ticks go back to how they were before the click ticked
    // the chosen item.
    const auto portable = workspace::runningEspanso();
    if (!portable) {
        checkFolderKind(checkedKind_);
        prompts.error(u"Portable check error"_s,
                      u"Portable Espanso is not running\r\nCannot check for portable folder"_s);
        return;
    }
    // A running portable Espanso whose default folder is missing counts as a failed check, and the
    // old ticks are restored.
    if (!QFileInfo(portable->defaultFolder()).isDir()) {
        checkFolderKind(checkedKind_);
        prompts.error(u"Portable check error"_s, u"Unable to find the portable folder .espanso\r\n"
                                                 u"Please start portable Espanso and try again"_s);
        return;
    }
    checkFolderKind(QString());
    setActiveFolder(config ? portable->configFolder() : portable->defaultFolder());
    settings::IniFile ini = settings::IniFile::openOrDefaults(workbench_.settingsFilePath());
    if (QFileInfo(portable->packagesFolder()).isDir()) {
        if (QFileInfo(locations_.installPackagesFolder()).isDir())
            prompts.message(u"Duplicate packages folder"_s,
                            u"Packages menu set to portable folder .espanso/match/packages\r\n"
                            u"NB Another packages folder exists in the default install location\r\n"
                            u"Packages installed with this configuration may not be portable"_s,
                            PromptIcon::Warning, Ok);
        // PortableFolder is set to true only when the portable packages folder exists; in the
        // other branch the stored value is left as it is.
        ini.writeBool(settings::Keys::PortableFolder, true);
        setPackagesFolder(portable->packagesFolder(), ini);
        checkFolderKind(config ? u"miPortCfg"_s : u"miPortDef"_s);
    } else {
        clearPackagesFolder(ini);
        prompts.message(
            u"Subfolder not found"_s,
            u"Portable Espanso folder set active\r\nMatching packages folder not found"_s,
            PromptIcon::Warning, Ok);
    }
    writeBack(workbench_, ini);
    recentFolders_.add(native(activeFolder_));
    refreshRecentMenu();
    reloadPackagesMenu();
}

void FolderController::useAnyFolder() {
    // The chooser starts at the user's desktop.
    const auto chosen = workbench_.prompts().folderName(
        u"Select folder to use as active folder"_s,
        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    // On cancel, activeFolder_ stays as it is and still goes through anyFolderFrom2. An unwritable
    // choice returns with nothing changed.
    if (chosen) {
        if (!workspace::IsFolderWritable(*chosen)) {
            workbench_.prompts().error(u"Folder not writeable"_s,
                                       u"Selected folder is not writeable\r\n"
                                       u"Please select a different folder"_s);
            return;
        }
        activeFolder_ = workspace::normalFolder(*chosen);
    }
    anyFolderFrom2();
}

// Shared tail of useAnyFolder and openRecentFolder, which have already set activeFolder_. It takes
// the packages folder from the install location and marks the folder as not portable, then
// refills, watches, records and emits.
void FolderController::anyFolderFrom2() {
    settings::IniFile ini = settings::IniFile::openOrDefaults(workbench_.settingsFilePath());
    ini.writeText(settings::Keys::ActiveFolder, native(activeFolder_));
    workbench_.setStatusText(0, u"Active folder = "_s + native(activeFolder_));
    ini.writeBool(settings::Keys::PortableFolder, false);
    const QString packages = locations_.installPackagesFolder();
    if (QFileInfo(packages).isDir()) {
        setPackagesFolder(packages, ini);
        checkFolderKind(QString());
    } else {
        clearPackagesFolder(ini);
    }
    writeBack(workbench_, ini);
    refreshFileList();
    startWatch();
    recentFolders_.add(native(activeFolder_));
    refreshRecentMenu();
    reloadPackagesMenu();
    emit activeFolderChanged(activeFolder_);
}

// number is 1-based, matching the miMRUFlr ids; numbers outside 1 to the entry count are ignored.
void FolderController::openRecentFolder(int number) {
    const QStringList& entries = recentFolders_.entries();
    if (number < 1 || number > entries.size())
        return;
    const QString folder = entries[number - 1];
    // A folder that is gone is dropped from the list. An unwritable folder is reported but stays
    // in the list.
    if (!QFileInfo(folder).isDir()) {
        recentFolders_.remove(folder);
        refreshRecentMenu();
        workbench_.prompts().error(u"Recent folder not found"_s,
                                   u"Folder not found at saved location\r\n"
                                   u"Folder has been moved or deleted\r\n"
                                   u"Folder removed from MRU folders list"_s);
        return;
    }
    if (!workspace::IsFolderWritable(folder)) {
        workbench_.prompts().error(u"Folder not writeable"_s,
                                   u"Selected folder is not writeable\r\n"
                                   u"Please select a different folder"_s);
        return;
    }
    activeFolder_ = workspace::normalFolder(folder);
    anyFolderFrom2();
}

void FolderController::selectPackagesRoot() {
    QString start;
    // The chooser starts in the install packages folder when the install default folder exists,
    // else at the stored PkgFolder.
    if (QFileInfo(locations_.installDefaultFolder()).isDir())
        start = locations_.installPackagesFolder();
    else
        start = settings::IniFile::openOrDefaults(workbench_.settingsFilePath())
                    .readText(settings::Keys::PkgFolder);
    const auto chosen =
        workbench_.prompts().folderName(u"Select root folder for packages"_s, start);
    if (!chosen)
        return;
    if (!workspace::IsFolderWritable(*chosen)) {
        workbench_.prompts().error(u"Folder not writeable"_s,
                                   u"Selected folder is not writeable\r\n"
                                   u"Please select a different folder"_s);
        return;
    }
    settings::IniFile ini = settings::IniFile::openOrDefaults(workbench_.settingsFilePath());
    // A folder not named as isPackagesFolderName expects is refused, and the stored packages
    // folder is cleared rather than kept.
    if (!workspace::isPackagesFolderName(*chosen)) {
        workbench_.prompts().error(u"Folder selection error"_s,
                                   u"Selected folder is not named packages\r\n"
                                   u"Espanso expects package folders to be\r\n"
                                   u"located in root folder named packages"_s);
        clearPackagesFolder(ini);
    } else {
        setPackagesFolder(workspace::normalFolder(*chosen), ini);
    }
    writeBack(workbench_, ini);
    reloadPackagesMenu();
}

namespace {
// Folders become submenus, filled by recursion with topLevel null, so only the items added
// directly to the packages menu are collected. Each file item opens its own path; the connection
// uses the menu as context, and the lambda keeps a reference to the workbench.
void addPackageEntries(QMenu* menu, const std::vector<workspace::PackageEntry>& entries,
                       Workbench& workbench, QList<QAction*>* topLevel) {
    for (const workspace::PackageEntry& entry : entries) {
        QAction* made = nullptr;
        if (entry.isFolder) {
            QMenu* sub = menu->addMenu(menuText(entry.name));
            addPackageEntries(sub, entry.children, workbench, nullptr);
            made = sub->menuAction();
        } else {
            made = menu->addAction(menuText(entry.name));
            QObject::connect(made, &QAction::triggered, menu, [&workbench, path = entry.path] {
                workbench.documents().openFile(path);
            });
        }
        if (topLevel != nullptr)
            topLevel->append(made);
    }
}
} // namespace

void FolderController::reloadPackagesMenu() {
    if (pkgMenu_ == nullptr)
        return;
    // Removes only the items listed in pkgListing_, so the menu's fixed commands stay. A submenu
    // is deleted as a whole, taking its own actions, which were created as its children, with it.
    for (QAction* item : std::as_const(pkgListing_)) {
        pkgMenu_->removeAction(item);
        if (QMenu* sub = item->menu())
            sub->deleteLater();
        else
            item->deleteLater();
    }
    pkgListing_.clear();
    // A missing or empty packages folder leaves only the fixed commands.
    if (packagesFolder_.isEmpty() || !QFileInfo(packagesFolder_).isDir())
        return;
    addPackageEntries(pkgMenu_, workspace::listPackagesTree(packagesFolder_), workbench_,
                      &pkgListing_);
}

void FolderController::rebuildFavoritesMenu() {
    if (favMenu_ == nullptr)
        return;
    // Favorite items and their separator are found by object name, so other items of the menu are
    // left untouched.
    for (QAction* item : favMenu_->actions())
        if (item->objectName().startsWith(u"miFavItem"_s) || item->objectName() == u"miFavSep"_s) {
            favMenu_->removeAction(item);
            item->deleteLater();
        }
    const QStringList& entries = favorites_.entries();
    // The separator is added only when there is at least one favorite.
    if (!entries.isEmpty())
        favMenu_->addSeparator()->setObjectName(u"miFavSep"_s);
    for (int i = 0; i < entries.size(); ++i) {
        QAction* item = favMenu_->addAction(menuText(native(entries[i])));
        item->setObjectName(u"miFavItem%1"_s.arg(i));
        // The index is bound when the menu is built, so the menu is rebuilt after every change to
        // the list; chooseFavorite still checks the range.
        connect(item, &QAction::triggered, this, [this, i] { chooseFavorite(i); });
    }
}

void FolderController::chooseFavorite(int index) {
    const QStringList& entries = favorites_.entries();
    if (index < 0 || index >= entries.size())
        return;
    const QString path = entries[index];
    const QFileInfo info(path);
    // A file is opened in a tab. A folder becomes the active folder and a recent entry. A path
    // that is neither is removed from the favorites with removeLast.
    if (info.isFile()) {
        workbench_.documents().openFile(path);
    } else if (info.isDir()) {
        setActiveFolder(path);
        recentFolders_.add(native(activeFolder_));
        refreshRecentMenu();
    } else {
        favorites_.removeLast(path);
        rebuildFavoritesMenu();
        workbench_.prompts().error(u"Favorite not found"_s,
                                   u"Favorite not found at saved location\r\n"
                                   u"Item removed from Favorites list"_s);
    }
}

void FolderController::organizeFavorites() {
    FavoritesDialog dialog(workbench_.prompts(), favorites_.entries(), activeFolder_, window_);
    // Cancelling keeps the old list. On accept, the new list is stored and written to disk at
    // once.
    if (dialog.exec() != QDialog::Accepted)
        return;
    favorites_.setEntries(dialog.entries());
    rebuildFavoritesMenu();
    settings::IniFile ini = settings::IniFile::openOrDefaults(workbench_.settingsFilePath());
    favorites_.store(ini);
    writeBack(workbench_, ini);
}

void FolderController::onNotify(const QString& folder, workspace::WatchAction action,
                                const QString& name) {
    // A non-removal event for a path that no longer exists is dropped, for example a file created
    // and deleted before the notification is handled.
    const QString path = QDir(folder).filePath(name);
    if (action != workspace::WatchAction::Removed && !QFileInfo::exists(path))
        return;
    const bool inActiveFolder = folder == activeFolder_;
    if (inActiveFolder)
        queueRefresh();
    // The prompts below run nested event loops; notifications arriving meanwhile only queue
    // refreshes. The scope guard resets the flag on every exit path.
    if (notificationFired_)
        return;
    notificationFired_ = true;
    const auto clear = qScopeGuard([this] { notificationFired_ = false; });
    DocumentTabs& documents = workbench_.documents();
    Prompts& prompts = workbench_.prompts();
    if (action == workspace::WatchAction::Modified) {
        EditorView* active = documents.active();
        const QDateTime created =
            inActiveFolder ? watch_->createdAt(name) : outsideWatch_.createdAt(folder, name);
        // A file counts as old when its creation time is unknown or more than 9 seconds back. A
        // file created at 12:00:00 and modified at 12:00:05 is not old, so it is held in
        // modifiedFiles_ instead of being asked about now.
        const bool old = !created.isValid() || created.secsTo(clock_()) > 9;
        if (active != nullptr && active->fileName() == path && old) {
            if (documents.askReload(active, u"File modified"_s,
                                    u"An open file has been modified:\r\n"_s + name + u"\r\n"_s)) {
                if (const auto loaded = documents.reload(active); !loaded)
                    prompts.error(u"Reload Error"_s, u"Failed to reload file: "_s + loaded.error());
            }
        } else if (!modifiedFiles_.contains(path)) {
            bool open = false;
            for (int i = 0; i < documents.count() && !open; ++i)
                open = documents.frame(i)->fileName() == path;
            // Only files open in a tab are asked about later.
            if (open)
                modifiedFiles_.append(path);
        }
    } else if (action == workspace::WatchAction::Removed) {
        // Warns once for the first tab holding the deleted file, using isTheFile rather than a
        // plain name comparison.
        for (int i = 0; i < documents.count(); ++i)
            if (documents.frame(i)->isTheFile(path)) {
                prompts.message(u"File deleted"_s,
                                u"An open file has been deleted externally:\r\n"_s + name +
                                    u"\r\n"_s + u"To keep any changes save to a new file"_s,
                                PromptIcon::Warning, Ok);
                break;
            }
    }
}

void FolderController::onDocumentActivated(EditorView* document) {
    if (document == nullptr || !modifiedFiles_.contains(document->fileName()))
        return;
    const QString path = document->fileName();
    // The path is removed before asking, so activating the tab again while the dialog is open does
    // not ask a second time.
    modifiedFiles_.removeAll(path);
    DocumentTabs& documents = workbench_.documents();
    if (documents.askReload(document, u"File modified"_s,
                            u"An open file has been modified:\r\n"_s + QFileInfo(path).fileName() +
                                u"\r\n"_s)) {
        if (const auto loaded = documents.reload(document); !loaded)
            workbench_.prompts().error(u"Reload Error"_s,
                                       u"Failed to reload file: "_s + loaded.error());
    }
}

void FolderController::onWatchError(int code, const QString& message) {
    // The prompt opens from this object's event loop after the watcher's callback has returned,
    // not inside the callback.
    QTimer::singleShot(0, this, [this, code, message] {
        workbench_.prompts().error(
            u"Error"_s, u"Error with code %1 and description:\r\n%2"_s.arg(code).arg(message));
    });
}

} // namespace mw::gui
