/*
 * Checks decodeSourceText. Valid UTF-8 is decoded with its byte order mark dropped, and a UTF-16
 * mark selects UTF-16. Bytes that are not valid UTF-8, including a sequence cut off at the end,
 * are read as Windows-1252 so that no byte is lost.
 */
#include "core/convert/SourceText.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using mw::convert::decodeSourceText;

TEST(SourceText, Utf8WithoutLossOtherwise) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {"UTF-8", "caf\xC3\xA9", QStringLiteral("caf\u00e9")},
        {"byte order mark skipped",
         "\xEF\xBB\xBF"
         "a",
         QStringLiteral("a")},
        {"not UTF-8: Windows-1252", "caf\xE9 \x80", QStringLiteral("caf\u00e9 \u20ac")},
        {"sequence cut off at the end", "ab\xC3", QStringLiteral("ab\u00c3")},
        {"UTF-16 with its mark",
         QByteArray("\xFF\xFE"
                    "a\0b\0",
                    6),
         QStringLiteral("ab")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeSourceText(c.bytes), c.text) << c.name;
}
