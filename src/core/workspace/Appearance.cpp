/*
 * Holds the fixed theme table and two small lookups: bringing a stored theme index back into the
 * table and picking the toolbar height from the caption and icon options.
 */
#include "core/workspace/Appearance.h"

namespace mw::workspace {

const std::array<ThemeEntry, kThemeCount>& themeEntries() {
    // Built once, on the first call. Stored indices and the header's constants, such as the native
    // entry at 18 and the defaults at 0 and 2, refer to positions here, so the order must not
    // change. The last entry's colours are all zero.
    static const std::array<ThemeEntry, kThemeCount> entries = {{
        {"Alter Metro", false, 0xF0F0F0, 0xFFFFFF, 0x1E1E1E, 0x2A7AD2},
        {"Blue Shadows", false, 0xDCE6F2, 0xF7FAFD, 0x1B2838, 0x3C6EB4},
        {"Fluent Night", true, 0x202020, 0x2B2B2B, 0xF0F0F0, 0x0078D4},
        {"Fluent White", false, 0xF3F3F3, 0xFFFFFF, 0x1A1A1A, 0x0067C0},
        {"FM", true, 0x2E3440, 0x3B4252, 0xECEFF4, 0x5E81AC},
        {"GPlus", false, 0xF5F5F5, 0xFFFFFF, 0x212121, 0xDD4B39},
        {"Graphite", true, 0x2F2F2F, 0x383838, 0xE6E6E6, 0x7A7A7A},
        {"Material Dark", true, 0x212121, 0x303030, 0xEEEEEE, 0x009688},
        {"Material Light", false, 0xFAFAFA, 0xFFFFFF, 0x212121, 0x009688},
        {"Metro DW", true, 0x1F1F1F, 0x2D2D30, 0xF1F1F1, 0x007ACC},
        {"Mica", true, 0x1C1C1C, 0x272727, 0xFFFFFF, 0x4CC2FF},
        {"Office 2007 Black", false, 0xD6D6D6, 0xFFFFFF, 0x000000, 0xFFBD69},
        {"Office 2010 Blue", false, 0xCFDDEE, 0xEDF5FF, 0x1E395B, 0xFFE38D},
        {"Office 2013 Blue", false, 0xFFFFFF, 0xFFFFFF, 0x444444, 0x2B579A},
        {"Steam2", true, 0x1B2838, 0x2A475E, 0xC7D5E0, 0x66C0F4},
        {"TV-B", true, 0x101820, 0x1A2530, 0xD8E0E8, 0xD4A017},
        {"Windows 10", false, 0xF0F0F0, 0xFFFFFF, 0x000000, 0x0078D7},
        {"Windows 10 Dark", true, 0x2B2B2B, 0x1E1E1E, 0xFFFFFF, 0x0078D7},
        {"Native - no theme", false, 0, 0, 0, 0},
    }};
    return entries;
}

int validThemeIndex(int index) {
    // Any index outside 0 to 18, such as -1 or 19, falls back to 0.
    return index >= 0 && index < kThemeCount ? index : 0;
}

int toolbarHeight(bool captionsShown, bool standardIcons) {
    // Captions add 8 pixels and standard icons add 8 more, giving 28, 36 or 44.
    if (captionsShown)
        return standardIcons ? 44 : 36;
    return standardIcons ? 36 : 28;
}

} // namespace mw::workspace
