#pragma once

#include <QString>
#include <functional>

class QCheckBox;
class QLabel;
class QSpinBox;

namespace mw::settings {
class IniFile;
}

namespace mw::gui {

class Workbench;

// Small builders shared by the settings dialog's pages: every control gets its object name and
// an accessible name.

// A check box with its caption.
QCheckBox* settingsCheckBox(const char* name, const QString& caption);
// A spin box that changes only by its arrows (its text cannot be typed), with `hint`.
QSpinBox* settingsSpinBox(const char* name, int minimum, int maximum, const QString& hint,
                          const QString& accessibleName);
// A label showing `caption` as a link.
QLabel* settingsLink(const char* name, const QString& caption);

// Opens the settings file, applies `change` and writes it back at once; a failure is shown and
// gives false.
bool changeSettings(Workbench& workbench, const std::function<void(settings::IniFile&)>& change);

} // namespace mw::gui
