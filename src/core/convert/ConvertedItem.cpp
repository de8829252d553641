/*
 * Formats one snippet as a YAML sequence entry with trigger, replace and optional label keys, each
 * value passed through yaml::doubleQuotedScalar.
 */
#include "core/convert/ConvertedItem.h"

#include "core/yaml/YamlQuote.h"

namespace mw::convert {

QString matchItem(const QString& trigger, const QString& replacement, const QString& label) {
    QString item;
    // The fixed key text comes to 41 characters (13 for "  - trigger: ", 15 for the replace line,
    // 13 for the label line), so 48 leaves room for the quotes. Escapes can exceed the
    // reservation, and the string simply grows.
    item.reserve(trigger.size() + replacement.size() + label.size() + 48);
    item += QStringLiteral("  - trigger: ");
    item += yaml::doubleQuotedScalar(trigger);
    item += QStringLiteral("\r\n    replace: ");
    item += yaml::doubleQuotedScalar(replacement);
    if (!label.isEmpty()) {
        item += QStringLiteral("\r\n    label: ");
        item += yaml::doubleQuotedScalar(label);
    }
    return item;
}

} // namespace mw::convert
