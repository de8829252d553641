#include "core/text/NaturalOrder.h"
#include "support/Printers.h"

#include <QRandomGenerator>
#include <algorithm>
#include <gtest/gtest.h>

using mw::text::naturalCompare;
using mw::text::TNatSortStringList;

namespace {

int sign(int value) {
    return (value > 0) - (value < 0);
}

} // namespace

TEST(NaturalCompare, OrdersLikeAFileManager) {
    // Each pair: the first sorts strictly before the second.
    const std::pair<QString, QString> before[] = {
        {QStringLiteral("Untitled2"), QStringLiteral("Untitled10")},
        {QStringLiteral("02"), QStringLiteral("10")},
        {QStringLiteral("a9b"), QStringLiteral("a10a")},
        {QStringLiteral("file"), QStringLiteral("file1")},
        {QStringLiteral("alpha"), QStringLiteral("Beta")},
        {QStringLiteral("Alpha"), QStringLiteral("beta")},
        {QStringLiteral("x1y2"), QStringLiteral("x1y10")},
        // Digit runs longer than any integer type.
        {QStringLiteral("v99999999999999999999999"), QStringLiteral("v100000000000000000000000")},
        {QStringLiteral("v123456789012345678901234567890"),
         QStringLiteral("v123456789012345678901234567891")},
        // Same value: more leading zeros first, deterministically.
        {QStringLiteral("a01"), QStringLiteral("a1")},
        {QStringLiteral("a001"), QStringLiteral("a01")},
        {QStringLiteral("a0"), QStringLiteral("a00x")},
        // Leading zeros decide only after the rest of the text: "a01c" vs "a1b" is b < c.
        {QStringLiteral("a1b"), QStringLiteral("a01c")},
        // The first run that differs in leading zeros decides.
        {QStringLiteral("a01b1"), QStringLiteral("a1b01")},
        // Equal ignoring case: a fixed order, upper case (smaller code) first.
        {QStringLiteral("ABC"), QStringLiteral("abc")},
        // A number sorts where its first digit would among other characters.
        {QStringLiteral("a-b"), QStringLiteral("a5")},
        {QStringLiteral("a5"), QStringLiteral("a_b")},
        {QStringLiteral("a5"), QStringLiteral("ab")},
    };
    for (const auto& [first, second] : before) {
        SCOPED_TRACE(first.toStdString() + " < " + second.toStdString());
        EXPECT_LT(naturalCompare(first, second), 0);
        EXPECT_GT(naturalCompare(second, first), 0);
    }
    EXPECT_EQ(naturalCompare(QStringLiteral("Untitled01"), QStringLiteral("Untitled01")), 0);
    EXPECT_EQ(naturalCompare(QString(), QString()), 0);
    EXPECT_LT(naturalCompare(QString(), QStringLiteral("0")), 0);
}

TEST(NaturalCompare, IsAConsistentTotalOrder) {
    // Texts built from a small alphabet so that ties ignoring case and leading zeros are common.
    const QString alphabet = QStringLiteral("aA0019_-.b");
    QRandomGenerator random(7);
    QStringList texts;
    for (int n = 0; n < 120; ++n) {
        QString text;
        const int length = random.bounded(6);
        for (int k = 0; k < length; ++k)
            text.append(alphabet[random.bounded(alphabet.size())]);
        texts.append(text);
    }
    for (const QString& a : texts) {
        for (const QString& b : texts) {
            const int ab = sign(naturalCompare(a, b));
            ASSERT_EQ(ab, -sign(naturalCompare(b, a))) << a.toStdString() << " " << b.toStdString();
            ASSERT_EQ(ab == 0, a == b) << a.toStdString() << " " << b.toStdString();
            if (ab >= 0)
                continue;
            for (const QString& c : texts) {
                if (naturalCompare(b, c) < 0)
                    ASSERT_LT(naturalCompare(a, c), 0)
                        << a.toStdString() << " " << b.toStdString() << " " << c.toStdString();
            }
        }
    }
}

TEST(TNatSortStringList, KeepsNaturalOrderThroughAddAndRemove) {
    TNatSortStringList list;
    EXPECT_EQ(list.first(), std::nullopt);
    EXPECT_EQ(list.count(), 0);
    for (const char* text : {"Untitled10", "Untitled02", "untitled03", "Untitled1", "Untitled02"})
        list.add(QString::fromLatin1(text));
    EXPECT_EQ(list.values(),
              QStringList({QStringLiteral("Untitled1"), QStringLiteral("Untitled02"),
                           QStringLiteral("Untitled02"), QStringLiteral("untitled03"),
                           QStringLiteral("Untitled10")}));
    EXPECT_EQ(list.first(), QStringLiteral("Untitled1"));
    EXPECT_EQ(list.at(3), QStringLiteral("untitled03"));

    EXPECT_TRUE(list.contains(QStringLiteral("untitled03")));
    EXPECT_FALSE(list.contains(QStringLiteral("Untitled03"))); // membership is exact
    EXPECT_FALSE(list.remove(QStringLiteral("Untitled03")));
    EXPECT_TRUE(list.remove(QStringLiteral("Untitled02")));
    EXPECT_TRUE(list.contains(QStringLiteral("Untitled02"))); // one occurrence went
    EXPECT_TRUE(list.remove(QStringLiteral("Untitled1")));
    EXPECT_EQ(list.first(), QStringLiteral("Untitled02"));
    EXPECT_EQ(list.count(), 3);
}
