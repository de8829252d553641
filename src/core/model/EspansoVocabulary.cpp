/*
 * Holds the Espanso vocabulary as constant tables in static storage and hands them out as spans,
 * so a returned span or row pointer stays valid for the whole program and no caller can change a
 * row. Each KeyInfo row pairs a key name with its value type, its role, the first release that
 * reads it, a hint and, for a few keys, the short list of texts allowed. Variable types point at
 * their own params tables, so checking a param takes two steps: findVariableType, then findKey on
 * its params. Name-only lists are checked with contains.
 */
#include "core/model/EspansoVocabulary.h"

#include <algorithm>

namespace mw::model::espanso {

namespace {

using enum ValueType;
using enum KeyRole;

// Allowed texts for uppercase_style. Rows reach such arrays through their values span; only four
// rows here set one, and the rest keep the empty default.
constexpr std::string_view kUppercaseStyles[] = {"uppercase", "capitalize", "capitalize_words"};
constexpr std::string_view kForceModes[] = {"clipboard", "keys"};
constexpr std::string_view kShells[] = {"bash", "cmd", "nu",   "powershell", "pwsh",
                                        "sh",   "wsl", "wsl2", "zsh"};
constexpr std::string_view kFormFieldTypes[] = {"text", "choice", "list"};

// Every top-level key is an Option, so filtering this table by role finds nothing that makes a
// match fire or gives it content.
constexpr KeyInfo kTopLevel[] = {
    {"matches", Variables, Option, "0.1.0", "the list of matches of this file"},
    {"global_vars", Variables, Option, "0.5.0",
     "variables every match of the loaded files can use"},
    {"imports", TextList, Option, "2.0.0", "further match files to load, relative to this one"},
};

// Row order is the order matchKeys promises for writing a match, so moving a row changes the
// layout of written matches. Three rows carry the Trigger role and five the Content role, so
// filtering by role yields the trigger keys and the content keys. For example,
// findKey(matchKeys(), "regex") gives the row with role Trigger and since "2.0.0".
constexpr KeyInfo kMatch[] = {
    {"trigger", Text, Trigger, "0.1.0", "the text that expands"},
    {"triggers", TextList, Trigger, "0.5.1", "several texts that expand the same way"},
    {"regex", Text, Trigger, "2.0.0", "a regular expression that expands when it matches"},
    {"label", Text, Option, "2.0.0", "the match's name in the search bar"},
    {"replace", Text, Content, "0.1.0", "the text the trigger expands to"},
    {"markdown", Text, Content, "0.7.3", "Markdown, pasted as rich text"},
    {"html", Text, Content, "0.7.3", "HTML, pasted as rich text"},
    {"form", Text, Content, "0.7.0", "a form layout; fields are written [[name]]"},
    {"form_fields", Mapping, Option, "0.7.0", "settings of the form's fields by name"},
    {"image_path", Text, Content, "0.4.0", "an image to paste; $CONFIG is Espanso's folder"},
    {"vars", Variables, Option, "0.1.0", "variables used as {{name}} in the replacement"},
    {"word", Bool, Option, "0.3.2", "expand only as a whole word"},
    {"left_word", Bool, Option, "2.0.0", "expand only at the start of a word"},
    {"right_word", Bool, Option, "2.0.0", "expand only at the end of a word"},
    {"propagate_case", Bool, Option, "0.5.1", "follow the letter case of the typed trigger"},
    {"uppercase_style", Text, Option, "2.0.0",
     "how an upper-case trigger changes the replacement (needs propagate_case)", kUppercaseStyles},
    {"force_clipboard", Bool, Option, "0.5.4", "paste through the clipboard"},
    {"force_mode", Text, Option, "2.0.0", "inject as keys or through the clipboard", kForceModes},
    {"paragraph", Bool, Option, "0.7.3", "paste Markdown without a new paragraph"},
    {"search_terms", TextList, Option, "2.1.3", "more words the search bar finds the match by"},
};

// The type row has no values span: the names it may hold are the rows of kVariableTypes, found
// with findVariableType.
constexpr KeyInfo kVariable[] = {
    {"name", Text, Option, "0.1.0", "the name used as {{name}}"},
    {"type", Text, Option, "0.1.0", "what computes the value (date, shell, form, ...)"},
    {"params", Mapping, Option, "0.1.0", "the settings of the variable's type"},
    {"inject_vars", Bool, Option, "2.1.0", "replace {{names}} inside params (default true)"},
    {"depends_on", TextList, Option, "2.1.0", "variables to compute before this one"},
};

// Only the type row restricts its text, through kFormFieldTypes. values is Any, so its type rules
// out neither a list nor a single text.
constexpr KeyInfo kFormField[] = {
    {"type", Text, Option, "0.7.0", "text (default), choice or list", kFormFieldTypes},
    {"default", Text, Option, "0.7.0", "the value the field starts with"},
    {"values", Any, Option, "0.7.0", "the entries of a choice or list field"},
    {"multiline", Bool, Option, "2.0.0", "a text field of several lines"},
    {"trim_string_values", Bool, Option, "2.1.0", "trim entries given as one text"},
};

// One params table per variable type; each is used only through the params span of a
// kVariableTypes row.
constexpr KeyInfo kDateParams[] = {
    {"format", Text, Option, "0.1.0", "strftime format, e.g. %Y-%m-%d"},
    {"offset", Any, Option, "0.7.0", "seconds to add to the current time"},
    {"locale", Text, Option, "2.1.4", "language of month and day names, e.g. de-DE"},
};
constexpr KeyInfo kShellParams[] = {
    {"cmd", Text, Option, "0.1.0", "the command line to run"},
    {"shell", Text, Option, "0.6.0", "which shell runs it", kShells},
    {"trim", Bool, Option, "0.4.1", "remove blanks around the output"},
    {"debug", Bool, Option, "0.7.0", "log the command and its output"},
    {"macos_override_path", Bool, Option, "2.1.4", "use the login shell's PATH on macOS"},
};
// trim and debug also appear in the shell table with other since values, so the release found
// depends on which params span is searched.
constexpr KeyInfo kScriptParams[] = {
    {"args", TextList, Option, "0.1.0", "the program and its arguments"},
    {"trim", Bool, Option, "0.7.0", "remove blanks around the output"},
    {"debug", Bool, Option, "0.7.0", "log the script and its output"},
    {"ignore_error", Bool, Option, "2.0.0", "expand even when the script fails"},
};
constexpr KeyInfo kRandomParams[] = {
    {"choices", TextList, Option, "0.4.1", "one of these is picked at random"},
};
constexpr KeyInfo kEchoParams[] = {
    {"echo", Text, Option, "0.5.0", "the text the variable holds"},
};
constexpr KeyInfo kChoiceParams[] = {
    {"values", Any, Option, "2.1.2", "the entries to choose from (texts or label and id)"},
};
constexpr KeyInfo kFormParams[] = {
    {"layout", Text, Option, "0.7.0", "the form text; fields are written [[name]]"},
    {"fields", Mapping, Option, "0.7.0", "settings of the form's fields by name"},
};
constexpr KeyInfo kMatchParams[] = {
    {"trigger", Text, Option, "0.5.0", "the trigger of the match to expand here"},
};

// clipboard and global have empty params spans, so findKey on them returns nullptr for every name.
// dummy shares the echo table, so both types take the same param. No name appears twice, so
// findVariableType never has to choose between rows.
constexpr VariableType kVariableTypes[] = {
    {"echo", "2.0.0", "a fixed text", kEchoParams},
    {"date", "0.1.0", "the current date and time", kDateParams},
    {"shell", "0.1.0", "the output of a shell command", kShellParams},
    {"script", "0.1.0", "the output of a program", kScriptParams},
    {"clipboard", "0.5.1", "the clipboard's text", {}},
    {"random", "0.4.1", "one of several texts at random", kRandomParams},
    {"choice", "2.1.2", "a text the user picks from a list", kChoiceParams},
    {"form", "0.7.0", "texts the user types into a form", kFormParams},
    {"match", "0.5.0", "the expansion of another match", kMatchParams},
    {"global", "0.7.0", "a variable of global_vars by the same name", {}},
    {"dummy", "0.5.0", "a fixed text (the older name of echo)", kEchoParams},
};

// Name-only lists follow, with no type or release data; contains checks them with an exact,
// case-sensitive linear search.
constexpr std::string_view kLegacyPackageKeys[] = {"name",    "parent", "title", "description",
                                                   "version", "author", "tags",  "homepage"};

constexpr std::string_view kRetiredMatchKeys[] = {"passive_only"};

// The names are not in strict alphabetical order (includes and excludes follow filter_title).
// contains scans the whole array, so the order has no effect.
constexpr std::string_view kConfigFileKeys[] = {"apply_patch",
                                                "auto_restart",
                                                "backend",
                                                "backspace_limit",
                                                "clipboard_threshold",
                                                "disable_x11_fast_inject",
                                                "emulate_alt_codes",
                                                "enable",
                                                "evdev_modifier_delay",
                                                "exclude_default_entries",
                                                "extra_excludes",
                                                "extra_includes",
                                                "filter_class",
                                                "filter_exec",
                                                "filter_os",
                                                "filter_title",
                                                "includes",
                                                "excludes",
                                                "inject_delay",
                                                "key_delay",
                                                "keyboard_layout",
                                                "paste_shortcut",
                                                "paste_shortcut_event_delay",
                                                "post_form_delay",
                                                "post_search_delay",
                                                "pre_paste_delay",
                                                "preserve_clipboard",
                                                "restore_clipboard_delay",
                                                "search_shortcut",
                                                "search_trigger",
                                                "show_icon",
                                                "show_notifications",
                                                "toggle_key",
                                                "undo_backspace",
                                                "use_standard_includes",
                                                "win32_exclude_orphan_events",
                                                "win32_keyboard_layout_cache_interval",
                                                "word_separators",
                                                "x11_use_xclip_backend",
                                                "x11_use_xdotool_backend"};

} // namespace

// Each accessor wraps its static array in a span without copying rows, so the span may be kept as
// long as wanted.
std::span<const KeyInfo> topLevelKeys() {
    return kTopLevel;
}
std::span<const KeyInfo> matchKeys() {
    return kMatch;
}
std::span<const KeyInfo> variableKeys() {
    return kVariable;
}
std::span<const KeyInfo> formFieldKeys() {
    return kFormField;
}
std::span<const VariableType> variableTypes() {
    return kVariableTypes;
}
std::span<const std::string_view> legacyPackageKeys() {
    return kLegacyPackageKeys;
}
std::span<const std::string_view> retiredMatchKeys() {
    return kRetiredMatchKeys;
}
std::span<const std::string_view> configFileKeys() {
    return kConfigFileKeys;
}

// Linear search that compares the name projection exactly, so case matters: "Regex" finds nothing
// in matchKeys(). Returns a pointer into the given span, or nullptr when the name is missing or
// the span is empty. For spans from this file's accessors, the pointer never dangles.
const KeyInfo* findKey(std::span<const KeyInfo> keys, std::string_view name) {
    const auto found = std::ranges::find(keys, name, &KeyInfo::name);
    return found == keys.end() ? nullptr : &*found;
}

// Searches kVariableTypes directly, with no span argument. "Date" gives nullptr; "dummy" gives the
// row whose params are the echo table.
const VariableType* findVariableType(std::string_view name) {
    const auto found = std::ranges::find(kVariableTypes, name, &VariableType::name);
    return found == std::end(kVariableTypes) ? nullptr : &*found;
}

// Compares whole names exactly. KeyInfo values are meant to be compared ignoring case, so a caller
// checking such a value here must fold case first.
bool contains(std::span<const std::string_view> names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

} // namespace mw::model::espanso
