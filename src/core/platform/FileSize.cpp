/*
 * Reads a file's size from its attributes through QFileInfo; an empty or missing path gives -1.
 */
#include "core/platform/FileSize.h"

#include <QFileInfo>

namespace mw::platform {

qint64 GetFileSize(const QString& path) {
    if (path.isEmpty())
        return -1;
    const QFileInfo info(path);
    if (!info.exists())
        return -1;
    return info.size();
}

} // namespace mw::platform
