#pragma once

#include "core/convert/Converters.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace mw::fuzz {

// Reports a broken promise and aborts, so libFuzzer keeps the input as a finding. The message
// names what was broken; `input`, when given, is printed with it (escaped, cut at 400 bytes).
[[noreturn]] void finding(const QString& what, const QByteArray& input = {});

// The fuzzer's bytes as a QByteArray.
QByteArray bytesOf(const std::uint8_t* data, std::size_t size);

// `text` as YAML gives it back after writing: a lone surrogate (no encoding can write it) is
// the replacement character.
QString writable(const QString& text);

// One converted match as the source held it.
struct SourceMatch {
    QString trigger;
    QString replace;
    QString label;
};

// The promises of a conversion that was presented as a success: the text loads, its header's
// count is the number of matches in it, every match has a non-empty text trigger and no key but
// trigger, replace, label and the switches' word and propagate_case (true, exactly where the
// switch is on). With `expected` (all switches off), the matches are those, in that order, with
// the same texts. Fails (never returns) otherwise.
void checkConverted(const QString& result, const convert::ConvertSwitches& switches,
                    const std::optional<QList<SourceMatch>>& expected, const QByteArray& input);

// The conversion of `bytes` from `source` with the switches taken from the low bits of
// `switchBits`; a success goes through checkConverted, a failure must not be the converter's
// own "not valid YAML" refusal (every value it writes is escaped to load back).
void convertAndCheck(convert::Source source, const QByteArray& bytes, std::uint8_t switchBits,
                     const std::optional<QList<SourceMatch>>& expected);

} // namespace mw::fuzz
