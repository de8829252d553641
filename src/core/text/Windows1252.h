#pragma once

#include <QByteArrayView>
#include <QString>

namespace mw::text {

// Decodes `bytes` as Windows-1252 ("ANSI" on Western Windows systems). Every byte maps to one
// character, so no input is rejected and no byte is lost: the five bytes the code page leaves
// undefined (81, 8D, 8F, 90, 9D) become the C1 control characters of the same value, as
// Windows itself decodes them.
QString decodeWindows1252(QByteArrayView bytes);

} // namespace mw::text
