#pragma once

namespace mw::gui {

class Workbench;

// Registers the Convert menu's commands: the seven converters, "Current file to CSV", the
// conversion settings and the help page on conversion.
void registerConvertCommands(Workbench& workbench);

} // namespace mw::gui
