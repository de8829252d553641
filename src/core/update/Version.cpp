/*
 * Parses dotted numeric version strings into component lists and orders two such lists, counting
 * missing trailing components as zero.
 */
#include "core/update/Version.h"

#include <QString>
#include <algorithm>

namespace mw::update {

namespace {
constexpr qsizetype kMaxComponents = 8;
constexpr qsizetype kMaxDigits = 9; // keeps every component inside an int
} // namespace

std::optional<Version> parseVersion(QStringView text) {
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    Version version;
    // split keeps empty parts, so "1..2" or a trailing dot gives an empty part and is rejected.
    for (const QStringView part : trimmed.split(u'.')) {
        // The limit is checked before appending, so a ninth component fails.
        if (part.isEmpty() || part.size() > kMaxDigits || version.size() == kMaxComponents)
            return std::nullopt;
        int value = 0;
        for (const QChar c : part) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            // Nine digits reach at most 999999999, below the int maximum, so this step cannot
            // overflow.
            value = value * 10 + (c.unicode() - u'0');
        }
        version.append(value);
    }
    return version;
}

int compareVersions(const Version& a, const Version& b) {
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        // For {2, 1} against {2, 1, 0, 0}, positions 2 and 3 compare 0 with 0 and the result is 0.
        const int x = i < a.size() ? a[i] : 0;
        const int y = i < b.size() ? b[i] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace mw::update
