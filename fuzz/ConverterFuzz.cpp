// One converter over arbitrary bytes (built once per source, MW_FUZZ_SOURCE naming it). The
// first byte chooses the five finishing switches, the rest is the export file. A conversion
// presented as a success must load and hold as many matches as its header says; for AutoHotKey
// with every switch off, each hotstring's trigger and replacement must come back unchanged.
#include "FuzzSupport.h"

#include "core/convert/AhkConverter.h"
#include "core/convert/SourceText.h"
#include "core/text/Lines.h"

namespace {

using mw::convert::Source;

std::optional<QList<mw::fuzz::SourceMatch>> expectedMatches(Source source,
                                                            const QByteArray& bytes) {
    if (source != Source::AutoHotKey)
        return std::nullopt;
    QList<mw::fuzz::SourceMatch> matches;
    for (const QString& line : mw::text::splitLines(mw::convert::decodeSourceText(bytes))) {
        if (const auto hotstring = mw::convert::splitHotstring(line))
            matches.append({hotstring->first, hotstring->second, {}});
    }
    return matches;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const QByteArray bytes = mw::fuzz::bytesOf(data + 1, size - 1);
    constexpr Source source = Source::MW_FUZZ_SOURCE;
    mw::fuzz::convertAndCheck(source, bytes, data[0], expectedMatches(source, bytes));
    return 0;
}
