#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace mw::text {

// Decodes `bytes` as UTF-8, accepting only well-formed input: any invalid byte, overlong form,
// UTF-8-encoded surrogate, code point above U+10FFFF or sequence cut off at the end gives
// nullopt instead of replacement characters, so callers can fall back to another encoding
// without having lost anything. A byte order mark is not special here: EF BB BF decodes to
// U+FEFF like any other character.
std::optional<QString> decodeUtf8Strict(QByteArrayView bytes);

// Decodes `bytes` as UTF-8 like QString::fromUtf8 (invalid bytes become U+FFFD), but keeps a
// U+FEFF at the start, which QString::fromUtf8 drops as a byte order mark: in a value taken from
// inside a document it is a character of the value.
QString utf8Text(QByteArrayView bytes);

} // namespace mw::text
