#include "ipc/SocketPath.h"

#include <QDir>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace mw::ipc {

QString instanceSocketPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return {};
    return QDir(folder).filePath(u"MatchwrightSingletonMutex"_s);
}

} // namespace mw::ipc
