#pragma once

#include <QString>
#include <QStringView>

namespace mw::text {

// Conversions between text and the escape notations used in Espanso replacements. They work on
// UTF-16 code units, so a character outside the Basic Multilingual Plane is two units. None of
// them rejects input: whatever is not a well-formed escape is copied unchanged.

// Every code unit of 128 or more becomes "\x" + at least two upper-case hex digits. A blank
// follows each escape that is followed by anything, so escapes stay apart from each other and
// from the text after them (café au → "caf\xE9  au").
QString textToHex(QStringView text);

// Every code unit below 32 or of 128 or more becomes "\u" + four lower-case hex digits; no
// blanks are added.
QString textToUnicode(QStringView text);

// Reads "\x" + exactly two hex digits as the character of that value (0..255); a longer escape
// keeps its further digits as text. Blanks between escapes are kept.
QString hexToText(QStringView text);

// Reads "\u" + four hex digits (either case) as one code unit, and "\U00" + six hex digits as a
// code point: up to FFFF one unit, up to 10FFFF a surrogate pair, above that a lone backslash.
QString unicodeToText(QStringView text);

} // namespace mw::text
