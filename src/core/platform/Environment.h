#pragma once

#include <QStringList>

namespace mw::platform {

// Whether the program runs hosted by Wine. A native build never is.
bool IsWine();

// Elements 0 to `lastIndex` of `items` in order: a `lastIndex` past the end takes all of them,
// a negative one none.
QStringList ArrayToList(const QStringList& items, int lastIndex);

} // namespace mw::platform
