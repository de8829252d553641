#pragma once

#include <QDateTime>
#include <functional>

namespace mw::gui {

class Workbench;

// "Backup active folder" and "Copy list of files in active folder" of the Tools menu. `clock`
// gives the current local time (tests fix it).
void registerBackupCommands(Workbench& workbench, std::function<QDateTime()> clock = {});

} // namespace mw::gui
