#pragma once

#include <QObject>

class QMenu;
class QMenuBar;

namespace mw::gui {

class Workbench;

// The "&Imports" menu (its links rebuilt each time it opens, "Browse imported matches" enabled
// only with links, "Help on imports") and the "&Packages" menu's "List matches in packages" and
// "Visit packages hub".
class ImportsPackagesMenus : public QObject {
    Q_OBJECT
public:
    explicit ImportsPackagesMenus(Workbench& workbench, QObject* parent = nullptr);

    void registerCommands();
    // Hooks the links submenu `smImp` to the opening of `mImp`.
    void attachMenus(QMenuBar* bar);
    // Rebuilds "Links from active folder" (what opening "&Imports" does).
    void rebuildLinks();
    void listPackageMatches();

private:
    void openLink(const QString& link);

    Workbench& workbench_;
    QMenu* links_ = nullptr;
};

} // namespace mw::gui
