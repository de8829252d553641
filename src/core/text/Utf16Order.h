#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mw::text {

// Comparisons of well-formed UTF-8 texts in the order their UTF-16 forms compare code unit by
// code unit (QString's order), without decoding them into strings. Code point order differs
// from UTF-16 order only where a character from U+E000 to U+FFFF meets one above U+FFFF (a
// surrogate pair sorts before U+E000).
// Each returns a negative number, zero or a positive number.
int compareInUtf16Order(std::string_view a, std::string_view b);

// The same after folding each character's case (simple case folding, as
// QString::compare(..., Qt::CaseInsensitive) does).
int compareFoldedInUtf16Order(std::string_view a, std::string_view b);

// A number per folded character that orders as compareFoldedInUtf16Order does, below 2^21,
// for sort keys made of a text's first characters. Fills `ranks` with the ranks of the first
// `count` characters of `text` and zeros after its end; returns how many characters it read.
std::size_t foldedUtf16Ranks(std::string_view text, std::uint32_t* ranks, std::size_t count);

} // namespace mw::text
