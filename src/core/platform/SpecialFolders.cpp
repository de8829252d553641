#include "core/platform/SpecialFolders.h"

#include <QDir>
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
    case SpecialFolder::State: {
#ifdef Q_OS_MACOS
        location = QStandardPaths::GenericDataLocation;
        break;
#else
        // Qt 6.4 has no state location; the XDG rule: an absolute $XDG_STATE_HOME, else
        // ~/.local/state.
        const QString state = qEnvironmentVariable("XDG_STATE_HOME");
        if (QDir::isAbsolutePath(state))
            return QDir::cleanPath(state);
        return QDir::homePath() + QStringLiteral("/.local/state");
#endif
    }
    }
    QString path = QStandardPaths::writableLocation(location);
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace mw::platform
