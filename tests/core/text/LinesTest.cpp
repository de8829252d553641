/*
 * Checks splitLines, which breaks text at LF, CR and CR LF, drops the empty line after a final
 * break and reports the kind of the first break. Also checks joinLines, which ends every line with
 * the chosen break, and trimText, which strips characters with codes up to 32 from both ends.
 */
#include "core/text/Lines.h"
#include "core/text/Trim.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using mw::text::joinLines;
using mw::text::LineBreak;
using mw::text::splitLines;
using mw::text::trimText;

TEST(SplitLines, SplitsAtEveryBreakKindWithoutTrailingEmptyLine) {
    struct Case {
        QString text;
        QStringList lines;
        LineBreak first;
    };
    const Case cases[] = {
        {QString(), {}, LineBreak::None},
        {QStringLiteral("a"), {QStringLiteral("a")}, LineBreak::None},
        {QStringLiteral("\n"), {QString()}, LineBreak::Lf},
        {QStringLiteral("\r\n"), {QString()}, LineBreak::CrLf},
        {QStringLiteral("a\nb"), {QStringLiteral("a"), QStringLiteral("b")}, LineBreak::Lf},
        {QStringLiteral("a\nb\n"), {QStringLiteral("a"), QStringLiteral("b")}, LineBreak::Lf},
        {QStringLiteral("a\rb\r"), {QStringLiteral("a"), QStringLiteral("b")}, LineBreak::Cr},
        {QStringLiteral("a\r\n\r\n"), {QStringLiteral("a"), QString()}, LineBreak::CrLf},
        {QStringLiteral("\n\na"), {QString(), QString(), QStringLiteral("a")}, LineBreak::Lf},
        // CR LF is one break, LF CR two; the first break decides the reported kind.
        {QStringLiteral("a\r\nb\nc\rd"),
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")},
         LineBreak::CrLf},
        {QStringLiteral("a\n\rb"),
         {QStringLiteral("a"), QString(), QStringLiteral("b")},
         LineBreak::Lf},
        {QStringLiteral("a\r\r\nb"),
         {QStringLiteral("a"), QString(), QStringLiteral("b")},
         LineBreak::Cr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Starts first at a kind other than the expected one, so the check below fails unless
        // splitLines writes it, even when it must write None.
        LineBreak first = LineBreak::Lf == c.first ? LineBreak::Cr : LineBreak::Lf;
        EXPECT_EQ(splitLines(c.text, &first), c.lines);
        EXPECT_EQ(first, c.first);
    }
}

TEST(JoinLines, EndsEveryLineAndRoundTrips) {
    const QStringList lines = {QStringLiteral("a"), QString(), QStringLiteral("b")};
    // The last line is ended too, so ["a", "", "b"] with CR LF gives "a\r\n\r\nb\r\n", and an
    // empty list gives an empty string.
    EXPECT_EQ(joinLines(lines, LineBreak::CrLf), QStringLiteral("a\r\n\r\nb\r\n"));
    EXPECT_EQ(joinLines(lines, LineBreak::Lf), QStringLiteral("a\n\nb\n"));
    EXPECT_EQ(joinLines(lines, LineBreak::Cr), QStringLiteral("a\r\rb\r"));
    EXPECT_EQ(joinLines({}, LineBreak::CrLf), QString());
    // No break of its own must not glue the lines together.
    EXPECT_EQ(splitLines(joinLines(lines, LineBreak::None)), lines);
    // A trailing empty line survives the round trip.
    const QStringList trailingEmpty = {QStringLiteral("a"), QString()};
    // joinLines gives "a\n\n"; splitLines drops only the empty line after the final break, which
    // leaves ["a", ""].
    EXPECT_EQ(splitLines(joinLines(trailingEmpty, LineBreak::Lf)), trailingEmpty);
}

// NUL, codes 1 to 31 and space go from the ends; 0x7F and U+00A0 stay because they are above 32,
// and inner spaces stay because they are not at an end.
TEST(TrimText, RemovesCodesUpTo32AtBothEndsOnly) {
    struct Case {
        QString in;
        QString out;
    };
    const Case cases[] = {
        {QString(), QString()},
        {QStringLiteral(" \t\r\n "), QString()},
        {QStringLiteral("\x01\x1F a b \x7F"), QStringLiteral("a b \x7F")},
        {QStringView(u"\0x\0", 3).toString(), QStringLiteral("x")},
        {QStringLiteral("\r\n- trigger: a\r\n"), QStringLiteral("- trigger: a")},
        // Non-breaking space (A0) is above 32 and stays.
        {QStringLiteral(u"\u00A0x "), QStringLiteral(u"\u00A0x")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trimText(c.in), c.out);
}
