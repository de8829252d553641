/*
 * Checks that StyledDocument, after each replace, holds the same styles and lines as styleText run
 * on its full text. A random edit driver applies inserts of syntax-heavy pieces and short
 * deletions. It runs over a sample of a YAML corpus and over small Markdown, Batch and PowerShell
 * texts. A last test checks that an edit which leaves the carried state unchanged restyles only
 * its own line, while an opening quote restyles the lines that follow.
 */
#include "core/lexing/StyledDocument.h"
#include "support/Printers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace mw::lexing;

namespace {

// Pieces that change what the following lines mean: quotes, comment marks, block openers,
// fences, here-strings, braces, and every kind of line break.
const QString kPieces[] = {
    QStringLiteral("\""),
    QStringLiteral("'"),
    QStringLiteral("#"),
    QStringLiteral("\n"),
    QStringLiteral("\r\n"),
    QStringLiteral("\r"),
    QStringLiteral("  - trigger: "),
    QStringLiteral("- regex: x\n"),
    QStringLiteral("\\"),
    QStringLiteral("```\n"),
    QStringLiteral("---\n"),
    QStringLiteral("<!--"),
    QStringLiteral("-->"),
    QStringLiteral("@\"\n"),
    QStringLiteral("\"@"),
    QStringLiteral("<#"),
    QStringLiteral("#>"),
    QStringLiteral("{"),
    QStringLiteral("}"),
    QStringLiteral("("),
    QStringLiteral("é"),
    QStringLiteral("x"),
    QStringLiteral(" "),
};

// Applies random edits and checks after each that the document's styles and lines equal a
// fresh styling of its whole text.
void checkRandomEdits(const Lexer& lexer, const QString& original, QRandomGenerator& random,
                      int edits, const std::string& label) {
    // Each edit picks a position in [0, size], deletes up to 40 characters after it one time in
    // four, and inserts zero to two pieces. Every result is then checked against a fresh full
    // styling.
    StyledDocument document(lexer, original);
    for (int e = 0; e < edits; ++e) {
        const qsizetype size = document.text().size();
        const qsizetype position = random.bounded(size + 1);
        // The deletion is bounded by the text after the position, so at the end of the text the
        // only choice is 0.
        const qsizetype removed = random.bounded(4) == 0
                                      ? random.bounded(std::min<qsizetype>(size - position, 40) + 1)
                                      : 0;
        QString inserted;
        const int pieces = random.bounded(3);
        for (int p = 0; p < pieces; ++p)
            inserted += kPieces[random.bounded(static_cast<int>(std::size(kPieces)))];
        document.replace(position, removed, inserted);

        const Styling full = styleText(lexer, document.text());
        ASSERT_EQ(document.styles(), QByteArrayView(full.styles))
            << label << " edit " << e << " at " << position;
        ASSERT_EQ(document.lines(), full.lines) << label << " edit " << e;
        ASSERT_EQ(document.lineCount(), static_cast<int>(full.lines.size()));
    }
}

} // namespace

TEST(StyledDocument, EditsRestyleLikeAFullScanOverTheHubCorpus) {
    const QString hub = QStringLiteral(MATCHWRIGHT_CORPUS "/espanso-hub");
    if (!QDir(hub).exists())
        GTEST_SKIP() << "corpus not present";
    QStringList files;
    QDirIterator it(hub, {QStringLiteral("*.yml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    ASSERT_FALSE(files.isEmpty());
    // A fixed seed makes every run apply the same edits, so a failure can be replayed.
    QRandomGenerator random(4);
    // A spread of the corpus, bounded so the test stays quick.
    const qsizetype step = std::max<qsizetype>(files.size() / 25, 1);
    for (qsizetype i = 0; i < files.size(); i += step) {
        QFile file(files[i]);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        // Long files are cut to 20000 characters, which bounds the cost of the 40 full restylings
        // each file gets.
        if (text.size() > 20000)
            text.truncate(20000);
        // Successive sampled files alternate the second argument of lexerFor, so both settings are
        // covered.
        checkRandomEdits(lexerFor(LexerKind::Yaml, (i / step) % 2 == 1), text, random, 40,
                         files[i].toStdString());
    }
}

TEST(StyledDocument, EditsRestyleLikeAFullScanForTheOtherLexers) {
    const QString markdown = QStringLiteral(
        "---\ntitle: x\n---\n# Head\ntext *it* and **b**\n\n    code\n```yaml\nk: v\n```\n"
        "> quote\n- [ ] task\n| a | b |\n<!-- c\n-->\n");
    const QString batch = QStringLiteral(
        "@echo off\nrem c\n:start\nif exist a (\n  echo %~dp0 \"q\"\n  goto start\n)\n");
    const QString powerShell = QStringLiteral(
        "#Requires -Version 5\nfunction F {\n  param([string]$a)\n  $x = @\"\nhere\n\"@\n"
        "  <# block\n  #> if ($a -eq 1) { Write-Host 'x' }\n}\n");
    QRandomGenerator random(7);
    // Thirty rounds share one generator, so each round makes different edits to the same three
    // texts.
    for (int round = 0; round < 30; ++round) {
        checkRandomEdits(lexerFor(LexerKind::Markdown, false), markdown, random, 20, "md");
        checkRandomEdits(lexerFor(LexerKind::Batch, true), batch, random, 20, "bat");
        checkRandomEdits(lexerFor(LexerKind::PowerShell, false), powerShell, random, 20, "ps1");
    }
}

TEST(StyledDocument, AKeystrokeRestylesItsLineOnlyUnlessTheStateChanges) {
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("  - trigger: \":t%1\"\n    replace: x\n").arg(i);
    // 200 entries of two lines each make 400 lines of uniform YAML.
    StyledDocument document(lexerFor(LexerKind::Yaml, false), text);
    const int line = 201;
    const qsizetype at = document.lineStart(line) + 13;
    const auto typed = document.replace(at, 0, QStringLiteral("y"));
    // Typing one letter inside a line leaves the state carried to the next line unchanged, so the
    // changed range starts and ends at that line.
    EXPECT_EQ(typed.firstLine, line);
    EXPECT_LE(typed.lastLine, line);
    // An opening quote changes the state carried on, so the lines below are restyled up to the
    // next quote that closes it.
    const auto quoted = document.replace(document.lineStart(line) + 4, 0, QStringLiteral("\""));
    EXPECT_GT(quoted.lastLine, line);
    // After the quote, the whole document must still match a full styling.
    EXPECT_EQ(document.styles(),
              QByteArrayView(styleText(lexerFor(LexerKind::Yaml, false), document.text()).styles));
}
