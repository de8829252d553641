#pragma once

#include <QVariant>
#include <optional>

namespace mw::platform {

enum class ColorScheme { NoPreference, Dark, Light };

// The value of the freedesktop setting org.freedesktop.appearance color-scheme as the settings
// portal answers it (a uint, possibly wrapped in variants): 1 dark, 2 light, anything else none.
ColorScheme colorSchemeFromPortalValue(const QVariant& value);

// Asks the desktop's settings portal over the session bus, waiting at most `timeoutMs` so a
// desktop without the portal never slows the start; nothing when it could not be asked.
std::optional<ColorScheme> desktopColorScheme(int timeoutMs = 300);

} // namespace mw::platform
