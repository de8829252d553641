/*
 * Exposes the names in the Espanso vocabulary tables as spans of string views. Each list is built
 * on its first call into a function-local static, so the spans it returns stay valid for the rest
 * of the program.
 */
#include "core/model/EspansoKeys.h"

#include "core/model/EspansoVocabulary.h"

#include <optional>
#include <vector>

namespace mw::model {

namespace {

// The names of a vocabulary table, made once.
std::vector<std::string_view> namesOf(std::span<const espanso::KeyInfo> keys,
                                      std::optional<espanso::KeyRole> role = std::nullopt) {
    // Names are kept in table order, and any duplicates are kept too. When a role is given, only
    // keys with that role pass.
    std::vector<std::string_view> names;
    for (const espanso::KeyInfo& key : keys)
        if (!role || key.role == *role)
            names.push_back(key.name);
    return names;
}

} // namespace

std::span<const std::string_view> espansoFileKeys() {
    static const std::vector<std::string_view> keys = namesOf(espanso::topLevelKeys());
    return keys;
}

std::span<const std::string_view> espansoMatchKeys() {
    static const std::vector<std::string_view> keys = namesOf(espanso::matchKeys());
    return keys;
}

std::span<const std::string_view> espansoTriggerKeys() {
    static const std::vector<std::string_view> keys =
        namesOf(espanso::matchKeys(), espanso::KeyRole::Trigger);
    return keys;
}

std::span<const std::string_view> espansoContentKeys() {
    // The content keys are returned straight from the vocabulary table, with no copy.
    return espanso::kContentKeys;
}

std::span<const std::string_view> espansoVariableKeys() {
    static const std::vector<std::string_view> keys = namesOf(espanso::variableKeys());
    return keys;
}

std::span<const std::string_view> espansoVariableTypes() {
    static const std::vector<std::string_view> types = [] {
        std::vector<std::string_view> names;
        for (const espanso::VariableType& type : espanso::variableTypes())
            names.push_back(type.name);
        return names;
    }();
    return types;
}

std::span<const std::string_view> espansoShells() {
    // This gives the allowed values of the "shell" parameter of the "shell" variable type.
    const espanso::KeyInfo* shell =
        espanso::findKey(espanso::findVariableType("shell")->params, "shell");
    return shell->values;
}

bool isEspansoMatchKey(std::string_view key) {
    // The lookup runs over the vocabulary table itself, not over the cached name list.
    return espanso::findKey(espanso::matchKeys(), key) != nullptr;
}

bool isEspansoVariableType(std::string_view type) {
    return espanso::findVariableType(type) != nullptr;
}

} // namespace mw::model
