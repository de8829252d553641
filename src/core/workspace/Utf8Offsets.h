#pragma once

#include <QStringView>

namespace mw::workspace {

// The editor control counts positions in UTF-8 bytes, Qt strings in UTF-16 units. These two
// convert between them for one text (a line, usually): the byte offset of string index `index`,
// and the string index of byte offset `offset` (an offset inside a character gives that
// character's index). Both clamp to the text.
qsizetype utf8OffsetOf(QStringView text, qsizetype index);
qsizetype indexOfUtf8Offset(QStringView text, qsizetype offset);

} // namespace mw::workspace
