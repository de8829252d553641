#pragma once

#include <Qt>

namespace mw::workspace {

// How a keyboard types characters that need more than Shift.
enum class KeyboardConvention {
    Windows, // AltGr arrives as Ctrl and Alt together
    Mac,     // Option (Qt's Alt) composes characters; Command is Qt's Ctrl, Control its Meta
    Other,   // AltGr arrives as a modifier of its own
};

KeyboardConvention platformKeyboardConvention();

// Whether a key pressed with `modifiers` may type its text into a document. Ctrl, Alt and Meta
// make a key a command key: its text (a digit, a punctuation mark) never goes into the text,
// whether or not a command takes the key. What a keyboard uses to type characters stays typing.
bool keyTypesText(Qt::KeyboardModifiers modifiers, KeyboardConvention convention);

// Zoom steps of the zoom menu's entries, from a key or the wheel.
enum class ZoomStep { In, Out };
// The entry after `index` in the direction of `step`, within the menu's entries.
int steppedZoomIndex(int index, ZoomStep step);

} // namespace mw::workspace
