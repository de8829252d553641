#pragma once

#include <span>
#include <string_view>

// The keys and names Espanso's match-file reader knows (Espanso 2.x): what a match may hold,
// which keys make it fire, which give it something to insert, and the variable types. Plain
// name lists taken from the vocabulary table (EspansoVocabulary.h), which also says what each
// key holds, which release brought it and what it does.
namespace mw::model {

// Top-level keys of a match file.
std::span<const std::string_view> espansoFileKeys();
// Every key of a match (trigger, triggers, regex, replace, label, ... search_terms).
std::span<const std::string_view> espansoMatchKeys();
// The keys that make a match fire: trigger, triggers, regex.
std::span<const std::string_view> espansoTriggerKeys();
// The keys that give a match something to insert: replace, markdown, html, form, image_path.
std::span<const std::string_view> espansoContentKeys();
// The keys of a variable: name, type, params, inject_vars, depends_on.
std::span<const std::string_view> espansoVariableKeys();
// The variable types of Espanso's extensions.
std::span<const std::string_view> espansoVariableTypes();
// The shells of the shell extension.
std::span<const std::string_view> espansoShells();

bool isEspansoMatchKey(std::string_view key);
bool isEspansoVariableType(std::string_view type);

} // namespace mw::model
