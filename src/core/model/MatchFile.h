#pragma once

#include "core/yaml/YamlDocument.h"

#include <QString>
#include <string>
#include <string_view>

// What a match file is to the readers: the keys they look at and how triggers are classified.
namespace mw::model {

namespace keys {
inline constexpr std::string_view matches = "matches";
inline constexpr std::string_view imports = "imports";
inline constexpr std::string_view trigger = "trigger";
inline constexpr std::string_view triggers = "triggers";
inline constexpr std::string_view regex = "regex";
inline constexpr std::string_view replace = "replace";
inline constexpr std::string_view label = "label";
inline constexpr std::string_view form = "form";
inline constexpr std::string_view vars = "vars";
inline constexpr std::string_view type = "type";
} // namespace keys

// The `matches` sequence of a document; null when the root is not a mapping or the value is not
// a sequence (read as a file without matches, no error).
yaml::YamlNode matchesOf(const yaml::YamlDocument& document);
// Index among the root mapping's pairs of the `matches` key (however it is quoted), or -1.
int matchesKeyIndex(const yaml::YamlDocument& document);
// The `imports` sequence, on the same terms.
yaml::YamlNode importsOf(const yaml::YamlDocument& document);

// Trigger tests. `match` is an element of `matches`; anything but a mapping passes none.
// present: the key exists, whatever its value.
bool isPresent(const yaml::YamlNode& match, std::string_view key);
// has text: the value read as scalar text is not empty.
bool hasText(const yaml::YamlNode& match, std::string_view key);
// Match list: `triggers` (or the multi-trigger key `key`) has at least one element (even one
// without text).
bool hasAnyMultiTrigger(const yaml::YamlNode& match, std::string_view key = keys::triggers);
// Browsers: `triggers` has at least one element with text.
bool hasMultiTriggerWithText(const yaml::YamlNode& match);
// Duplicate check: the value is a scalar, even an empty one.
bool hasScalarTrigger(const yaml::YamlNode& match, std::string_view key);

// The multi trigger as one line, "[:a, :b]"; empty when `triggers` has no elements.
QString multiTriggerText(const yaml::YamlNode& match);
// The same line appended to `out` in UTF-8, read from the multi-trigger key `key`.
void appendMultiTriggerUtf8(const yaml::YamlNode& match, std::string& out,
                            std::string_view key = keys::triggers);

struct FormsAndScripts {
    int forms = 0;
    int scripts = 0;
};
// One form for a `form` key, one per variable of type "form", one script per variable of type
// "script" (types compared exactly).
FormsAndScripts countFormsAndScripts(const yaml::YamlNode& match);

} // namespace mw::model
