#pragma once

namespace mw::gui {

class AppearanceController;
class Workbench;

// The zoom keys every editor user expects: Ctrl+= and Ctrl++ zoom in, Ctrl+- out, Ctrl+0 back
// to 100 %, and Ctrl with the wheel; all through the Zoom menu's commands.
void registerZoomKeys(Workbench& workbench, AppearanceController& appearance);

} // namespace mw::gui
