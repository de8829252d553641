#pragma once

class QMainWindow;

namespace mw::settings {
class IniFile;
}

namespace mw::gui {

// The main window's position, size and state in the settings file's window-state section;
// a restored window is fitted into the work area of the screen it lands on.
void restorePlacement(QMainWindow& window, const settings::IniFile& ini);
void storePlacement(const QMainWindow& window, settings::IniFile& ini);

} // namespace mw::gui
