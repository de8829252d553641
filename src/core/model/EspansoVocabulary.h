#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// What Espanso reads from a match file: the keys at each level, the variable types and their
// params, each with the Espanso version that first read it and a one-line hint. The lint rules,
// completion and the match tools take their vocabulary from here and nowhere else.
namespace mw::model::espanso {

// The value a key must hold for Espanso to read the file at all: a value of another kind makes
// Espanso reject the whole file.
enum class ValueType : std::uint8_t {
    Text,      // any scalar (numbers and booleans are read as their text)
    Bool,      // the plain scalars true or false
    TextList,  // a sequence of scalars
    Variables, // a sequence of variable mappings
    Mapping,   // a mapping
    Any,       // whatever the YAML holds
};

enum class KeyRole : std::uint8_t {
    Trigger, // trigger, triggers, regex
    Content, // what the match expands to
    Option,  // everything else
};

struct KeyInfo {
    std::string_view name;
    ValueType type;
    KeyRole role;
    std::string_view since; // first Espanso release that reads it
    std::string_view hint;
    // The texts Espanso understands, when it understands only a few (compared ignoring case).
    std::span<const std::string_view> values = {};
};

struct VariableType {
    std::string_view name;
    std::string_view since;
    std::string_view hint;
    std::span<const KeyInfo> params;
};

// Keys at the top of a match file.
std::span<const KeyInfo> topLevelKeys();
// Keys of one match, in the order the match tools write them.
std::span<const KeyInfo> matchKeys();
// Keys of one variable (in `vars` or `global_vars`).
std::span<const KeyInfo> variableKeys();
// Keys of one form field (under `form_fields`, or `fields` of a form variable).
std::span<const KeyInfo> formFieldKeys();
std::span<const VariableType> variableTypes();

// Header keys of packages written for Espanso before 2.0; Espanso 2 ignores them.
std::span<const std::string_view> legacyPackageKeys();
// Match keys that earlier releases read and Espanso 2 ignores.
std::span<const std::string_view> retiredMatchKeys();
// Keys of Espanso's configuration files (config/*.yml), which mean nothing in a match file.
std::span<const std::string_view> configFileKeys();

// The keys whose values make a match expand to something.
inline constexpr std::string_view kContentKeys[] = {"replace", "markdown", "html", "form",
                                                    "image_path"};

const KeyInfo* findKey(std::span<const KeyInfo> keys, std::string_view name);
const VariableType* findVariableType(std::string_view name);
bool contains(std::span<const std::string_view> names, std::string_view name);

} // namespace mw::model::espanso
