/*
 * Picks a document's syntax lexer from its final extension, and finds the hint text for the token
 * under a column of a line. hintAt searches the line for each hint token without regard to letter
 * case, checks the word start and the column span, and hands the token to tokenHint for its text.
 */
#include "core/workspace/EditorChoices.h"

#include <QFileInfo>

namespace mw::workspace {

LexerKind lexerForFile(const QString& fileName, bool afterSave) {
    if (fileName.isEmpty())
        return LexerKind::Yaml;
    // Only the file name part is searched, so a dot in a folder name is never taken for an
    // extension.
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // The extension keeps its dot: "notes" gives an empty one and "a.tar.yml" gives ".yml".
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    if (extension == QStringLiteral(".yml"))
        return LexerKind::Yaml;
    if (extension == QStringLiteral(".bat") || extension == QStringLiteral(".cmd"))
        return LexerKind::Batch;
    if (extension == QStringLiteral(".md") || extension == QStringLiteral(".mdx"))
        return LexerKind::Markdown;
    if (extension == QStringLiteral(".ps1"))
        return LexerKind::PowerShell;
    return afterSave ? LexerKind::None : LexerKind::Yaml;
}

QString tokenHint(const QString& token) {
    // Lower-casing lets "Matches:" get the same hint as "matches:", since every key below is lower
    // case.
    const QString key = token.toLower();
    if (key == QStringLiteral("global_vars:"))
        return QStringLiteral("Define global variables above matches:\r\nThey are then available "
                              "to all matches\r\ncontained in the file and its children");
    if (key == QStringLiteral("matches:"))
        return QStringLiteral("Matches must be preceded by a matches: statement\r\nComments and "
                              "global_vars can go above matches:");
    if (key == QStringLiteral("- regex"))
        return QStringLiteral("The maximum length of a Regex match is 30\r\ncharacters including "
                              "captured name groups");
    if (key == QStringLiteral("replace:"))
        return QStringLiteral("For multi-line expansions use | to\r\ninclude newlines and "
                              "trailing spaces\r\nand > to fold newlines to spaces");
    if (key == QStringLiteral("- trigger"))
        return QStringLiteral("To preserve casing of trigger on match\r\nexpansion add "
                              "propagate_case: true");
    if (key == QStringLiteral("word:"))
        return QStringLiteral("Use left_word: true or right_word: true\r\nto limit match to start "
                              "or end of word");
    return {};
}

QString hintAt(const QString& lineText, qsizetype column) {
    static const QString tokens[] = {QStringLiteral("global_vars:"), QStringLiteral("matches:"),
                                     QStringLiteral("- regex"),      QStringLiteral("replace:"),
                                     QStringLiteral("- trigger"),    QStringLiteral("word:")};
    // Tokens are tried in array order, and the first match covering the column wins.
    for (const QString& token : tokens) {
        qsizetype from = 0;
        while ((from = lineText.indexOf(token, from, Qt::CaseInsensitive)) >= 0) {
            // The character before must not be a letter, digit or underscore, so "left_word:"
            // fails at "word:".
            const bool startsWord =
                from == 0 || !(lineText[from - 1].isLetterOrNumber() || lineText[from - 1] == u'_');
            // The span is half-open: "word:" starting at 4 covers columns 4 to 8.
            if (startsWord && column >= from && column < from + token.size())
                return tokenHint(token);
            // The search goes on past a match that starts no word or misses the column, so a later
            // occurrence can still hit.
            from += token.size();
        }
    }
    return {};
}

} // namespace mw::workspace
