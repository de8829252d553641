#pragma once

namespace mw::settings {
class IniFile;
}

namespace mw::recovery {

// When swap copies are written: about `pauseMs` after typing pauses, and at least every
// `longestMs` while typing goes on.
struct SwapTiming {
    bool enabled = true;
    int pauseMs = 2000;
    int longestMs = 30000;
};

// The timing from the settings file; a pause outside 1 to 30 seconds is brought into it.
SwapTiming readSwapTiming(const settings::IniFile& ini);

} // namespace mw::recovery
