#pragma once

#include <QObject>
#include <functional>

class QToolBar;

namespace mw::gui {

class Workbench;

// Themes, zoom, word wrap and toolbar looks: the View menu's commands, each taking effect on
// every open editor at once and remembered in the settings file.
class AppearanceController : public QObject {
    Q_OBJECT
public:
    AppearanceController(Workbench& workbench, QList<QToolBar*> toolbars, QObject* parent);

    void registerCommands();
    // Replaces the question put to the desktop when no theme was ever chosen (tests).
    void setDesktopPreference(std::function<bool()> prefersDark) {
        desktopPrefersDark_ = std::move(prefersDark);
    }
    // Start-up: the stored theme, wrap state and toolbar looks; the zoom when it is kept.
    void loadFromSettings();

    void applyTheme(int index);
    int themeIndex() const { return theme_; }
    bool isDark() const { return dark_; }
    // Sets the dark-theme flag alone, without recolouring (around a print preview).
    void setDarkFlag(bool dark) { dark_ = dark; }
    void applyZoom(int index);
    int zoomIndex() const { return zoom_; }
    int zoomPercent() const;
    // 0 no wrap, 1 at the right margin, 2 at the window edge.
    void applyWrap(int variant);
    void applyToolbarLooks(bool captions, bool standardIcons, bool store);

Q_SIGNALS:
    void themeChanged(bool dark);

private:
    Workbench& workbench_;
    QList<QToolBar*> toolbars_;
    int theme_ = 0;
    bool dark_ = false;
    int zoom_ = 2;
    bool captions_ = true;
    bool standardIcons_ = true;
    std::function<bool()> desktopPrefersDark_;
};

} // namespace mw::gui
