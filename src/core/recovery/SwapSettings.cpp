/*
 * Reads whether swap copies are enabled and the typing pause from the settings file, clamping the
 * pause and leaving longestMs at its default.
 */
#include "core/recovery/SwapSettings.h"

#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"

#include <algorithm>

namespace mw::recovery {

SwapTiming readSwapTiming(const settings::IniFile& ini) {
    SwapTiming timing;
    timing.enabled = ini.readBool(settings::Keys::SwapCopies);
    // Seconds are clamped before converting to milliseconds: 0 becomes 1000 and 45 becomes 30000.
    timing.pauseMs = std::clamp(ini.readInt(settings::Keys::SwapSeconds), 1, 30) * 1000;
    return timing;
}

} // namespace mw::recovery
