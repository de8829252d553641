/*
 * Checks three byte decoders against tables of labelled cases. decodeUtf8Strict returns text only
 * for well-formed UTF-8, and nullopt for lone continuation bytes, overlong forms, encoded
 * surrogates, values above U+10FFFF, bytes F5 to FF and cut-off sequences. decodeWindows1252 gives
 * exactly one character per byte. utf8Text keeps byte order marks as characters and puts U+FFFD
 * where the bytes are invalid.
 */
#include "core/text/Utf8.h"
#include "core/text/Windows1252.h"
#include "support/Printers.h"

#include <gtest/gtest.h>
#include <optional>

using mw::text::decodeUtf8Strict;
using mw::text::decodeWindows1252;

namespace {

// One decoding case: `expected` holds the decoded text, or nullopt when the bytes must be refused.
struct Utf8Case {
    const char* name;
    QByteArray bytes;
    std::optional<QString> expected;
};

// Names nullopt so refusal rows read as such; EXPECT_EQ on two optionals then checks that nothing
// was decoded.
const std::optional<QString> kInvalid = std::nullopt;

} // namespace

TEST(DecodeUtf8Strict, AcceptsWellFormedAndRejectsEverythingElse) {
    // The ASCII row holds a NUL, so both the bytes and the expected text are built with explicit
    // lengths; a plain literal would end at the NUL.
    const Utf8Case cases[] = {
        {"empty", "", QString()},
        {"ascii with controls", QByteArray("a\r\n\t\0b", 6),
         QStringView(u"a\r\n\t\0b", 6).toString()},
        {"two bytes", "caf\xC3\xA9", QStringLiteral(u"café")},
        {"three bytes", "\xE2\x82\xAC", QStringLiteral(u"€")},
        {"four bytes, surrogate pair", "\xF0\x9F\x98\x80", QStringLiteral(u"\U0001F600")},
        {"highest code point", "\xF4\x8F\xBF\xBF", QString::fromUcs4(U"\U0010FFFF", 1)},
        {"byte order mark is a character", "\xEF\xBB\xBFx", QStringLiteral(u"\uFEFFx")},
        {"last three-byte before surrogates", "\xED\x9F\xBF", QStringLiteral(u"\uD7FF")},
        {"lone continuation byte", "a\x80", kInvalid},
        {"Windows-1252 e acute", "caf\xE9", kInvalid},
        {"lead byte followed by ascii", "\xC3(", kInvalid},
        {"overlong slash C0 AF", "\xC0\xAF", kInvalid},
        {"overlong C1", "\xC1\xBF", kInvalid},
        {"overlong three-byte", "\xE0\x80\xAF", kInvalid},
        {"overlong four-byte", "\xF0\x82\x82\xAC", kInvalid},
        {"encoded high surrogate", "\xED\xA0\x80", kInvalid},
        {"encoded low surrogate", "\xED\xBF\xBF", kInvalid},
        {"above 10FFFF", "\xF4\x90\x80\x80", kInvalid},
        {"F5 lead byte", "\xF5\x80\x80\x80", kInvalid},
        {"FF byte", "\xFF", kInvalid},
        {"truncated two-byte at end", "ab\xC3", kInvalid},
        {"truncated three-byte at end", "ab\xE2\x82", kInvalid},
        {"truncated four-byte at end", "\xF0\x9F\x98", kInvalid},
        {"truncated sequence in the middle", "\xE2\x82x", kInvalid},
    };
    for (const auto& c : cases) {
        // Adds the case name to any failure raised in this iteration, so one shared EXPECT_EQ
        // still reports which row broke.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeUtf8Strict(c.bytes), c.expected);
    }
    // A view that cuts a sequence short is incomplete even when the bytes after it would
    // complete the sequence.
    const QByteArray euro("x\xE2\x82\xAC");
    // first(3) keeps "x" and two of the euro sign's three bytes, so the test expects the decoder
    // to read only the view's length, never the buffer beyond it.
    EXPECT_EQ(decodeUtf8Strict(QByteArrayView(euro).first(3)), kInvalid);
}

TEST(DecodeWindows1252, MapsEveryByteToOneCharacter) {
    EXPECT_EQ(decodeWindows1252("caf\xE9"), QStringLiteral(u"café"));
    EXPECT_EQ(decodeWindows1252(QByteArray("a\0b", 3)), QStringView(u"a\0b", 3).toString());
    EXPECT_EQ(decodeWindows1252("\x80\x8A\x9F\xA0\xFF"), QStringLiteral(u"€Š\u0178\u00A0ÿ"));
    // The undefined bytes keep their value instead of being dropped or replaced.
    EXPECT_EQ(decodeWindows1252("\x81\x8D\x8F\x90\x9D"),
              QStringLiteral(u"\u0081\u008D\u008F\u0090\u009D"));

    // Byte b sits at index b, so decoded[b] below is the character for byte b.
    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b)
        all[b] = static_cast<char>(b);
    const QString decoded = decodeWindows1252(all);
    // ASSERT stops the test here, because the indexing below would run past the end if the size
    // were not 256.
    ASSERT_EQ(decoded.size(), 256);
    for (int b = 0; b < 256; ++b) {
        // Outside 0x80 to 0x9F each byte must equal its code point; inside that range only the
        // spot checks are made.
        if (b < 0x80 || b > 0x9F)
            EXPECT_EQ(decoded[b].unicode(), b) << "byte " << b;
    }
    EXPECT_EQ(decoded[0x99], QChar(u'™'));
    EXPECT_EQ(decoded[0x85], QChar(u'…'));
}

TEST(Utf8Text, KeepsALeadingMarkAndReplacesInvalidBytes) {
    // Both marks survive, so not even a leading mark is stripped.
    EXPECT_EQ(mw::text::utf8Text("\xEF\xBB\xBF\xEF\xBB\xBFx"), QStringLiteral("\uFEFF\uFEFFx"));
    // The one stray 0xFF after the two-byte é becomes a single U+FFFD.
    EXPECT_EQ(mw::text::utf8Text("caf\xC3\xA9\xFF"), QStringLiteral("caf\u00E9\uFFFD"));
    EXPECT_EQ(mw::text::utf8Text(""), QString());
}
