/*
 * Builds the style tables of the four lexers, each in a light and a dark variant, and maps file
 * names to lexer kinds. makeLexer assembles each table from a list of StyleSpec entries. Style 0
 * is the default text, the entries follow in their given order, and three editor-role styles close
 * the list, so a token style's number is its entry's position plus one. lexerInfo builds all eight
 * tables once and hands out references to them. styleIndex and roleStyle search a table's styles
 * by name or by role.
 */
#include "core/lexing/StyleTable.h"

#include <QFileInfo>

namespace mw::lexing {

namespace {

// Light and dark colour of a style, with the rest of its look.
struct StyleSpec {
    const char16_t* name;
    // Each spec carries a foreground for both themes, and makeLexer keeps only the one that
    // matches the table's `dark` flag.
    int light;
    int dark;
    // Backgrounds default to kPaperColour, so a style with no background of its own shows the
    // lexer's paper in either theme.
    int lightBack = kPaperColour;
    int darkBack = kPaperColour;
    bool bold = false;
    bool italic = false;
    bool strikeOut = false;
    bool underline = false;
    int sizeDelta = 0;
    bool eolFill = false;
};

// These are stored in LexerInfo::paper, and token styles without their own background reach them
// through kPaperColour.
constexpr int kLightPaper = 0xFFFFFF;
constexpr int kDarkPaper = 0x2B2B2B;

// The editor styles every lexer has after its token styles.
void appendEditorStyles(std::vector<StyleDef>& styles, bool dark) {
    // The current-line and bracket styles use the same foreground that makeLexer gives the default
    // text.
    const int text = dark ? 0xFFFFFF : 0x000000;
    // These three styles carry non-Token roles, which is how LexerInfo::roleStyle finds them.
    // Appending them in this order fixes their numbers right after the last token style.
    styles.push_back({.name = QStringLiteral("Line"),
                      .foreground = text,
                      .background = dark ? 0x5F83A2 : 0xDAE7ED,
                      .role = StyleRole::CurrentLine});
    styles.push_back({.name = QStringLiteral("Collapsed"),
                      .foreground = dark ? 0xFFFFFF : 0x808080,
                      .border = 0x808080,
                      .role = StyleRole::Collapsed});
    // The background is kWindowTextColour, a value the theme resolves at use rather than a fixed
    // 0xRRGGBB.
    styles.push_back({.name = QStringLiteral("Brackets BG"),
                      .foreground = text,
                      .background = kWindowTextColour,
                      .role = StyleRole::BracketsBackground});
}

// `entries` become styles 1 to N in the order given, so callers must list them in the order of the
// lexer's style numbers. Example: the PowerShell list has 13 entries with Symbol first, so Symbol
// is style 1 and Preprocessor is 13, and Line, Collapsed and Brackets BG become 14, 15 and 16.
LexerInfo makeLexer(const QString& name, QStringList extensions, LexerKind kind, bool dark,
                    const QString& lineComment, std::initializer_list<StyleSpec> entries) {
    LexerInfo info;
    info.name = name;
    info.extensions = std::move(extensions);
    info.kind = kind;
    info.dark = dark;
    info.paper = dark ? kDarkPaper : kLightPaper;
    info.text = dark ? 0xFFFFFF : 0x000000;
    info.lineComment = lineComment;
    info.styles.push_back({.name = QStringLiteral("Default"), .foreground = info.text});
    for (const StyleSpec& entry : entries) {
        StyleDef style;
        style.name = QString::fromUtf16(entry.name);
        // The style's role is left at StyleDef's default, Token.
        style.foreground = dark ? entry.dark : entry.light;
        style.background = dark ? entry.darkBack : entry.lightBack;
        style.bold = entry.bold;
        style.italic = entry.italic;
        style.strikeOut = entry.strikeOut;
        style.underline = entry.underline;
        style.sizeDelta = entry.sizeDelta;
        style.eolFill = entry.eolFill;
        info.styles.push_back(style);
    }
    // The editor styles come after every entry, so they never shift the token style numbers.
    appendEditorStyles(info.styles, dark);
    return info;
}

// The 14 entries give YAML token styles 1 to 14, and the editor styles become 15 to 17.
LexerInfo yamlLexer(bool dark) {
    // The order is the lexer's own; "Line", "Collapsed" and "Brackets BG" follow as editor
    // styles.
    LexerInfo info = makeLexer(
        dark ? QStringLiteral("Espanso dark YML") : QStringLiteral("Espanso lite YML"),
        {QStringLiteral("yml")}, LexerKind::Yaml, dark, QStringLiteral("#"),
        {
            {.name = u"Comment", .light = 0x008000, .dark = 0xC0DCC0, .italic = true},
            {.name = u"Id key", .light = 0x0000FF, .dark = 0xA6CAF0},
            {.name = u"Id value", .light = 0x000000, .dark = 0xFFFFFF},
            {.name = u"Id special", .light = 0x0000FF, .dark = 0xA6CAF0},
            {.name = u"String", .light = 0xFF0000, .dark = 0xFF8080},
            {.name = u"Symbol", .light = 0x000000, .dark = 0xFFFFFF},
            {.name = u"Directive", .light = 0x0000FF, .dark = 0xFFD700, .lightBack = 0xC0C0C0},
            {.name = u"NewDoc", .light = 0x0000FF, .dark = 0xFFFFFF},
            {.name = u"Number", .light = 0x000000, .dark = 0xFFFFFF},
            {.name = u"Timestamp", .light = 0x000000, .dark = 0xFFFFFF},
            {.name = u"Handle", .light = 0x000000, .dark = 0xFFFFFF},
            {.name = u"Alias", .light = 0x000000, .dark = 0xFFFFFF},
            {.name = u"Env var", .light = 0x000000, .dark = 0xFFFFFF},
            {.name = u"\\Char", .light = 0x000000, .dark = 0xFFFFFF},
        });
    return info;
}

// An empty line comment leaves lineComment empty for Markdown. Styles with eolFill paint their
// background to the right edge, so quotes, code blocks, tables and fence lines shade whole lines.
LexerInfo markdownLexer(bool dark) {
    return makeLexer(
        dark ? QStringLiteral("Espanso dark Markdown") : QStringLiteral("SA lite Markdown"),
        {QStringLiteral("md"), QStringLiteral("mdx")}, LexerKind::Markdown, dark, QString(),
        {
            {.name = u"Heading", .light = 0x000080, .dark = 0x8FC8FF, .bold = true, .sizeDelta = 2},
            {.name = u"Comment", .light = 0x808080, .dark = 0xA0A0A0, .italic = true},
            {.name = u"Quote BG",
             .light = 0x404040,
             .dark = 0xD0D0D0,
             .lightBack = 0xEEF2F7,
             .darkBack = 0x3A3F44,
             .eolFill = true},
            {.name = u"Text", .light = 0x000000, .dark = 0xFFFFFF},
            {.name = u"Codeblock",
             .light = 0x000000,
             .dark = 0xE0E0E0,
             .lightBack = 0xF0F0F0,
             .darkBack = 0x383838,
             .eolFill = true},
            {.name = u"Block",
             .light = 0x800000,
             .dark = 0xE0B080,
             .lightBack = 0xF0F0F0,
             .darkBack = 0x383838},
            {.name = u"Link", .light = 0x0000FF, .dark = 0x87CEEB, .underline = true},
            {.name = u"Image", .light = 0x008080, .dark = 0x7FD4D4},
            {.name = u"Reference", .light = 0x800080, .dark = 0xD8A0F0},
            {.name = u"Footnote", .light = 0x808000, .dark = 0xD0D080},
            {.name = u"HTML Code", .light = 0x800000, .dark = 0xFFA07A},
            {.name = u"Bold", .light = 0x000000, .dark = 0xFFFFFF, .bold = true},
            {.name = u"Italic", .light = 0x000000, .dark = 0xFFFFFF, .italic = true},
            {.name = u"Bold-Italic",
             .light = 0x000000,
             .dark = 0xFFFFFF,
             .bold = true,
             .italic = true},
            {.name = u"Definition", .light = 0x006400, .dark = 0x90EE90},
            {.name = u"List", .light = 0xA00000, .dark = 0xFF8080, .bold = true},
            {.name = u"Crossed out", .light = 0x808080, .dark = 0xA0A0A0, .strikeOut = true},
            {.name = u"Mark-added",
             .light = 0x006400,
             .dark = 0x90EE90,
             .lightBack = 0xDFFFDF,
             .darkBack = 0x2F4F2F},
            {.name = u"Mark-deleted",
             .light = 0x8B0000,
             .dark = 0xFF9090,
             .lightBack = 0xFFDFDF,
             .darkBack = 0x4F2F2F,
             .strikeOut = true},
            {.name = u"Mark-edited",
             .light = 0x8B4500,
             .dark = 0xFFC080,
             .lightBack = 0xFFF0D0,
             .darkBack = 0x4F3F2F},
            {.name = u"Symbols", .light = 0xA00000, .dark = 0xFF8080},
            {.name = u"Math BG",
             .light = 0x000080,
             .dark = 0xC0C0FF,
             .lightBack = 0xF0F0FF,
             .darkBack = 0x30304A},
            {.name = u"Table BG",
             .light = 0x000000,
             .dark = 0xFFFFFF,
             .lightBack = 0xF5F5E8,
             .darkBack = 0x3A3A30,
             .eolFill = true},
            {.name = u"``` edge",
             .light = 0x808080,
             .dark = 0xA0A0A0,
             .lightBack = 0xF0F0F0,
             .darkBack = 0x383838,
             .eolFill = true},
        });
}

// The entries' order sets the batch style numbers 1 to 10.
LexerInfo batchLexer(bool dark) {
    return makeLexer(dark ? QStringLiteral("Espanso dark batch")
                          : QStringLiteral("Espanso lite batch"),
                     {QStringLiteral("bat"), QStringLiteral("cmd")}, LexerKind::Batch, dark,
                     QStringLiteral("::"),
                     {
                         {.name = u"Label", .light = 0x800080, .dark = 0xD8A0F0, .bold = true},
                         {.name = u"Comment", .light = 0x008000, .dark = 0xC0DCC0, .italic = true},
                         {.name = u"Keywords", .light = 0x0000FF, .dark = 0xA6CAF0, .bold = true},
                         {.name = u"Commands", .light = 0x000080, .dark = 0x87CEEB},
                         {.name = u"Text", .light = 0x404040, .dark = 0xE0E0E0},
                         {.name = u"String", .light = 0xFF0000, .dark = 0xFF8080},
                         {.name = u"Symbol", .light = 0x000000, .dark = 0xFFFFFF},
                         {.name = u"Number", .light = 0x008080, .dark = 0x7FD4D4},
                         {.name = u"Var", .light = 0xA05000, .dark = 0xFFC080},
                         {.name = u"Exec block",
                          .light = 0x000000,
                          .dark = 0xFFFFFF,
                          .lightBack = 0xF0F0F0,
                          .darkBack = 0x383838},
                     });
}

// The entries follow the psstyle enumeration one to one, from Symbol 1 to Preprocessor 13.
// Reordering one without the other colours tokens with the wrong style.
LexerInfo powerShellLexer(bool dark) {
    return makeLexer(
        dark ? QStringLiteral("Espanso dark PowerShell")
             : QStringLiteral("Espanso lite PowerShell"),
        {QStringLiteral("ps1")}, LexerKind::PowerShell, dark, QStringLiteral("#"),
        {
            {.name = u"Symbol", .light = 0x000000, .dark = 0xFFFFFF},
            {.name = u"Number", .light = 0x008080, .dark = 0x7FD4D4},
            {.name = u"String", .light = 0xFF0000, .dark = 0xFF8080},
            {.name = u"String here",
             .light = 0xA00000,
             .dark = 0xFFA0A0,
             .lightBack = 0xFFF5F5,
             .darkBack = 0x3A3030,
             .eolFill = true},
            {.name = u"Comment", .light = 0x008000, .dark = 0xC0DCC0, .italic = true},
            {.name = u"Id", .light = 0x000000, .dark = 0xFFFFFF},
            {.name = u"Id keyword", .light = 0x0000FF, .dark = 0xA6CAF0, .bold = true},
            {.name = u"Id type", .light = 0x008080, .dark = 0x7FD4D4},
            {.name = u"Variable", .light = 0x800080, .dark = 0xD8A0F0},
            {.name = u"Cmd", .light = 0x000080, .dark = 0x87CEEB},
            {.name = u"Operator", .light = 0x808080, .dark = 0xC0C0C0},
            {.name = u"Variable std", .light = 0x800080, .dark = 0xD8A0F0, .bold = true},
            {.name = u"Preprocessor", .light = 0x808000, .dark = 0xD0D080},
        });
}

} // namespace

// A linear search that returns the first style whose name equals `styleName` exactly; QString
// equality is case-sensitive.
int LexerInfo::styleIndex(const QString& styleName) const {
    for (std::size_t i = 0; i < styles.size(); ++i)
        if (styles[i].name == styleName)
            return static_cast<int>(i);
    return -1;
}

// For StyleRole::Token this returns 0, the default style, because StyleDef's role defaults to
// Token. A table built by makeLexer has exactly one style for each editor role.
int LexerInfo::roleStyle(StyleRole role) const {
    for (std::size_t i = 0; i < styles.size(); ++i)
        if (styles[i].role == role)
            return static_cast<int>(i);
    return -1;
}

// The tables are built on the first call. A function-local static is initialised once even when
// first calls are concurrent, and the returned references stay valid for the rest of the program.
const LexerInfo& lexerInfo(LexerKind kind, bool dark) {
    // Rows follow the LexerKind enumerators in declaration order, and columns are light then dark,
    // so a new kind needs a row at its enumerator's position.
    static const LexerInfo table[4][2] = {
        {yamlLexer(false), yamlLexer(true)},
        {markdownLexer(false), markdownLexer(true)},
        {batchLexer(false), batchLexer(true)},
        {powerShellLexer(false), powerShellLexer(true)},
    };
    // `kind` must be one of the four enumerators, because its value is used directly as the row
    // index.
    return table[static_cast<int>(kind)][dark ? 1 : 0];
}

std::optional<LexerKind> lexerKindForFileName(const QString& fileName,
                                              std::optional<LexerKind> otherwise) {
    // Only the file name itself is examined, so a dot in a directory name is never taken for an
    // extension.
    const QString name = QFileInfo(fileName).fileName();
    // The last dot wins: "backup.md.yml" gives ".yml", while "notes.yml.bak" gives ".bak" and so
    // `otherwise`.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return otherwise;
    // The extension keeps its dot and its case, so ".YML" does not match. A name that is only
    // ".yml" still counts as YAML.
    const QStringView extension = QStringView(name).mid(dot);
    if (extension == u".yml")
        return LexerKind::Yaml;
    if (extension == u".bat" || extension == u".cmd")
        return LexerKind::Batch;
    if (extension == u".md" || extension == u".mdx")
        return LexerKind::Markdown;
    if (extension == u".ps1")
        return LexerKind::PowerShell;
    return otherwise;
}

} // namespace mw::lexing
