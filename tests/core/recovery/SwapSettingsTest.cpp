/*
 * Checks how readSwapTiming turns the settings file into swap timing. A missing or non-numeric
 * SwapSeconds gives a 2000 ms pause, and SwapCopies=0 turns copies off. The pause is held between
 * one and thirty seconds, so 0 gives 1000 and 3600 gives 30000.
 */
#include "core/recovery/SwapSettings.h"
#include "core/settings/IniFile.h"

#include <gtest/gtest.h>

using namespace mw::recovery;
using mw::settings::IniFile;

TEST(SwapSettings, TimingFromTheSettingsFile) {
    const struct {
        const char* ini;
        bool enabled;
        int pauseMs;
    } cases[] = {
        {"", true, 2000},
        {"[ComponentProps]\nSwapCopies=0\n", false, 2000},
        {"[ComponentProps]\nSwapSeconds=5\n", true, 5000},
        {"[ComponentProps]\nSwapSeconds=0\n", true, 1000},
        {"[ComponentProps]\nSwapSeconds=3600\n", true, 30000},
        {"[ComponentProps]\nSwapSeconds=soon\n", true, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ini);
        const SwapTiming timing = readSwapTiming(IniFile::fromBytes(c.ini));
        EXPECT_EQ(timing.enabled, c.enabled);
        EXPECT_EQ(timing.pauseMs, c.pauseMs);
        // longestMs stays at 30000 whatever the file holds.
        EXPECT_EQ(timing.longestMs, 30000);
    }
}
