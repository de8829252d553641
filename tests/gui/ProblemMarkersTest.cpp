/*
 * Checks that ProblemMarkers, attached to a QsciScintilla editor, marks findings in pieces while
 * the event loop runs and reports through marking() whether work is still pending. It also checks
 * that a later show() call supersedes an earlier one instead of adding to it. One helper builds
 * one finding per line and another counts the lines that carry any margin marker. The test drives
 * the event loop until marking stops, then reads the indicators at the last finding.
 */
#include "gui/editor/ProblemMarkers.h"

#include <QCoreApplication>
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

using mw::analysis::LintFinding;
using mw::analysis::Severity;

namespace {

// Builds one finding per 1-based line, all at column 5 with the same rule and severity, so 30000
// lines give 30000 findings.
std::vector<LintFinding> findingOnEveryLine(int lines, Severity severity) {
    std::vector<LintFinding> findings;
    for (int line = 1; line <= lines; ++line)
        findings.push_back({QString(), line, 5, QStringLiteral("duplicate-trigger"), severity,
                            QStringLiteral("m")});
    return findings;
}

// Counts 0-based editor lines with any margin marker set; markersAtLine returns a bit mask, so a
// nonzero mask counts the line once however many markers it holds.
int markedLines(QsciScintilla& editor) {
    int marked = 0;
    for (int line = 0; line < editor.lines(); ++line)
        marked += editor.markersAtLine(line) != 0 ? 1 : 0;
    return marked;
}

} // namespace

// Many findings are marked between events; the marks end up complete, and newer findings given
// while older ones are still being marked replace them instead of mixing with them.
TEST(ProblemMarkers, ManyFindingsAreMarkedBetweenEventsAndNewerOnesReplaceThem) {
    QsciScintilla editor;
    editor.setUtf8(true);
    constexpr int kLines = 30000;
    QString text;
    for (int line = 0; line < kLines; ++line)
        text += QStringLiteral("  - trigger: \":t%1\"\n").arg(line);
    editor.setText(text);
    mw::gui::ProblemMarkers markers(&editor);

    markers.show(findingOnEveryLine(kLines, Severity::Warning));
    markers.show(findingOnEveryLine(kLines, Severity::Error));
    // The turn cap stops the loop if marking never ends; the assertion after it then fails instead
    // of the test hanging.
    for (int turns = 0; markers.marking() && turns < 100000; ++turns)
        QCoreApplication::processEvents();
    ASSERT_FALSE(markers.marking());
    EXPECT_EQ(markedLines(editor), kLines);
    using Sci = QsciScintillaBase;
    // This is the last finding's line and column. Since the Error set was shown second, only the
    // error indicator may be set there, which shows the warnings were replaced rather than mixed
    // in.
    const long at = mw::gui::ProblemMarkers::positionOf(&editor, kLines, 5);
    EXPECT_NE(editor.SendScintilla(Sci::SCI_INDICATORVALUEAT, markers.errorIndicator(), at), 0);
    EXPECT_EQ(editor.SendScintilla(Sci::SCI_INDICATORVALUEAT, markers.warningIndicator(), at), 0);

    // No events are processed before the count, so an empty set must clear all margin markers
    // within the call.
    markers.show({});
    EXPECT_EQ(markedLines(editor), 0);
}
