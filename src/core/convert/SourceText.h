#pragma once

#include <QByteArrayView>
#include <QString>

namespace mw::convert {

// The text of an export file that is meant to be UTF-8: a byte order mark at the start is
// skipped. Bytes that are not valid UTF-8 are decoded as the editor decodes files (UTF-16 after
// its byte order mark, else Windows-1252), so no byte is lost or replaced.
QString decodeSourceText(QByteArrayView bytes);

} // namespace mw::convert
