/*
 * Walks the whole text keeping the display column, so tabs outside [from, to) still move the
 * column that tabs inside it expand from.
 */
#include "core/transforms/TabsToSpaces.h"

namespace mw::transforms {

QString tabsToSpaces(QStringView text, qsizetype from, qsizetype to, int tabSize) {
    // A tab size below 1 counts as 1.
    const qsizetype size = tabSize < 1 ? 1 : tabSize;
    from = std::clamp<qsizetype>(from, 0, text.size());
    to = std::clamp<qsizetype>(to, from, text.size());
    QString result;
    result.reserve(text.size() + 16);
    qsizetype column = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n' || c == u'\r') {
            column = 0;
            result.append(c);
        } else if (c == u'\t') {
            // With tabSize 4 at column 6, 4 - 6 % 4 gives 2 blanks, reaching column 8.
            const qsizetype blanks = size - column % size;
            if (i >= from && i < to)
                result.append(QString(blanks, u' '));
            else
                result.append(c);
            column += blanks;
        } else {
            result.append(c);
            if (!c.isLowSurrogate())
                ++column;
        }
    }
    return result;
}

} // namespace mw::transforms
