#include "core/text/EscapeConversions.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace mw::text;

namespace {

struct Case {
    QString in;
    QString out;
};

// Accepts any of the converters through one function-pointer type; each QString input binds to the
// QStringView parameter.
void expectAll(QString (*convert)(QStringView), std::initializer_list<Case> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in.toStdString());
        EXPECT_EQ(convert(c.in), c.out);
    }
}

} // namespace

// Units below 0x80, CR and LF included, stay as they are. Every other UTF-16 unit becomes \x and
// its value in upper-case hex, and a space is added after it whenever another character follows,
// which is why "café au" gets two spaces. An emoji gives one escape per surrogate.
TEST(EscapeConversions, TextToHex) {
    expectAll(textToHex, {
                             {QString(), QString()},
                             {QStringLiteral("plain\r\n text"), QStringLiteral("plain\r\n text")},
                             {QStringLiteral(u"aé"), QStringLiteral(u"a\\xE9")},
                             {QStringLiteral(u"éé"), QStringLiteral(u"\\xE9 \\xE9")},
                             {QStringLiteral(u"café au"), QStringLiteral(u"caf\\xE9  au")},
                             {QStringLiteral(u"€x"), QStringLiteral(u"\\x20AC x")},
                             {QStringLiteral(u"\u0080\u00FF"), QStringLiteral(u"\\x80 \\xFF")},
                             {QStringLiteral(u"\U0001F600"), QStringLiteral(u"\\xD83D \\xDE00")},
                             {QStringLiteral(u"é\n"), QStringLiteral(u"\\xE9 \n")},
                         });
}

TEST(EscapeConversions, TextToUnicode) {
    expectAll(textToUnicode, {
                                 {QString(), QString()},
                                 {QStringLiteral("\r\n"), QStringLiteral("\\u000d\\u000a")},
                                 {QStringLiteral("a\tb ~\x7F"), QStringLiteral("a\\u0009b ~\x7F")},
                                 {QStringLiteral(u"éé"), QStringLiteral(u"\\u00e9\\u00e9")},
                                 {QStringLiteral(u"€"), QStringLiteral(u"\\u20ac")},
                                 {QStringLiteral(u"\U0001F600"), QStringLiteral(u"\\ud83d\\ude00")},
                             });
}

// Only two hex digits after a lower-case \x are read, so "\x20AC" gives a space followed by a
// literal "AC"; a malformed escape is copied as it is. In "\\x41" the first backslash stays
// literal and the second starts the escape.
TEST(EscapeConversions, HexToText) {
    expectAll(hexToText, {
                             {QString(), QString()},
                             {QStringLiteral("\\xE9"), QStringLiteral(u"é")},
                             {QStringLiteral("\\xe9"), QStringLiteral(u"é")},
                             {QStringLiteral("\\xZZ"), QStringLiteral("\\xZZ")},
                             {QStringLiteral("\\x20AC"), QStringLiteral(" AC")},
                             {QStringLiteral("\\xE9 \\xE9"), QStringLiteral(u"é é")},
                             {QStringLiteral("caf\\xE9  au"), QStringLiteral(u"café  au")},
                             {QStringLiteral("\\x4"), QStringLiteral("\\x4")},   // too short
                             {QStringLiteral("\\X41"), QStringLiteral("\\X41")}, // upper-case X
                             {QStringLiteral("\\x4G"), QStringLiteral("\\x4G")},
                             {QStringLiteral("\\\\x41"), QStringLiteral("\\A")},
                             {QStringLiteral("\\x00"), QStringView(u"\0", 1).toString()},
                         });
}

TEST(EscapeConversions, UnicodeToText) {
    expectAll(unicodeToText,
              {
                  {QString(), QString()},
                  {QStringLiteral("\\u20ac"), QStringLiteral(u"€")},
                  {QStringLiteral("\\u20AC"), QStringLiteral(u"€")},
                  {QStringLiteral("\\U0001F600"), QStringLiteral(u"\U0001F600")},
                  {QStringLiteral("\\U0010ffff"), QString::fromUcs4(U"\U0010FFFF", 1)},
                  {QStringLiteral("\\U000000e9"), QStringLiteral(u"é")},
                  {QStringLiteral("\\U00110000x"), QStringLiteral("\\x")},
                  {QStringLiteral("\\U00FFFFFF"), QStringLiteral("\\")},
                  {QStringLiteral("\\u12"), QStringLiteral("\\u12")},
                  {QStringLiteral("\\u12G4"), QStringLiteral("\\u12G4")},
                  {QStringLiteral("\\U0001F60"), QStringLiteral("\\U0001F60")},   // too short
                  {QStringLiteral("\\U1001F600"), QStringLiteral("\\U1001F600")}, // not 00
                  {QStringLiteral("\\U0001F60Z"), QStringLiteral("\\U0001F60Z")},
                  {QStringLiteral("\\u000d\\u000a"), QStringLiteral("\r\n")},
                  {QStringLiteral("a\\u00e9b"), QStringLiteral(u"aéb")},
              });
}

// A converter that looked past the view's size would find the completing character and decode the
// escape; the expected output keeps the cut escape literal.
TEST(EscapeConversions, ReadNothingBeyondTheEndOfTheirInput) {
    // Views cut from longer texts: the characters after the view would complete the escape.
    const QString hex = QStringLiteral("\\x41");
    EXPECT_EQ(hexToText(QStringView(hex).first(3)), QStringLiteral("\\x4"));
    const QString uni = QStringLiteral("\\u00e9");
    EXPECT_EQ(unicodeToText(QStringView(uni).first(5)), QStringLiteral("\\u00e"));
    const QString longForm = QStringLiteral("\\U000000e9");
    EXPECT_EQ(unicodeToText(QStringView(longForm).first(9)), QStringLiteral("\\U000000e"));
}

TEST(EscapeConversions, RoundTripsAndTheirLimits) {
    const QString bmp = QStringLiteral(u"Grüße, 10 € – ok\r\n\tend");
    EXPECT_EQ(unicodeToText(textToUnicode(bmp)), bmp);
    // The space textToHex puts after é survives hexToText, so "aé b" comes back as "aé  b".
    const QString latin1 = QStringLiteral(u"aé b");
    EXPECT_EQ(hexToText(textToHex(latin1)), QStringLiteral(u"aé  b"));
    // Beyond the Basic Multilingual Plane only the Unicode notation survives the round trip.
    const QString emoji = QStringLiteral(u"\U0001F600");
    EXPECT_EQ(unicodeToText(textToUnicode(emoji)), emoji);
    EXPECT_NE(hexToText(textToHex(emoji)), emoji);
    // textToHex gives "\xD83D \xDE00", and hexToText reads only two digits of each: U+00D8 then
    // "3D", a space, then U+00DE then "00".
    EXPECT_EQ(hexToText(textToHex(emoji)), QStringLiteral(u"\u00D83D \u00DE00"));
}
