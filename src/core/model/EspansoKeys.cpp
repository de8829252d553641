#include "core/model/EspansoKeys.h"

#include <algorithm>
#include <array>

namespace mw::model {

using namespace std::string_view_literals;

std::span<const std::string_view> espansoFileKeys() {
    static constexpr std::array keys = {"imports"sv, "global_vars"sv, "matches"sv};
    return keys;
}

std::span<const std::string_view> espansoMatchKeys() {
    static constexpr std::array keys = {"trigger"sv,
                                        "triggers"sv,
                                        "regex"sv,
                                        "replace"sv,
                                        "image_path"sv,
                                        "form"sv,
                                        "form_fields"sv,
                                        "vars"sv,
                                        "word"sv,
                                        "left_word"sv,
                                        "right_word"sv,
                                        "propagate_case"sv,
                                        "uppercase_style"sv,
                                        "force_clipboard"sv,
                                        "force_mode"sv,
                                        "markdown"sv,
                                        "paragraph"sv,
                                        "html"sv,
                                        "label"sv,
                                        "search_terms"sv};
    return keys;
}

std::span<const std::string_view> espansoTriggerKeys() {
    static constexpr std::array keys = {"trigger"sv, "triggers"sv, "regex"sv};
    return keys;
}

std::span<const std::string_view> espansoContentKeys() {
    static constexpr std::array keys = {"replace"sv, "markdown"sv, "html"sv, "form"sv,
                                        "image_path"sv};
    return keys;
}

std::span<const std::string_view> espansoVariableKeys() {
    static constexpr std::array keys = {"name"sv, "type"sv, "params"sv, "inject_vars"sv,
                                        "depends_on"sv};
    return keys;
}

std::span<const std::string_view> espansoVariableTypes() {
    static constexpr std::array types = {"clipboard"sv, "date"sv,  "echo"sv,   "random"sv,
                                         "choice"sv,    "form"sv,  "script"sv, "shell"sv,
                                         "match"sv,     "global"sv};
    return types;
}

std::span<const std::string_view> espansoShells() {
    static constexpr std::array shells = {"cmd"sv,  "powershell"sv, "pwsh"sv, "wsl"sv, "wsl2"sv,
                                          "bash"sv, "sh"sv,         "zsh"sv,  "nu"sv};
    return shells;
}

bool isEspansoMatchKey(std::string_view key) {
    const auto keys = espansoMatchKeys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool isEspansoVariableType(std::string_view type) {
    const auto types = espansoVariableTypes();
    return std::find(types.begin(), types.end(), type) != types.end();
}

} // namespace mw::model
