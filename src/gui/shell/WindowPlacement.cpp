/*
 * Saves the main window's normal geometry and its state to the settings file, and restores them so
 * the window fits the work area of the screen under its centre, or of the primary screen.
 */
#include "gui/shell/WindowPlacement.h"

#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

namespace mw::gui {

void restorePlacement(QMainWindow& window, const settings::IniFile& ini) {
    QRect rect(ini.readInt(settings::Keys::WindowLeft), ini.readInt(settings::Keys::WindowTop),
               ini.readInt(settings::Keys::WindowWidth), ini.readInt(settings::Keys::WindowHeight));
    // Sizes are raised to the window's minimum first, then cut down to the work area.
    rect.setWidth(std::max(rect.width(), window.minimumWidth()));
    rect.setHeight(std::max(rect.height(), window.minimumHeight()));
    const QScreen* screen = QGuiApplication::screenAt(rect.center());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        rect.setWidth(std::min(rect.width(), area.width()));
        rect.setHeight(std::min(rect.height(), area.height()));
        // As the width is at most the area's, the upper bound never falls below the lower. E.g.
        // area 0..1919 and width 1000 allow left 0 to 920, so a saved left of 1500 moves to 920.
        rect.moveLeft(std::clamp(rect.left(), area.left(), area.right() - rect.width() + 1));
        rect.moveTop(std::clamp(rect.top(), area.top(), area.bottom() - rect.height() + 1));
    }
    window.setGeometry(rect);
    // A window closed while minimised comes back normal.
    if (ini.readInt(settings::Keys::WindowStateValue) == 2)
        window.setWindowState(Qt::WindowMaximized);
}

void storePlacement(const QMainWindow& window, settings::IniFile& ini) {
    // normalGeometry is the unmaximised rectangle, so a maximised window still stores its normal
    // size.
    const QRect rect = window.normalGeometry();
    ini.writeInt(settings::Keys::WindowLeft, rect.left());
    ini.writeInt(settings::Keys::WindowTop, rect.top());
    ini.writeInt(settings::Keys::WindowWidth, rect.width());
    ini.writeInt(settings::Keys::WindowHeight, rect.height());
    // Stored values: 0 normal, 1 minimised, 2 maximised; restoring acts only on 2.
    const int state = window.isMaximized() ? 2 : window.isMinimized() ? 1 : 0;
    ini.writeInt(settings::Keys::WindowStateValue, state);
}

} // namespace mw::gui
