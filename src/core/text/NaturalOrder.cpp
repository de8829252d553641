#include "core/text/NaturalOrder.h"

#include <algorithm>

namespace mw::text {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

int sign(qsizetype value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

char16_t folded(QChar c) {
    return c.toCaseFolded().unicode();
}

struct DigitRun {
    qsizetype end = 0;         // index after the run
    qsizetype zeros = 0;       // leading zeros
    QStringView significant{}; // the digits after the leading zeros
};

DigitRun readDigitRun(QStringView text, qsizetype begin) {
    qsizetype end = begin;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    qsizetype firstSignificant = begin;
    while (firstSignificant < end && text[firstSignificant] == u'0')
        ++firstSignificant;
    return {end, firstSignificant - begin, text.sliced(firstSignificant, end - firstSignificant)};
}

} // namespace

int naturalCompare(QStringView a, QStringView b) {
    qsizetype i = 0;
    qsizetype j = 0;
    // The first difference in leading zeros, used only when the texts are otherwise equal.
    int zerosTiebreak = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const DigitRun runA = readDigitRun(a, i);
            const DigitRun runB = readDigitRun(b, j);
            // Without leading zeros, the longer run is the larger number.
            if (runA.significant.size() != runB.significant.size())
                return sign(runA.significant.size() - runB.significant.size());
            if (const int byDigits = runA.significant.compare(runB.significant))
                return byDigits < 0 ? -1 : 1;
            if (zerosTiebreak == 0 && runA.zeros != runB.zeros)
                zerosTiebreak = runA.zeros > runB.zeros ? -1 : 1;
            i = runA.end;
            j = runB.end;
            continue;
        }
        // A number against a non-digit compares by its first digit; no digit character equals
        // a non-digit, so the order stays consistent across runs of different lengths.
        const char16_t ca = folded(a[i]);
        const char16_t cb = folded(b[j]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    if (zerosTiebreak != 0)
        return zerosTiebreak;
    const int exact = a.compare(b, Qt::CaseSensitive);
    return exact < 0 ? -1 : (exact > 0 ? 1 : 0);
}

void TNatSortStringList::add(const QString& text) {
    const auto position = std::upper_bound(
        items_.begin(), items_.end(), text,
        [](const QString& x, const QString& y) { return naturalCompare(x, y) < 0; });
    items_.insert(position, text);
}

bool TNatSortStringList::remove(const QString& text) {
    const qsizetype index = items_.indexOf(text);
    if (index < 0)
        return false;
    items_.removeAt(index);
    return true;
}

bool TNatSortStringList::contains(const QString& text) const {
    return items_.contains(text);
}

std::optional<QString> TNatSortStringList::first() const {
    if (items_.isEmpty())
        return std::nullopt;
    return items_.first();
}

} // namespace mw::text
