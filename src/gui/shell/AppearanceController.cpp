/*
 * Applies and stores the application's look: theme, editor zoom, line wrapping, toolbar captions
 * and icon size. `registerCommands` adds one command per choice, each calling an apply method;
 * `loadFromSettings` reads the settings file at start, applies the theme and toolbar looks and
 * checks the matching commands. `applyTheme`, `applyWrap` and `applyToolbarLooks` with `store` set
 * write their choice back to the settings file at once and report a failed write; `applyZoom` only
 * changes the open documents. The chosen theme's dark flag goes to the documents and out through
 * `themeChanged`.
 */
#include "gui/shell/AppearanceController.h"

#include "core/platform/DesktopPreference.h"

#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"
#include "core/workspace/Appearance.h"
#include "core/workspace/EditorChoices.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

#include <QAction>
#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QToolBar>
#include <QToolButton>

namespace mw::gui {

namespace {

// Reads a 0xRRGGBB value; the top byte is ignored, e.g. 0x2B2B2B gives (43, 43, 43).
QColor rgb(std::uint32_t value) {
    return QColor(static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>(value & 0xFF));
}

// Halfway from `from` to `to`, channel by channel.
QColor midway(const QColor& from, const QColor& to) {
    // Integer halves round down, e.g. black text on a white window gives (127, 127, 127).
    return QColor((from.red() + to.red()) / 2, (from.green() + to.green()) / 2,
                  (from.blue() + to.blue()) / 2);
}

// Builds the palette of a non-native theme from its window, base, text and highlight colours and
// its dark flag.
QPalette paletteFor(const workspace::ThemeEntry& theme) {
    QPalette palette;
    const QColor window = rgb(theme.window);
    const QColor base = rgb(theme.base);
    const QColor text = rgb(theme.text);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    // Dark themes lift alternate rows by 15% and buttons by 25% over the window colour; light
    // themes reuse the window colour.
    palette.setColor(QPalette::AlternateBase, theme.dark ? window.lighter(115) : window);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, theme.dark ? window.lighter(125) : window);
    palette.setColor(QPalette::ButtonText, text);
    // Light themes use a pale yellow tooltip; dark ones the base colour.
    palette.setColor(QPalette::ToolTipBase, theme.dark ? base : QColor(0xFF, 0xFF, 0xE0));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Highlight, rgb(theme.highlight));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, theme.dark ? text.darker(160) : text.lighter(250));
    palette.setColor(QPalette::Link, theme.dark ? QColor(0x87, 0xCE, 0xEB) : QColor(Qt::blue));
    palette.setColor(QPalette::Light, theme.dark ? window.lighter(150) : Qt::white);
    // Disabled captions sit halfway to the background, so they read as disabled on light
    // themes too (a darker or lighter shade of near-black text stays near-black).
    const QColor disabled = midway(text, window);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabled);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    return palette;
}

} // namespace

AppearanceController::AppearanceController(Workbench& workbench, QList<QToolBar*> toolbars,
                                           QObject* parent)
    : QObject(parent), workbench_(workbench), toolbars_(std::move(toolbars)) {}

void AppearanceController::registerCommands() {
    CommandRegistry& commands = workbench_.commands();
    const auto& themes = workspace::themeEntries();
    // One command per theme, `iTheme0` upwards, captioned from the theme table; the trailing
    // string names the kind of choice, here "theme".
    for (int i = 0; i < workspace::kThemeCount; ++i)
        commands.add({QStringLiteral("iTheme%1").arg(i),
                      QString::fromUtf8(themes[static_cast<std::size_t>(i)].caption),
                      [this, i] { applyTheme(i); },
                      {},
                      {},
                      {},
                      true,
                      QStringLiteral("theme")});
    // Eight zoom steps, indices 0 to 7 into `kZoomPercents`; the same range bounds `applyZoom` and
    // the value read in `loadFromSettings`.
    for (int i = 0; i < 8; ++i)
        commands.add({QStringLiteral("iZoom%1").arg(i),
                      QStringLiteral("%1%").arg(workspace::kZoomPercents[i]),
                      [this, i] { applyZoom(i); },
                      {},
                      {},
                      {},
                      true,
                      QStringLiteral("zoom")});
    // Wrap variants: 0 no wrap, 1 at the right margin, 2 at the window edge.
    commands.add({QStringLiteral("iWrapNo"),
                  QStringLiteral("Do not wrap lines"),
                  [this] { applyWrap(0); },
                  {},
                  {},
                  {},
                  true,
                  QStringLiteral("wrap")});
    commands.add({QStringLiteral("iWrapRt"),
                  QStringLiteral("Wrap at right margin"),
                  [this] { applyWrap(1); },
                  {},
                  {},
                  {},
                  true,
                  QStringLiteral("wrap")});
    commands.add({QStringLiteral("iWrapWin"),
                  QStringLiteral("Wrap at window edge"),
                  [this] { applyWrap(2); },
                  {},
                  {},
                  {},
                  true,
                  QStringLiteral("wrap")});
    // Caption commands keep the current icon size and icon commands keep the current captions; all
    // four store the result.
    commands.add({QStringLiteral("iHide"),
                  QStringLiteral("Hide captions"),
                  [this] { applyToolbarLooks(false, standardIcons_, true); },
                  {},
                  {},
                  {},
                  true,
                  QStringLiteral("captions")});
    commands.add({QStringLiteral("iShow"),
                  QStringLiteral("Show captions"),
                  [this] { applyToolbarLooks(true, standardIcons_, true); },
                  {},
                  {},
                  {},
                  true,
                  QStringLiteral("captions")});
    commands.add({QStringLiteral("iSml"),
                  QStringLiteral("Small icons"),
                  [this] { applyToolbarLooks(captions_, false, true); },
                  {},
                  {},
                  {},
                  true,
                  QStringLiteral("icons")});
    commands.add({QStringLiteral("iStd"),
                  QStringLiteral("Standard icons"),
                  [this] { applyToolbarLooks(captions_, true, true); },
                  {},
                  {},
                  {},
                  true,
                  QStringLiteral("icons")});
}

namespace {

// The desktop's own scheme decides when it reports light or dark; otherwise a window colour with
// lightness under 128 counts as dark, e.g. 43 for #2B2B2B.
bool desktopPrefersDark() {
    if (const auto scheme = platform::desktopColorScheme();
        scheme && *scheme != platform::ColorScheme::NoPreference)
        return *scheme == platform::ColorScheme::Dark;
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

} // namespace

void AppearanceController::loadFromSettings() {
    const settings::IniFile ini = settings::IniFile::openOrDefaults(workbench_.settingsFilePath());
    // The stored zoom is used only when `SaveZoom` is set; a value outside 0–7 falls back to the
    // default.
    zoom_ = ini.readBool(settings::Keys::SaveZoom) ? ini.readInt(settings::Keys::ZoomLevel)
                                                   : workspace::kDefaultZoomIndex;
    if (zoom_ < 0 || zoom_ > 7)
        zoom_ = workspace::kDefaultZoomIndex;
    // Only the command is checked here; the documents are not zoomed by this step.
    if (QAction* item = workbench_.commands().action(QStringLiteral("iZoom%1").arg(zoom_)))
        item->setChecked(true);
    // Until the user picks a theme, the look follows the desktop's light or dark preference.
    if (ini.hasKey(settings::Keys::AppTheme.key))
        applyTheme(workspace::validThemeIndex(ini.readInt(settings::Keys::AppTheme)));
    else
        applyTheme((desktopPrefersDark_ ? desktopPrefersDark_() : desktopPrefersDark())
                       ? workspace::kDefaultDarkTheme
                       : workspace::kDefaultLightTheme);
    const bool wrap = ini.readBool(settings::Keys::WordWrapLines);
    const bool atWindow = ini.readBool(settings::Keys::WrapToWindow);
    // `WrapToWindow` counts only when `WordWrapLines` is set, matching `applyWrap`, which writes
    // it only for variants 1 and 2.
    const QString wrapId = !wrap      ? QStringLiteral("iWrapNo")
                           : atWindow ? QStringLiteral("iWrapWin")
                                      : QStringLiteral("iWrapRt");
    if (QAction* item = workbench_.commands().action(wrapId))
        item->setChecked(true);
    // `store` is false, so loading does not write the toolbar looks back.
    applyToolbarLooks(ini.readBool(settings::Keys::TBCaptions),
                      ini.readBool(settings::Keys::TBStdIcons), false);
}

void AppearanceController::applyTheme(int index) {
    // Normalised first, so an index outside the table never reaches the lookup or the command id.
    theme_ = workspace::validThemeIndex(index);
    const auto& entry = workspace::themeEntries()[static_cast<std::size_t>(theme_)];
    if (QAction* item = workbench_.commands().action(QStringLiteral("iTheme%1").arg(theme_)))
        item->setChecked(true);
    // The native theme rebuilds the current style by name with its standard palette; every other
    // theme uses Fusion with the palette built from its entry.
    if (theme_ == workspace::kNativeTheme) {
        QApplication::setStyle(QStyleFactory::create(QApplication::style()->name()));
        QApplication::setPalette(QApplication::style()->standardPalette());
    } else {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(paletteFor(entry));
    }
    // A failed write is reported, but the theme still applies to the documents and listeners
    // below.
    settings::IniFile ini = settings::IniFile::openOrDefaults(workbench_.settingsFilePath());
    ini.writeInt(settings::Keys::AppTheme, theme_);
    if (const auto written = ini.writeBack(); !written)
        workbench_.prompts().error(QStringLiteral("Settings"), written.error());
    dark_ = entry.dark;
    workbench_.documents().applyTheme(dark_);
    Q_EMIT themeChanged(dark_);
}

int AppearanceController::zoomPercent() const {
    // Valid only for `zoom_` in 0–7, which `applyZoom` and `loadFromSettings` ensure.
    return workspace::kZoomPercents[zoom_];
}

void AppearanceController::applyZoom(int index) {
    // Out-of-range indices are clamped, e.g. 9 becomes 7 and -1 becomes 0.
    zoom_ = std::clamp(index, 0, 7);
    if (QAction* item = workbench_.commands().action(QStringLiteral("iZoom%1").arg(zoom_)))
        item->setChecked(true);
    workbench_.documents().applyZoom(zoomPercent());
}

void AppearanceController::applyWrap(int variant) {
    static const char* const ids[] = {"iWrapNo", "iWrapRt", "iWrapWin"};
    // Clamped the same way, e.g. 5 becomes 2.
    variant = std::clamp(variant, 0, 2);
    if (QAction* item = workbench_.commands().action(QString::fromLatin1(ids[variant])))
        item->setChecked(true);
    workbench_.documents().applyWrap(variant != 0, variant == 2);
    settings::IniFile ini = settings::IniFile::openOrDefaults(workbench_.settingsFilePath());
    ini.writeBool(settings::Keys::WordWrapLines, variant != 0);
    // Turning wrapping off leaves `WrapToWindow` as it was, e.g. going from window edge to no wrap
    // keeps it set.
    if (variant != 0)
        ini.writeBool(settings::Keys::WrapToWindow, variant == 2);
    if (const auto written = ini.writeBack(); !written)
        workbench_.prompts().error(QStringLiteral("Settings"), written.error());
}

void AppearanceController::applyToolbarLooks(bool captions, bool standardIcons, bool store) {
    captions_ = captions;
    standardIcons_ = standardIcons;
    // The check marks of both kinds follow the chosen pair, whichever command called.
    workbench_.commands()
        .action(captions ? QStringLiteral("iShow") : QStringLiteral("iHide"))
        ->setChecked(true);
    workbench_.commands()
        .action(standardIcons ? QStringLiteral("iStd") : QStringLiteral("iSml"))
        ->setChecked(true);
    // Icons are 24 pixels when standard and 16 when small; the height comes from both choices
    // together.
    const int height = workspace::toolbarHeight(captions, standardIcons);
    const int icon = standardIcons ? 24 : 16;
    const Qt::ToolButtonStyle style =
        captions ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly;
    for (QToolBar* bar : std::as_const(toolbars_)) {
        bar->setToolButtonStyle(style);
        bar->setIconSize(QSize(icon, icon));
        bar->setFixedHeight(height);
        // The drop-down buttons are widgets of their own and follow explicitly.
        for (QToolButton* button : bar->findChildren<QToolButton*>())
            button->setToolButtonStyle(style);
    }
    // Loading passes `store` false, so only user choices reach the settings file.
    if (!store)
        return;
    settings::IniFile ini = settings::IniFile::openOrDefaults(workbench_.settingsFilePath());
    ini.writeBool(settings::Keys::TBCaptions, captions);
    ini.writeBool(settings::Keys::TBStdIcons, standardIcons);
    if (const auto written = ini.writeBack(); !written)
        workbench_.prompts().error(QStringLiteral("Settings"), written.error());
}

} // namespace mw::gui
