#pragma once

#include "core/analysis/Lint.h"

#include <QObject>
#include <QTimer>
#include <vector>

class QsciScintilla;

namespace mw::gui {

// Shows lint findings in one editor: a squiggle under the token a finding points at, a marker
// in the gutter of its line (red for errors, orange for warnings; info stays in the Problems
// panel) and the messages of a line as the tooltip of its marker. Edits move the marks with
// the text until the next findings replace them. Thousands of findings are marked a few
// milliseconds at a time between events, so typing never waits for them.
class ProblemMarkers : public QObject {
    Q_OBJECT
public:
    // The symbol margin the marks share with the SyncEdit buttons.
    static constexpr int kMargin = 3;

    explicit ProblemMarkers(QsciScintilla* editor);

    void show(const std::vector<analysis::LintFinding>& findings);
    void clear();
    // True while findings given to show() are still being marked.
    bool marking() const { return next_ < findings_.size(); }
    const std::vector<analysis::LintFinding>& findings() const { return findings_; }
    // The messages of the findings on `line` (from 0), one per line of the text.
    QString messagesOn(int line) const;
    // Where the squiggle of a finding starts (a Scintilla position); -1 when it has none.
    long markedPosition(const analysis::LintFinding& finding) const;
    int errorIndicator() const { return errorIndicator_; }
    int warningIndicator() const { return warningIndicator_; }

    // The editor position of a line and column counted from 1 (columns in characters), kept
    // inside the document and its line.
    static long positionOf(QsciScintilla* editor, int line, int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Marks findings from next_ on for about `budgetMs`; schedules the rest.
    void markSome(int budgetMs);
    void mark(const analysis::LintFinding& finding);

    QsciScintilla* editor_;
    QTimer rest_;
    std::size_t next_ = 0;
    int errorIndicator_;
    int warningIndicator_;
    int errorMarker_;
    int warningMarker_;
    std::vector<analysis::LintFinding> findings_;
};

} // namespace mw::gui
