#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace mw::text {

// Decodes `bytes` as Windows-1252 ("ANSI" on Western Windows systems). Every byte maps to one
// character, so no input is rejected and no byte is lost: the five bytes the code page leaves
// undefined (81, 8D, 8F, 90, 9D) become the C1 control characters of the same value, as
// Windows itself decodes them.
QString decodeWindows1252(QByteArrayView bytes);

// The Windows-1252 bytes of `text`, the inverse of decodeWindows1252; nothing when a character
// has no byte in the code page, with `failedAt` (when given) set to its index.
std::optional<QByteArray> encodeWindows1252(QStringView text, qsizetype* failedAt = nullptr);

} // namespace mw::text
