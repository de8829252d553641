/*
 * Checks two helpers for keyboard handling. keyTypesText tells, for a set of modifiers under the
 * Windows, Mac or other convention, whether a key press should type text. steppedZoomIndex moves
 * one step through the zoom menu and stops at both ends.
 */
#include "core/workspace/TypingKeys.h"

#include <gtest/gtest.h>

namespace mw::workspace {
namespace {

TEST(TypingKeys, CommandModifiersTypeNothingButWhatAKeyboardTypesWith) {
    using K = KeyboardConvention;
    // What keyTypesText is expected to return for one set of modifiers under each of the three
    // conventions.
    struct Case {
        Qt::KeyboardModifiers modifiers;
        bool windows;
        bool mac;
        bool other;
    };
    const Case cases[] = {
        {Qt::NoModifier, true, true, true},
        {Qt::ShiftModifier, true, true, true},
        {Qt::KeypadModifier, true, true, true},
        {Qt::ControlModifier, false, false, false},
        {Qt::ControlModifier | Qt::ShiftModifier, false, false, false},
        {Qt::AltModifier, false, true, false},                       // Option types on a Mac
        {Qt::ControlModifier | Qt::AltModifier, true, false, false}, // AltGr on Windows
        {Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, true, false, false},
        {Qt::MetaModifier, false, false, false},
        {Qt::GroupSwitchModifier, true, true, true}, // AltGr elsewhere
    };
    for (const Case& c : cases) {
        // On failure the modifiers are printed as their integer value, to show which case failed.
        EXPECT_EQ(keyTypesText(c.modifiers, K::Windows), c.windows) << c.modifiers.toInt();
        EXPECT_EQ(keyTypesText(c.modifiers, K::Mac), c.mac) << c.modifiers.toInt();
        EXPECT_EQ(keyTypesText(c.modifiers, K::Other), c.other) << c.modifiers.toInt();
    }
}

TEST(TypingKeys, ZoomStepsStayWithinTheMenu) {
    EXPECT_EQ(steppedZoomIndex(2, ZoomStep::In), 3);
    EXPECT_EQ(steppedZoomIndex(2, ZoomStep::Out), 1);
    // Zooming out from index 0 and zooming in from index 7 both leave the index where it is; these
    // are the two ends of the menu.
    EXPECT_EQ(steppedZoomIndex(0, ZoomStep::Out), 0);
    EXPECT_EQ(steppedZoomIndex(7, ZoomStep::In), 7);
}

} // namespace
} // namespace mw::workspace
