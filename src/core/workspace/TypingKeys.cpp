/*
 * Decides per keyboard convention whether a key with modifiers may type text, and steps a zoom
 * index within kZoomPercents.
 */
#include "core/workspace/TypingKeys.h"

#include "core/workspace/EditorChoices.h"

#include <algorithm>
#include <iterator>

namespace mw::workspace {

KeyboardConvention platformKeyboardConvention() {
#if defined(Q_OS_WIN)
    return KeyboardConvention::Windows;
#elif defined(Q_OS_MACOS)
    return KeyboardConvention::Mac;
#else
    return KeyboardConvention::Other;
#endif
}

bool keyTypesText(Qt::KeyboardModifiers modifiers, KeyboardConvention convention) {
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    const bool meta = modifiers.testFlag(Qt::MetaModifier);
    switch (convention) {
    case KeyboardConvention::Windows:
        // Ctrl and Alt together mean AltGr and type text; either one alone makes a command key.
        // Meta always blocks typing.
        return !meta && ctrl == alt;
    case KeyboardConvention::Mac:
        // Option (Alt) may compose characters, so only Command and Control block typing.
        return !ctrl && !meta;
    case KeyboardConvention::Other:
        break;
    }
    return !ctrl && !alt && !meta;
}

int steppedZoomIndex(int index, ZoomStep step) {
    const int last = static_cast<int>(std::size(kZoomPercents)) - 1;
    // Clamped at both ends: stepping in from the last entry stays on it, and an index out of range
    // is pulled back in, so -5 stepped in gives 0.
    return std::clamp(index + (step == ZoomStep::In ? 1 : -1), 0, last);
}

} // namespace mw::workspace
