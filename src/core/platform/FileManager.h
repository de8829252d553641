#pragma once

#include <QString>

namespace mw::platform {

// Asks the desktop's file manager to show `path` selected in its folder, through the
// org.freedesktop.FileManager1 D-Bus service; without that service the containing folder is
// opened with xdg-open instead. Returns whether a request was made successfully; false when
// `path` does not exist or neither way is available.
bool ShowInExplorer(const QString& path);

} // namespace mw::platform
