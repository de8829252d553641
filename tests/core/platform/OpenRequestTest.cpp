/*
 * Checks the open request sent to a running instance. It covers the text of Name=value parts split
 * at semicolons, formatting that text back, and its framing as bytes behind a little-endian id and
 * length header. Malformed frames are refused. readFrame tells a buffer that is too short from a
 * header that is too large. Answer frames carry a 32-bit result tied to a request id, and
 * findInText finds a term while ignoring case.
 */
#include "core/platform/OpenRequest.h"
#include "support/Printers.h"

#include <QtEndian>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace mw::platform;

namespace {

// Wraps text as a present optional so table rows read plainly, while empty braces mean the value
// is absent.
std::optional<QString> some(const QString& text) {
    return text;
}

// Builds a frame whose header can disagree with its data: id goes in bytes 0 to 3 and
// declaredLength in bytes 4 to 7, both little-endian. kFrameHeaderSize must hold both.
QByteArray frameBytes(quint32 id, const QByteArray& data, quint32 declaredLength) {
    QByteArray bytes(kFrameHeaderSize, '\0');
    qToLittleEndian(id, bytes.data());
    qToLittleEndian(declaredLength, bytes.data() + 4);
    return bytes + data;
}

} // namespace

TEST(ParseOpenRequest, Table) {
    struct Case {
        QString text;
        OpenRequest expected;
    };
    // Part names match in any case and parts without "=" are skipped. The first FileName wins even
    // when it is empty, and an empty value counts as absent. In a quoted value a doubled quote is
    // one quote, and text after the closing quote joins the value.
    const Case cases[] = {
        {u"FileName=C:\\m\\base.yml;SearchTerm=HELLO"_s,
         {some(u"C:\\m\\base.yml"_s), some(u"HELLO"_s)}},
        {u"SearchTerm=x y;FileName=/home/u/a b.yml"_s,
         {some(u"/home/u/a b.yml"_s), some(u"x y"_s)}},
        // Only the semicolon separates; spaces, commas and "=" inside a value are kept.
        {u"FileName=a,b = c.yml"_s, {some(u"a,b = c.yml"_s), {}}},
        {u"FileName=\"/tmp/a;b.yml\";SearchTerm=\"x;y\""_s,
         {some(u"/tmp/a;b.yml"_s), some(u"x;y"_s)}},
        {u"SearchTerm=\"say \"\"hi\"\"\""_s, {{}, some(u"say \"hi\""_s)}},
        {u"FileName=\"/tmp/a\".bak;SearchTerm=t"_s, {some(u"/tmp/a.bak"_s), some(u"t"_s)}},
        // An unclosed quote runs to the end, semicolons included.
        {u"FileName=\"/tmp/a;SearchTerm=t"_s, {some(u"/tmp/a;SearchTerm=t"_s), {}}},
        // A quote inside an unquoted value is an ordinary character.
        {u"SearchTerm=a\"b"_s, {{}, some(u"a\"b"_s)}},
        {u"filename=/a.yml;SEARCHTERM=x"_s, {some(u"/a.yml"_s), some(u"x"_s)}},
        {u"Other=1;FileName=/a.yml;Junk"_s, {some(u"/a.yml"_s), {}}},
        {u"FileName;SearchTerm=x"_s, {{}, some(u"x"_s)}},
        {u"FileName=;SearchTerm=\"\""_s, {}},
        {u"FileName=/first.yml;FileName=/second.yml"_s, {some(u"/first.yml"_s), {}}},
        {u"FileName=;FileName=/second.yml"_s, {}},
        // Names are taken as they stand: a space makes another name.
        {u" FileName=/a.yml"_s, {}},
        {u";;FileName=/a.yml;"_s, {some(u"/a.yml"_s), {}}},
        {QString(), {}},
    };
    for (const Case& c : cases) {
        const OpenRequest got = parseOpenRequest(c.text);
        EXPECT_EQ(got.fileName, c.expected.fileName) << c.text.toStdString();
        EXPECT_EQ(got.searchTerm, c.expected.searchTerm) << c.text.toStdString();
    }
}

// Formatting has to quote whatever would otherwise split or end a value, so that parsing returns
// an equal request for semicolons, quotes, "=", non-ASCII text and a lone quote.
TEST(FormatOpenRequest, ParsesBackWhateverTheValuesHold) {
    const OpenRequest requests[] = {
        {some(u"/tmp/a;b \"c\".yml"_s), some(u"x=\"y\";z"_s)},
        {some(u"/home/u/Grüße ✓.yml"_s), {}},
        {{}, some(u"\""_s)},
        {},
    };
    for (const OpenRequest& request : requests)
        EXPECT_EQ(parseOpenRequest(formatOpenRequest(request)), request)
            << formatOpenRequest(request).toStdString();
}

TEST(OpenRequestFrame, RoundTripsAndKeepsTheWireLayout) {
    const OpenRequest request{some(u"/m/base.yml"_s), some(u"😀"_s)};
    const QByteArray bytes = encodeOpenRequestFrame(request);
    // The first header field is the open-request id, 2224.
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.data()), 2224u);
    const QString text = formatOpenRequest(request);
    // UTF-16 code units plus the terminating zero.
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.data() + 4),
              static_cast<quint32>((text.size() + 1) * 2));
    // The text ends with a UTF-16 zero, which is two zero bytes.
    EXPECT_EQ(bytes.right(2), QByteArray(2, '\0'));
    EXPECT_EQ(decodeOpenRequestFrame(bytes), request);
}

TEST(OpenRequestFrame, RefusesMalformedFrames) {
    // good ends in the two-byte terminator, so dropping its last two bytes leaves it without one.
    const QByteArray good = encodeRequestText(u"FileName=/a.yml"_s);
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // A frame passes only with the expected id and a declared length equal to the bytes present.
    // That length must be even, nonzero and no larger than kMaxFrameData, and the data must end in
    // a zero unit. A 6-byte "header only" frame is shorter than the header.
    const Case cases[] = {
        {"wrong id", frameBytes(2225, good, static_cast<quint32>(good.size()))},
        {"odd byte count", frameBytes(2224, good + 'x', static_cast<quint32>(good.size() + 1))},
        {"no terminator",
         frameBytes(2224, good.left(good.size() - 2), static_cast<quint32>(good.size() - 2))},
        {"empty text", frameBytes(2224, {}, 0)},
        {"cut short", frameBytes(2224, good.left(4), static_cast<quint32>(good.size()))},
        {"trailing bytes", frameBytes(2224, good + "zz", static_cast<quint32>(good.size()))},
        {"header only", frameBytes(2224, {}, 2).left(6)},
        {"over the limit",
         frameBytes(2224, QByteArray(kMaxFrameData + 2, '\0'), kMaxFrameData + 2)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(decodeOpenRequestFrame(c.bytes).has_value()) << c.what;
    // The largest allowed text still passes.
    QByteArray largest(kMaxFrameData, 'a');
    // The last two bytes form the terminator, so data of exactly kMaxFrameData bytes passes where
    // kMaxFrameData + 2 failed above.
    largest[kMaxFrameData - 1] = largest[kMaxFrameData - 2] = '\0';
    EXPECT_TRUE(decodeOpenRequestFrame(frameBytes(2224, largest, kMaxFrameData)).has_value());
}

// readFrame's outer optional is empty for a refused header, and its inner one is empty while more
// bytes are needed. Every prefix of the frame, even an empty one, means "wait", and bytes after a
// whole frame do not stop it being read.
TEST(ReadFrame, WaitsForTheWholeFrameButRefusesAnOversizedHeaderAtOnce) {
    const QByteArray bytes = encodeFrame({7, "abc"});
    for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
        const auto partial = readFrame(QByteArrayView(bytes).first(cut));
        ASSERT_TRUE(partial.has_value()) << cut;
        EXPECT_FALSE(partial->has_value()) << cut;
    }
    const auto whole = readFrame(bytes + "next");
    ASSERT_TRUE(whole.has_value() && whole->has_value());
    EXPECT_EQ((*whole)->id, 7u);
    EXPECT_EQ((*whole)->data, "abc");

    // A header declaring 0xFFFFFFFF bytes is refused at once instead of waiting for data that
    // would never be accepted.
    EXPECT_FALSE(readFrame(frameBytes(2224, {}, 0xFFFFFFFFu)).has_value());
}

TEST(Answer, CarriesTheResultForItsRequest) {
    for (const qint32 result : {0, 1, -1}) {
        // Each result, negative included, survives the frame. An answer asked for under another
        // request id gives nothing.
        const auto frame = readFrame(encodeAnswerFrame(kOpenRequestId, result));
        ASSERT_TRUE(frame.has_value() && frame->has_value());
        EXPECT_EQ(decodeAnswer(**frame, kOpenRequestId), result);
        EXPECT_FALSE(decodeAnswer(**frame, kRaiseWindowId).has_value());
    }
    // A payload shorter than four bytes holds no result.
    EXPECT_FALSE(decodeAnswer({kOpenRequestId, "\1\0\0"}, kOpenRequestId).has_value());
}

TEST(FindInText, FirstOccurrenceIgnoringCase) {
    struct Case {
        QString text;
        QString term;
        qsizetype expected;
    };
    const Case cases[] = {
        {u"say Hello, hello"_s, u"HELLO"_s, 4},
        {u"abc"_s, u"abc"_s, 0},
        {u"Straße STRASSE"_s, u"straße"_s, 0},
        {u"ÄÖÜ äöü"_s, u"äöü"_s, 0},
        // Positions are QString indices: a surrogate pair counts as two.
        {u"😀x"_s, u"X"_s, 2},
        {u"abc"_s, u"abcd"_s, -1},
        {u"abc"_s, QString(), -1},
        {QString(), u"a"_s, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findInText(c.text, c.term), c.expected) << c.text.toStdString();
}
