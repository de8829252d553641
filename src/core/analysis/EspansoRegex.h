#pragma once

#include <QString>
#include <optional>

namespace mw::analysis {

// Whether Espanso can compile a regex trigger. Espanso uses Rust's regex engine (1.5), which
// knows no look-around, back-references, atomic groups or possessive quantifiers and refuses
// escapes it does not know; Espanso drops a match whose regex fails to compile. The pattern is
// compiled with PCRE for general syntax, and scanned for what Rust's dialect refuses on top.
struct RegexProblem {
    bool certain = true; // false: Espanso's engine may accept it (newer builds do)
    QString message;
    qsizetype offset = 0; // in the pattern, in UTF-16 code units
};

std::optional<RegexProblem> checkEspansoRegex(const QString& pattern);

// The names of the pattern's named groups, (?P<name>...) and (?<name>...): Espanso offers the
// text each one captured as a variable of the match.
QStringList regexGroupNames(const QString& pattern);

} // namespace mw::analysis
