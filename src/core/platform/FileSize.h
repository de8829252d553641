#pragma once

#include <QString>

namespace mw::platform {

// The size in bytes of the file at `path` (a symlink counts as its target), -1 when its
// attributes cannot be read. The file is not opened.
qint64 GetFileSize(const QString& path);

} // namespace mw::platform
