/*
 * Table-driven checks of the Markdown, Batch and PowerShell lexers. Each row pairs an input with
 * the styled stretches that describeStyles reports for it. checkRows fetches one lexer per kind
 * and compares every row, printing the input on a mismatch so the failing row can be found. The
 * last test reads fold levels straight from the styling's line records instead of going through
 * describeStyles.
 */
#include "LexingTestSupport.h"
#include "core/lexing/Lexer.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace mw::lexing;
using mw::test::describeStyles;

namespace {

// One table row: the input text and the expected "piece=Style" string. Both are UTF-16 literals,
// so non-ASCII input needs no encoding step.
struct Row {
    const char16_t* text;
    const char16_t* expected;
};

// Looks the lexer up once for all rows. Every test in this file passes false, so all style names
// come from that same variant's table.
void checkRows(LexerKind kind, std::initializer_list<Row> rows) {
    const Lexer& lexer = lexerFor(kind, false);
    for (const Row& row : rows) {
        const QString text = QString::fromUtf16(row.text);
        // The input text is streamed after the check because the rows carry no labels of their
        // own.
        EXPECT_EQ(describeStyles(lexer, text), QString::fromUtf16(row.expected))
            << text.toStdString();
    }
}

} // namespace

// Runs named Text are listed because in this lexer Text is a real style, not style 0. A setext
// underline gets Heading while its title line keeps Text, and a task checkbox or a numbered marker
// such as "12." is styled as List.
TEST(MarkdownLexer, BlocksAndInlineMarks) {
    checkRows(LexerKind::Markdown,
              {
                  {u"## Head", u"## Head=Heading"},
                  {u"Title\n===", u"Title=Text | ====Heading"},
                  {u"a *i* **b** ***bi*** ~~s~~ `c`",
                   u"a =Text | *i*=Italic |  =Text | **b**=Bold |  =Text | ***bi***=Bold-Italic | "
                   u" =Text | ~~s~~=Crossed out |  =Text | `c`=Block"},
                  {u"see [l](u) ![i](p) [r][1] [^2] $x$",
                   u"see =Text | [l](u)=Link |  =Text | ![i](p)=Image |  =Text | [r][1]=Reference "
                   u"|  =Text | [^2]=Footnote |  =Text | $x$=Math BG"},
                  {u"{++a++} {--b--} {~~c~>d~~}",
                   u"{++a++}=Mark-added |  =Text | {--b--}=Mark-deleted |  =Text | "
                   u"{~~c~>d~~}=Mark-edited"},
                  {u"<b>x</b> <!-- c -->",
                   u"<b>=HTML Code | x=Text | </b>=HTML Code |  =Text | <!-- c -->=Comment"},
                  {u"> quote", u"> quote=Quote BG"},
                  {u"- [x] done", u"-=List | [x]=List |  done=Text"},
                  {u"12. item", u"12.=List |  item=Text"},
                  {u"| a | b |", u"| a | b |=Table BG"},
                  {u"[1]: http://x", u"[1]: http://x=Reference"},
                  {u"[^1]: note", u"[^1]:=Footnote |  note=Text"},
                  {u"term\n: meaning", u"term=Text | :=Definition |  meaning=Text"},
                  {u"***", u"***=Symbols"},
              });
}

// These rows span line breaks, so they show which states survive one. Front matter and fences
// style their opening and closing lines, newline included, as "``` edge". A tilde fence is not
// closed by an inner ``` line, so "# no" stays code. An indented line is code after an empty line,
// but not straight after a paragraph, where its indentation is left unstyled.
TEST(MarkdownLexer, StatesCarriedAcrossLines) {
    checkRows(LexerKind::Markdown,
              {
                  // Front matter only at the very start of the text.
                  {u"---\nk: v\n---\ntext",
                   u"---\n=``` edge | k: v\n=Block | ---\n=``` edge | text=Text"},
                  {u"~~~~\n```\n# no\n~~~~\nx",
                   u"~~~~\n=``` edge | ```\n# no\n=Codeblock | ~~~~\n=``` edge | x=Text"},
                  {u"a <!-- c\n# no\n--> b", u"a =Text | <!-- c\n# no\n-->=Comment |  b=Text"},
                  {u"\n    code\n    more", u"    code\n    more=Codeblock"},
                  {u"para\n    not code", u"para=Text | not code=Text"},
              });
}

// Leading blanks, as in "  :: note", are left out of the runs. Variables cover %1, %~dp0, %%i,
// substring forms and !v!. "equ" reads as Symbol, a dotted digit group is one Number, and a
// backtick block inside for parentheses is an Exec block.
TEST(BatchLexer, CommentsLabelsVariablesAndWords) {
    checkRows(LexerKind::Batch,
              {
                  {u"rem note", u"rem note=Comment"},
                  {u"  :: note", u":: note=Comment"},
                  {u":loop", u":loop=Label"},
                  {u"goto loop", u"goto=Keywords | loop=Label"},
                  {u"@echo off & echo %1 x",
                   u"@=Symbol | echo=Keywords |  off =Text | &=Symbol | echo=Keywords |  =Text | "
                   u"%1=Var |  x=Text"},
                  {u"set a=%~dp0 %%i %PATH:~0,2% !v!",
                   u"set=Keywords | ==Symbol | %~dp0=Var | %%i=Var | %PATH:~0,2%=Var | !v!=Var"},
                  {u"if %a% equ 10 ping 192.168.0.1",
                   u"if=Keywords | %a%=Var | equ=Symbol | 10=Number | ping=Commands | "
                   u"192.168.0.1=Number"},
                  {u"for /f %%a in (`dir`) do \"x\"",
                   u"for=Keywords | %%a=Var | in=Keywords | (=Symbol | `dir`=Exec block | "
                   u")=Symbol | do=Keywords | \"x\"=String"},
              });
}

// $_ and $true get "Variable std", apart from ordinary variables, and a number may carry a suffix
// such as kb. A here-string and a block comment hide the "#" lines inside them. Single-quoted
// strings may run over a line break.
TEST(PowerShellLexer, TokensAndRegions) {
    checkRows(LexerKind::PowerShell,
              {
                  {u"#Requires -Version 5", u"#Requires -Version 5=Preprocessor"},
                  {u"$a = 1kb # c", u"$a=Variable | ==Symbol | 1kb=Number | # c=Comment"},
                  {u"$global:x + ${my var} + $_ + $true",
                   u"$global:x=Variable | +=Symbol | ${my var}=Variable | +=Symbol | "
                   u"$_=Variable std | +=Symbol | $true=Variable std"},
                  {u"[string]$s -eq 'a' -ceq \"b`\"\"",
                   u"[string]=Id type | $s=Variable | -eq=Operator | 'a'=String | -ceq=Operator | "
                   u"\"b`\"\"=String"},
                  {u"function Get-X { Write-Host x }",
                   u"function=Id keyword | Get-X=Cmd | {=Symbol | Write-Host=Cmd | x=Id | "
                   u"}=Symbol"},
                  {u"$h = @\"\n# not\n\"@ + 1",
                   u"$h=Variable | ==Symbol | @\"\n# not\n\"@=String here | +=Symbol | 1=Number"},
                  {u"<# a\nb #> x", u"<# a\nb #>=Comment | x=Id"},
                  {u"'multi\nline' x", u"'multi\nline'=String | x=Id"},
              });
}

TEST(PowerShellLexer, BracesFold) {
    const Styling styling = styleText(lexerFor(LexerKind::PowerShell, false),
                                      QStringLiteral("function F {\n  if (1) {\n  }\n}\nx"));
    std::vector<int> levels;
    for (const LineInfo& line : styling.lines)
        levels.push_back(line.foldLevel);
    // A line's level is the brace depth at its start, and a line that opens a brace also carries
    // kFoldHeader. Trace: "function F {" gives base|header, "  if (1) {" gives base+1|header, "
    // }" gives base+2, "}" gives base+1 and "x" gives base.
    EXPECT_EQ(levels, (std::vector<int>{kFoldBase | kFoldHeader, (kFoldBase + 1) | kFoldHeader,
                                        kFoldBase + 2, kFoldBase + 1, kFoldBase}));
}
