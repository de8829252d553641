/*
 * Gives the native answer to a platform query and takes a leading slice of a list: lastIndex 2 of
 * five items gives three.
 */
#include "core/platform/Environment.h"

namespace mw::platform {

bool IsWine() {
    return false;
}

QStringList ArrayToList(const QStringList& items, int lastIndex) {
    if (lastIndex < 0)
        return QStringList();
    return items.mid(0, std::min<qsizetype>(items.size(), qsizetype{lastIndex} + 1));
}

} // namespace mw::platform
