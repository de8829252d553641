#include "core/platform/SpecialFolders.h"

#include <QStandardPaths>

namespace mw::platform {

QString GetSpecialFolder(SpecialFolder id) {
    QStandardPaths::StandardLocation location = QStandardPaths::GenericConfigLocation;
    switch (id) {
    case SpecialFolder::RoamingAppData:
#ifdef Q_OS_MACOS
        location = QStandardPaths::GenericDataLocation; // ~/Library/Application Support
#else
        location = QStandardPaths::GenericConfigLocation;
#endif
        break;
    case SpecialFolder::LocalAppData:
        location = QStandardPaths::GenericCacheLocation;
        break;
    }
    QString path = QStandardPaths::writableLocation(location);
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace mw::platform
