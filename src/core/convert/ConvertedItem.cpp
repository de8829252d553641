#include "core/convert/ConvertedItem.h"

namespace mw::convert {

QString matchItem(const QString& trigger, const QString& replacement, const QString& label) {
    QString item;
    item.reserve(trigger.size() + replacement.size() + label.size() + 48);
    item += QStringLiteral("  - trigger: \"");
    item += trigger;
    item += QStringLiteral("\"\r\n    replace: \"");
    item += replacement;
    item += u'"';
    if (!label.isEmpty()) {
        item += QStringLiteral("\r\n    label: \"");
        item += label;
        item += u'"';
    }
    return item;
}

} // namespace mw::convert
