#pragma once

#include <string>
#include <string_view>

namespace mw::yaml {

// libyaml's emitter treats every character above U+FFFF as unprintable and writes it as a "\U"
// escape, even in Unicode mode. To have such characters written as themselves, scalar texts go
// to the emitter with each of them stood in for by three characters it prints as they are, and
// the emitted text gets them back.
//
// The stand-in is U+FDD0 (a noncharacter) followed by two characters of U+E000..U+E3FF holding
// ten bits each; a U+FDD0 of the text itself is written as two of them, so any text round-trips
// unchanged. The stand-in holds no blank or line break, so the emitter never folds inside it.

// True when `text` must be encoded before it is given to the emitter.
bool needsAstralEncoding(std::string_view text);

// `text` (valid UTF-8) with its characters above U+FFFF and its U+FDD0 stood in for.
std::string encodeAstral(std::string_view text);

// Turns every stand-in of `text` back into its character, in place.
void restoreAstral(std::string& text);

} // namespace mw::yaml
