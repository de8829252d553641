/*
 * Table tests of the YAML lexer for match files, run through describeStyles, plus raw yamlTokens
 * types, fold levels per match and lineLengthAt. The rows pin down context rules: where a
 * dash-and-key, a comment, a quote or a number may start, which directive words depend on letter
 * case and on the light or dark table, and how an unclosed string carries across lines.
 */
#include "core/lexing/YamlLexer.h"
#include "LexingTestSupport.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace mw::lexing;
using mw::test::describeStyles;

namespace {

// One row: input and expected "piece=Style" string. Here checkRows takes the lexer itself, so the
// same helper serves both the light and the dark variant.
struct Row {
    const char16_t* text;
    const char16_t* expected;
};

void checkRows(const Lexer& lexer, std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
        const QString text = QString::fromUtf16(row.text);
        EXPECT_EQ(describeStyles(lexer, text), QString::fromUtf16(row.expected))
            << text.toStdString();
    }
}

} // namespace

// After the indentation, "- " and the first key form one Id key piece, also inside a flow mapping
// with or without a blank after the brace, and the leading spaces stay unstyled. A tab after the
// dash does not count: "-\tkey-x" gives plain values split at the hyphen.
TEST(YamlLexer, SequenceItemsAndTheirFirstKey) {
    checkRows(
        lexerFor(LexerKind::Yaml, false),
        {
            {u"  - trigger: ':fn'", u"- trigger=Id key | :=Id value | ':fn'=String"},
            {u"  - triggers: [a, b]",
             u"- triggers=Id key | :=Id value | [=Symbol | a=Id value | ,=Symbol | "
             u"b=Id value | ]=Symbol"},
            {u"  - { trigger: x }", u"- { trigger=Id key | :=Id value | x=Id value | }=Symbol"},
            {u"  - {trigger: x}", u"- {trigger=Id key | :=Id value | x=Id value | }=Symbol"},
            // Accented letters, "/" and "_" belong to the key; a digit ends the class but
            // the word goes on.
            {u"- café/b_c: x", u"- café/b_c=Id key | :=Id value | x=Id value"},
            {u"- ab1c: x", u"- ab1c=Id key | :=Id value | x=Id value"},
            // Not after the line's indentation: the dash is plain text.
            {u"a - trigger: x", u"a=Id value | trigger:=Id special | x=Id value"},
            // A dash at column 0 without a blank: the key up to its colon is "Id key".
            {u"-trigger: x", u"trigger=Id key | :=Id value | x=Id value"},
            {u"-\tkey-x: y", u"key=Id value | x:=Id value | y=Id value"},
        });
}

// "#" opens a comment only at the start of the line's text or after a blank or tab. Glued to a
// word, as in a URL fragment or "b#c", it is a lone Symbol.
TEST(YamlLexer, CommentsStartAtLineTextOrAfterABlank) {
    checkRows(lexerFor(LexerKind::Yaml, false),
              {
                  {u"# note", u"# note=Comment"},
                  {u"   # note", u"# note=Comment"},
                  {u"a: b # note", u"a:=Id value | b=Id value | # note=Comment"},
                  {u"a: b\t#x", u"a:=Id value | b=Id value | #x=Comment"},
                  {u"url: http://x.org/#top",
                   u"url:=Id value | http:=Id value | x.org=Id value | #=Symbol | top=Id value"},
                  {u"a: b#c", u"a:=Id value | b=Id value | #=Symbol | c=Id value"},
              });
}

// "matches:" is a directive in any case, while the light table takes "anchors:" only in lower
// case. Trigger and replace keys match regardless of case. "---" with text after it stays one
// NewDoc piece, and four dots are plain.
TEST(YamlLexer, KeywordRulesAndDocumentMarkers) {
    const Lexer& light = lexerFor(LexerKind::Yaml, false);
    const Lexer& dark = lexerFor(LexerKind::Yaml, true);
    checkRows(light, {
                         {u"matches:", u"matches:=Directive"},
                         {u"  MATCHES:", u"MATCHES:=Directive"},
                         {u"    replace: x", u"replace:=Id special | x=Id value"},
                         {u"    Trigger: x", u"Trigger:=Id special | x=Id value"},
                         {u"backend: Clipboard", u"backend:=Id special | Clipboard=Id value"},
                         // Listed without a colon, so no key token ever equals it.
                         {u"keyboard_layout: x", u"keyboard_layout:=Id value | x=Id value"},
                         {u"anchors:", u"anchors:=Directive"},
                         {u"Anchors:", u"Anchors:=Id value"},
                         {u"---", u"---=NewDoc"},
                         {u"--- !tag", u"--- !tag=NewDoc"},
                         {u"...", u"...=NewDoc"},
                         {u"....", u"....=Id value"},
                     });
    // The dark table styles "anchors:" as Id special in either case, so the same text gets a
    // different class in each variant.
    checkRows(dark, {
                        {u"anchors:", u"anchors:=Id special"},
                        {u"Anchors:", u"Anchors:=Id special"},
                        {u"matches:", u"matches:=Directive"},
                    });
}

// A number needs a blank after the colon: "n:12" and a bare "12" stay plain. "-5" is no number:
// the minus is unstyled and 5 is a value. Malformed literals such as 0b12 or 12ab stay plain as a
// whole, while "1.5ex" keeps only "1" as a number. A timestamp takes its time and zone only after
// a blank; with T only the date counts.
TEST(YamlLexer, StringsNumbersAndTimestamps) {
    checkRows(
        lexerFor(LexerKind::Yaml, false),
        {
            {u"a: \"x \\\" y\" z", u"a:=Id value | \"x \\\" y\"=String | z=Id value"},
            {u"a: 'it''s' z", u"a:=Id value | 'it''s'=String | z=Id value"},
            {u"a: [\"x\",'y']",
             u"a:=Id value | [=Symbol | \"x\"=String | ,=Symbol | 'y'=String | ]=Symbol"},
            // A quote directly after a character opens nothing.
            {u"a: b\"c'", u"a:=Id value | b=Id value | \"=Symbol | c=Id value | '=Symbol"},
            {u"n: 12", u"n:=Id value | 12=Number"},
            {u"n: 1_000 -5", u"n:=Id value | 1_000=Number | 5=Id value"},
            {u"n: 1.5e+3 2.5", u"n:=Id value | 1.5e+3=Number | 2.5=Number"},
            {u"n: 0x1F 0b101 0o17", u"n:=Id value | 0x1F=Number | 0b101=Number | 0o17=Number"},
            {u"n: 0b12 12ab", u"n:=Id value | 0b12=Id value | 12ab=Id value"},
            {u"n: 1.5ex", u"n:=Id value | 1=Number | .5ex=Id value"},
            {u"n:12", u"n:12=Id value"},
            {u"12", u"12=Id value"},
            {u"d: 2024-01-31", u"d:=Id value | 2024-01-31=Timestamp"},
            {u"d: 2024-01-31 10:20:30.5-05:00 Z",
             u"d:=Id value | 2024-01-31 10:20:30.5-05:00 Z=Timestamp"},
            {u"d: 2024-01-31T10:20:30", u"d:=Id value | 2024-01-31=Timestamp | T10:20:30=Id value"},
        });
}

// "!!str" is a handle but a lone "!" is a symbol; likewise "&a" and "*b" are aliases but a lone
// "*" is a symbol. "%USERPROFILE%" is an env var while "%1%" splits into symbols and a value, and
// "@" before a word is left unstyled.
TEST(YamlLexer, HandlesAliasesVariablesEscapesAndSymbols) {
    checkRows(lexerFor(LexerKind::Yaml, false),
              {
                  {u"k: !!str x", u"k:=Id value | !!str=Handle | x=Id value"},
                  {u"k: ! x", u"k:=Id value | !=Symbol | x=Id value"},
                  {u"k: &a *b * c", u"k:=Id value | &a=Alias | *b=Alias | *=Symbol | c=Id value"},
                  {u"p: %USERPROFILE%\\x %1%",
                   u"p:=Id value | %USERPROFILE%=Env var | \\x=\\Char | %=Symbol | 1=Id value | "
                   u"%=Symbol"},
                  {u"f: (a) | b > c @d",
                   u"f:=Id value | (=Symbol | a=Id value | )=Symbol | |=Symbol | b=Id value | "
                   u">=Symbol | c=Id value | d=Id value"},
              });
}

// An unclosed double quote swallows the later lines, so a dash-and-trigger line and a "#" line
// inside it lose their usual styles.
TEST(YamlLexer, UnterminatedDoubleQuotedStringRunsToTheEnd) {
    const Lexer& lexer = lexerFor(LexerKind::Yaml, false);
    const QString text = QStringLiteral("a: \"open\n  - trigger: x\n# no comment");
    EXPECT_EQ(describeStyles(lexer, text),
              QStringLiteral("a:=Id value | \"open\n  - trigger: x\n# no comment=String"));
    // Closed on a later line, the text after it is scanned again.
    EXPECT_EQ(describeStyles(lexer, QStringLiteral("a: \"x\\\"\ny\" # c")),
              QStringLiteral("a:=Id value | \"x\\\"\ny\"=String | # c=Comment"));
    // At the very start of the text no character precedes the quote, so it opens nothing.
    EXPECT_EQ(describeStyles(lexer, QStringLiteral("\"x\"")),
              QStringLiteral("\"=Symbol | x=Id value | \"=Symbol"));
}

// yamlTokens gives raw numeric types. The "-" glued to k is no token and k gets type 6, while "-
// trigger" after a blank is one token of type 8. Parentheses get type 9 rather than the comma's 3,
// and the "\\n" escape gets 10.
TEST(YamlLexer, TokenTypes) {
    const QString text = QStringLiteral("-k: 1 2024-01-01 \"s\" (x) \\n # c\n- trigger: ,");
    std::vector<std::pair<QString, int>> got;
    for (const YamlToken& token : yamlTokens(text))
        got.emplace_back(text.mid(token.start, token.length), token.type);
    const std::vector<std::pair<QString, int>> expected = {
        {QStringLiteral("k"), 6},         {QStringLiteral(":"), 2},
        {QStringLiteral("1"), 5},         {QStringLiteral("2024-01-01"), 7},
        {QStringLiteral("\"s\""), 4},     {QStringLiteral("("), 9},
        {QStringLiteral("x"), 2},         {QStringLiteral(")"), 9},
        {QStringLiteral("\\n"), 10},      {QStringLiteral("# c"), 1},
        {QStringLiteral("- trigger"), 8}, {QStringLiteral(":"), 2},
        {QStringLiteral(","), 3},
    };
    EXPECT_EQ(got, expected);
}

// An item starting with trigger, regex or a flow-mapped trigger opens a header. Every following
// line sits one level deeper until the next header: the replace item, the line inside the string,
// the blank line and the closing comment.
TEST(YamlLexer, EveryMatchIsOneFoldBlockUpToTheNextOrTheEnd) {
    const QString text = QStringLiteral("matches:\n"                   // 0
                                        "  - trigger: a\n"             // 1 opens
                                        "    replace: \"x\n"           // 2
                                        "  - trigger: in a string\"\n" // 3 inside the string
                                        "  - replace: z\n"             // 4 not an opener
                                        "  - regex: b\n"               // 5 opens
                                        "\n"                           // 6
                                        "  - { trigger: c }\n"         // 7 opens
                                        "  # end");                    // 8
    const Styling styling = styleText(lexerFor(LexerKind::Yaml, false), text);
    std::vector<int> levels;
    for (const LineInfo& line : styling.lines)
        levels.push_back(line.foldLevel);
    const int base = kFoldBase;
    const int header = kFoldBase | kFoldHeader;
    EXPECT_EQ(levels, (std::vector<int>{base, header, base + 1, base + 1, base + 1, header,
                                        base + 1, header, base + 1}));
}

// lineLengthAt counts from `from` up to and including the line break, with "\r\n" as one two-unit
// break and a lone "\r" as a break of its own.
TEST(LineLength, EveryKindOfLineBreakEndsALine) {
    struct Case {
        const char16_t* text;
        qsizetype from;
        qsizetype length;
    };
    // "ab\r\ncd" from 0 gives 4, and "a\r\rb\n" from 1 gives 1 because that "\r" has no "\n" after
    // it. Text without a break counts to its end, and empty text gives 0.
    const Case cases[] = {
        {u"ab\ncd", 0, 3},    {u"ab\r\ncd", 0, 4}, {u"ab\rcd\n", 0, 3}, {u"ab\rcd\n", 3, 3},
        {u"ab", 0, 2},        {u"ab\r", 0, 3},     {u"\r\n\r\n", 2, 2}, {u"a\r\rb\n", 1, 1},
        {u"x\ny\r\nz", 2, 3}, {u"", 0, 0},
    };
    for (const Case& c : cases) {
        const QStringView text(c.text);
        EXPECT_EQ(lineLengthAt(text, c.from), c.length)
            << text.toString().toStdString() << " from " << c.from;
    }
}
