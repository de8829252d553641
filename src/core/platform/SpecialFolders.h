#pragma once

#include <QString>

namespace mw::platform {

enum class SpecialFolder {
    // Per-user configuration: $XDG_CONFIG_HOME, by default ~/.config. Espanso's "match" and
    // "config" folders live in its "espanso" folder.
    RoamingAppData,
    // Per-user cache and runtime data: $XDG_CACHE_HOME, by default ~/.cache. Espanso keeps its
    // log in its "espanso" folder.
    LocalAppData,
    // Per-user state that outlives a run but is no document (swap copies of unsaved edits):
    // $XDG_STATE_HOME, by default ~/.local/state; macOS ~/Library/Application Support.
    State,
};

// The folder's path without trailing separator, empty when it cannot be determined. The folder
// is not created.
QString GetSpecialFolder(SpecialFolder id);

} // namespace mw::platform
