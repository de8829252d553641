#include "core/text/Utf16Order.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>

using mw::text::compareFoldedInUtf16Order;
using mw::text::compareInUtf16Order;
using mw::text::foldedUtf16Ranks;

namespace {

int sign(int value) {
    return (value > 0) - (value < 0);
}

std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Texts from each UTF-8 length class, with letter case that folds in one and two bytes.
const QString kTexts[] = {
    QString(),
    QStringLiteral("a"),
    QStringLiteral("ab"),
    QStringLiteral("B"),
    QStringLiteral("\u00E9"),
    QStringLiteral("\u07FF"),
    QStringLiteral("\u0800"),
    QStringLiteral("\uD7FF"),
    QStringLiteral("\uE000"),
    QStringLiteral("\uFF01x"),
    QStringLiteral("\uFFFF"),
    QStringLiteral("\U00010000"),
    QStringLiteral("\U0001F600"),
    QStringLiteral("x\U0001F600"),
    QStringLiteral("x\uFF01"),
    QStringLiteral("\U0010FFFF"),
    QString(QChar(0)) + QStringLiteral("z"),
    QStringLiteral("A"),
    QStringLiteral("Ab"),
    QStringLiteral("\u00C9"),
    QStringLiteral("\u00C9a"),
    QStringLiteral("\u0130"),
    QStringLiteral("\U00010400"), // DESERET CAPITAL LONG I, folds to U+10428
    QStringLiteral("\U00010428"),
    QStringLiteral("\uFF21"), // FULLWIDTH A, folds to U+FF41
    // Long shared starts, differing after them in a byte of a character.
    QStringLiteral("abcdefghij\u00E9"),
    QStringLiteral("ABCDEFGHIJ\u00C9"),
    QStringLiteral("abcdefghij\u00EAz"),
    QStringLiteral("abcdefghijk"),
};

} // namespace

// Every pair compares as QString compares the UTF-16 forms, with and without letter case.
TEST(Utf16Order, AgreesWithQStringOnEveryPair) {
    for (const QString& a : kTexts) {
        for (const QString& b : kTexts) {
            const QByteArray ua = a.toUtf8();
            const QByteArray ub = b.toUtf8();
            EXPECT_EQ(sign(compareInUtf16Order(view(ua), view(ub))), sign(QString::compare(a, b)))
                << qPrintable(a) << " vs " << qPrintable(b);
            EXPECT_EQ(sign(compareFoldedInUtf16Order(view(ua), view(ub))),
                      sign(QString::compare(a, b, Qt::CaseInsensitive)))
                << qPrintable(a) << " vs " << qPrintable(b) << " ignoring case";
        }
    }
}

// Rank sequences of the first characters order texts as the folded comparison does, when they
// differ.
TEST(Utf16Order, RanksOfTheFirstCharactersAgreeWithTheFoldedComparison) {
    for (const QString& a : kTexts) {
        for (const QString& b : kTexts) {
            const QByteArray ua = a.toUtf8();
            const QByteArray ub = b.toUtf8();
            std::uint32_t ra[2];
            std::uint32_t rb[2];
            foldedUtf16Ranks(view(ua), ra, 2);
            foldedUtf16Ranks(view(ub), rb, 2);
            const bool less = std::lexicographical_compare(ra, ra + 2, rb, rb + 2);
            const bool greater = std::lexicographical_compare(rb, rb + 2, ra, ra + 2);
            const int folded = compareFoldedInUtf16Order(view(ua), view(ub));
            if (less)
                EXPECT_LT(folded, 0) << qPrintable(a) << " vs " << qPrintable(b);
            if (greater)
                EXPECT_GT(folded, 0) << qPrintable(a) << " vs " << qPrintable(b);
        }
    }
    std::uint32_t ranks[3] = {9, 9, 9};
    EXPECT_EQ(foldedUtf16Ranks("A", ranks, 3), 1u);
    EXPECT_EQ(ranks[0], std::uint32_t{'a'});
    EXPECT_EQ(ranks[1], 0u);
}
