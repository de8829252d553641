#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace mw::workspace {

// One entry of the theme menu: its caption, whether it is dark, and the colours of its look
// (0xRRGGBB): window background, text areas, text, selection.
struct ThemeEntry {
    const char* caption;
    bool dark;
    std::uint32_t window;
    std::uint32_t base;
    std::uint32_t text;
    std::uint32_t highlight;
};

inline constexpr int kThemeCount = 19;
// The last entry switches our own looks off and uses the platform's style.
inline constexpr int kNativeTheme = 18;
// The looks a first start takes from the desktop's light or dark preference.
inline constexpr int kDefaultLightTheme = 0; // Alter Metro
inline constexpr int kDefaultDarkTheme = 2;  // Fluent Night
// The theme with the light-blue editor background.
inline constexpr int kOffice2010BlueTheme = 12;
inline constexpr std::uint32_t kOffice2010BlueEditor = 0xEDF5FF;

const std::array<ThemeEntry, kThemeCount>& themeEntries();
// A stored index outside the menu gives the first theme.
int validThemeIndex(int index);

// Toolbar height, which is also every toolbar button's height.
int toolbarHeight(bool captionsShown, bool standardIcons);

} // namespace mw::workspace
