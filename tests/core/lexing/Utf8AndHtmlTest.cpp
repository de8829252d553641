/*
 * Checks the byte-oriented side of styling and the HTML export. styleUtf8 must give exactly one
 * style byte per UTF-8 byte and agree with styling by UTF-16 units once converted, and invalid
 * bytes must keep their positions. highlightedHtmlPage must escape text and map style names to CSS
 * classes. lexerKindForFileName must pick a lexer from a file name.
 */
#include "core/lexing/HtmlPage.h"
#include "core/lexing/Utf8Styling.h"
#include "core/lexing/YamlLexer.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace mw::lexing;

TEST(Utf8Styling, OneStyleByteForEveryByte) {
    const Lexer& lexer = lexerFor(LexerKind::Yaml, false);
    // Two-, three- and four-byte characters inside a comment and a string.
    const QString text = QStringLiteral("a: 'é€😀' # ü\n  - trigger: x");
    const QByteArray utf8 = text.toUtf8();
    const Utf8Styling byBytes = styleUtf8(lexer, utf8);
    // Styles are stored as one char per byte, so their size must match the encoded length, not the
    // character count.
    ASSERT_EQ(byBytes.styles.size(), utf8.size());
    const Styling byUnits = styleText(lexer, text);
    // Converting the per-unit styles to bytes must reproduce the direct byte styling exactly,
    // including both units of the four-byte character, and the line records must match too.
    EXPECT_EQ(byBytes.styles, toUtf8Styles(text, byUnits.styles));
    EXPECT_EQ(byBytes.lines, byUnits.lines);
    const qsizetype quote = utf8.indexOf('\'');
    const qsizetype close = utf8.lastIndexOf('\'');
    // Every byte from quote to quote, continuation bytes included, must carry the string style.
    for (qsizetype i = quote; i <= close; ++i)
        EXPECT_EQ(byBytes.styles[i], char(yamlstyle::String)) << i;
    // "#" is followed by a blank and the two-byte ü, so "#" + 3 lands on ü's second, continuation
    // byte, which must still read as comment.
    EXPECT_EQ(byBytes.styles[utf8.indexOf('#') + 3], char(yamlstyle::Comment));
    // utf8Offset maps a UTF-16 index to its byte offset; the multi-byte characters before "#" push
    // the byte index past the unit index.
    EXPECT_EQ(utf8Offset(text, text.indexOf(u'#')), utf8.indexOf('#'));
}

TEST(Utf8Styling, InvalidBytesKeepTheirPlaces) {
    // A stray continuation byte, a cut sequence, an overlong form and a surrogate.
    const QByteArray utf8 = QByteArray("a: \x80 \xE2\x82 \xC0\xAF \xED\xA0\x80 # c\n");
    const Utf8Text decoded = decodeUtf8ForStyling(utf8);
    const Utf8Styling styling = styleUtf8(lexerFor(LexerKind::Yaml, true), utf8);
    ASSERT_EQ(styling.styles.size(), utf8.size());
    // The eight replacement characters come from one per bad byte: 1 for the stray byte, 2 for the
    // cut sequence, 2 for the overlong form and 3 for the surrogate.
    EXPECT_EQ(decoded.text.count(QChar(QChar::ReplacementCharacter)), 8);
    const qsizetype hash = utf8.indexOf('#');
    EXPECT_EQ(styling.styles.mid(hash, 3), QByteArray(3, char(yamlstyle::Comment)));
    // hash - 2 is the last byte of the surrogate sequence; hash - 1 is the blank. That byte stays
    // default instead of taking a neighbour's style.
    EXPECT_EQ(styling.styles[hash - 2], char(yamlstyle::Default));
}

TEST(HtmlPage, EscapesTextAndNamesStylesAsClasses) {
    // Class names are lower-cased, blanks become hyphens, and leading characters that are not
    // letters are dropped, as "\\Char" and "``` edge" show.
    EXPECT_EQ(cssClassName(QStringLiteral("Id key")), QStringLiteral("id-key"));
    EXPECT_EQ(cssClassName(QStringLiteral("\\Char")), QStringLiteral("char"));
    EXPECT_EQ(cssClassName(QStringLiteral("``` edge")), QStringLiteral("edge"));

    // The title is escaped as well as the code. The dark table sets the body colours, and styles
    // with italic or a background get those properties in their rule.
    const QString page =
        highlightedHtmlPage(QStringLiteral("k: \"<a href='x'>&amp;</a>\" # <b>\n"),
                            lexerFor(LexerKind::Yaml, true), QStringLiteral("a<b>.yml"));
    EXPECT_TRUE(page.startsWith(u"<!DOCTYPE html>\r\n"));
    EXPECT_TRUE(page.contains(u"<title>a&lt;b&gt;.yml</title>"));
    EXPECT_TRUE(page.contains(u"body { background-color: #2B2B2B; color: #FFFFFF; }"));
    EXPECT_TRUE(page.contains(u".string { color: #FF8080; }"));
    EXPECT_TRUE(page.contains(u".comment { color: #C0DCC0; font-style: italic; }"));
    EXPECT_TRUE(page.contains(u".directive { color: #FFD700; }"));
    EXPECT_TRUE(page.contains(
        u"<pre><span class=\"id-value\">k:</span> <span class=\"string\">&quot;&lt;a "
        u"href=&#39;x&#39;&gt;&amp;amp;&lt;/a&gt;&quot;</span> <span class=\"comment\"># "
        u"&lt;b&gt;</span>\n</pre>"));
    // The text keeps its own newlines inside a single pre element instead of getting a rule per
    // line.
    EXPECT_FALSE(page.contains(u".line {"));

    const QString light =
        highlightedHtmlPage(QStringLiteral("matches:"), lexerFor(LexerKind::Yaml, false), {});
    // The light table gives the directive style a background, which appears as a second property
    // on the same rule.
    EXPECT_TRUE(light.contains(u".directive { color: #0000FF; background-color: #C0C0C0; }"));
}

// The second argument is the kind already in use. It comes back unchanged when the extension is
// not known, so notes.txt with none gives none.
TEST(StyleTable, LexersByFileName) {
    using K = std::optional<LexerKind>;
    const K yaml = LexerKind::Yaml;
    EXPECT_EQ(lexerKindForFileName(QStringLiteral("/x/a.yml"), std::nullopt), yaml);
    EXPECT_EQ(lexerKindForFileName(QStringLiteral("a.cmd"), std::nullopt), K(LexerKind::Batch));
    EXPECT_EQ(lexerKindForFileName(QStringLiteral("a.mdx"), std::nullopt), K(LexerKind::Markdown));
    EXPECT_EQ(lexerKindForFileName(QStringLiteral("a.ps1"), std::nullopt),
              K(LexerKind::PowerShell));
    // The extension counts with its letter case: notes.PS1 keeps the YAML lexer after opening.
    EXPECT_EQ(lexerKindForFileName(QStringLiteral("notes.PS1"), yaml), yaml);
    EXPECT_EQ(lexerKindForFileName(QStringLiteral("notes.txt"), std::nullopt), K());
    EXPECT_EQ(lexerInfo(LexerKind::Markdown, false).name, QStringLiteral("SA lite Markdown"));
    EXPECT_EQ(lexerInfo(LexerKind::PowerShell, true).name,
              QStringLiteral("Espanso dark PowerShell"));
    const LexerInfo& yamlDark = lexerInfo(LexerKind::Yaml, true);
    // roleStyle turns a role into an index into styles, so the current-line colour is found
    // through the role, not through a fixed index.
    EXPECT_EQ(yamlDark.styles[static_cast<std::size_t>(yamlDark.roleStyle(StyleRole::CurrentLine))]
                  .background,
              0x5F83A2);
}
