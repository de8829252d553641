/*
 * Draws lint findings into one QsciScintilla: error and warning squiggle indicators, and circle
 * markers in margin kMargin, whose mask is widened so the margin's other markers stay visible.
 * show clears the old marks, stores the findings and hands them to markSome, which marks until its
 * time budget runs out. It then restarts the zero-interval single-shot timer rest_, which
 * continues on the next turn of the event loop. A viewport event filter turns tooltips over a
 * marker or squiggle into that line's messages, found again through markedPosition.
 */
#include "gui/editor/ProblemMarkers.h"

#include <QElapsedTimer>
#include <QHelpEvent>
#include <QToolTip>
#include <Qsci/qsciscintilla.h>
#include <algorithm>

namespace mw::gui {

namespace {

using Sci = QsciScintillaBase;

// Time given to marking per turn of the event loop.
constexpr int kSliceMs = 4;

const QColor kErrorColour(0xE5, 0x14, 0x00);
const QColor kWarningColour(0xF0, 0x96, 0x09);

long send(QsciScintilla* editor, unsigned int message, unsigned long wParam = 0, long lParam = 0) {
    return editor->SendScintilla(message, wParam, lParam);
}

} // namespace

ProblemMarkers::ProblemMarkers(QsciScintilla* editor) : QObject(editor), editor_(editor) {
    // Both indicators have the same squiggle style and differ only in colour.
    errorIndicator_ = editor_->indicatorDefine(QsciScintilla::SquiggleIndicator);
    warningIndicator_ = editor_->indicatorDefine(QsciScintilla::SquiggleIndicator);
    editor_->setIndicatorForegroundColor(kErrorColour, errorIndicator_);
    editor_->setIndicatorForegroundColor(kWarningColour, warningIndicator_);
    errorMarker_ = editor_->markerDefine(QsciScintilla::Circle);
    warningMarker_ = editor_->markerDefine(QsciScintilla::Circle);
    editor_->setMarkerBackgroundColor(kErrorColour, errorMarker_);
    editor_->setMarkerForegroundColor(kErrorColour.darker(130), errorMarker_);
    editor_->setMarkerBackgroundColor(kWarningColour, warningMarker_);
    editor_->setMarkerForegroundColor(kWarningColour.darker(130), warningMarker_);
    // The margin's current mask is read and extended rather than replaced, so markers already
    // shown there remain.
    const int mask = static_cast<int>(send(editor_, Sci::SCI_GETMARGINMASKN, kMargin));
    editor_->setMarginMarkerMask(kMargin, mask | (1 << errorMarker_) | (1 << warningMarker_));
    editor_->viewport()->installEventFilter(this);
    rest_.setSingleShot(true);
    // With interval 0, each continuation runs after pending events, so typing is served between
    // slices.
    rest_.setInterval(0);
    connect(&rest_, &QTimer::timeout, this, [this] { markSome(kSliceMs); });
}

long ProblemMarkers::positionOf(QsciScintilla* editor, int line, int column) {
    const long lines = send(editor, Sci::SCI_GETLINECOUNT);
    const long index = std::clamp<long>(line - 1, 0, std::max(0L, lines - 1));
    const long start = send(editor, Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(index));
    const long end = send(editor, Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(index));
    if (column <= 1)
        return start;
    const long at =
        send(editor, Sci::SCI_POSITIONRELATIVE, static_cast<unsigned long>(start), column - 1);
    // A result at or before the line start, or past the line end, falls back to the line end; e.g.
    // column 40 on a 10-character line gives that line's end.
    return at <= start || at > end ? end : at;
}

long ProblemMarkers::markedPosition(const analysis::LintFinding& finding) const {
    // Info findings get no squiggle and no marker, and -1 also keeps them out of messagesOn.
    if (finding.severity == analysis::Severity::Info)
        return -1;
    return positionOf(editor_, finding.line, finding.column);
}

void ProblemMarkers::clear() {
    const long length = send(editor_, Sci::SCI_GETLENGTH);
    // Indicators are cleared over the whole length, since edits may have moved them anywhere.
    for (const int indicator : {errorIndicator_, warningIndicator_}) {
        send(editor_, Sci::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(indicator));
        send(editor_, Sci::SCI_INDICATORCLEARRANGE, 0, length);
    }
    editor_->markerDeleteAll(errorMarker_);
    editor_->markerDeleteAll(warningMarker_);
    findings_.clear();
    next_ = 0;
    // Stopping rest_ keeps a pending slice from running on a list that has been replaced.
    rest_.stop();
}

void ProblemMarkers::show(const std::vector<analysis::LintFinding>& findings) {
    clear();
    findings_ = findings;
    // The first slice runs at once; markSome schedules the rest.
    markSome(kSliceMs);
}

void ProblemMarkers::markSome(int budgetMs) {
    QElapsedTimer clock;
    clock.start();
    while (next_ < findings_.size()) {
        mark(findings_[next_++]);
        // The clock is read only when next_ is a multiple of 64, so each slice marks at least 64
        // findings (or all that remain) and timing stays cheap.
        if ((next_ & 63) == 0 && clock.elapsed() >= budgetMs)
            break;
    }
    // rest_ restarts only while findings remain, so the chain ends after the last one.
    if (marking())
        rest_.start();
}

void ProblemMarkers::mark(const analysis::LintFinding& finding) {
    const long from = markedPosition(finding);
    if (from < 0)
        return;
    const bool error = finding.severity == analysis::Severity::Error;
    // The token the finding points at: the word there, or one character.
    long to = send(editor_, Sci::SCI_WORDENDPOSITION, static_cast<unsigned long>(from), 1);
    const long lineEnd = send(editor_, Sci::SCI_GETLINEENDPOSITION,
                              static_cast<unsigned long>(send(editor_, Sci::SCI_LINEFROMPOSITION,
                                                              static_cast<unsigned long>(from))));
    long start = from;
    if (to <= from)
        to = send(editor_, Sci::SCI_POSITIONAFTER, static_cast<unsigned long>(from));
    if (to > lineEnd) { // at the end of a line: mark the character before
        to = lineEnd;
        // The start moves back one character but never before the line start, so on an empty line
        // to equals start and no squiggle is drawn.
        start =
            std::max(send(editor_, Sci::SCI_POSITIONBEFORE, static_cast<unsigned long>(lineEnd)),
                     send(editor_, Sci::SCI_POSITIONFROMLINE,
                          static_cast<unsigned long>(send(editor_, Sci::SCI_LINEFROMPOSITION,
                                                          static_cast<unsigned long>(from)))));
    }
    if (to > start) {
        send(editor_, Sci::SCI_SETINDICATORCURRENT,
             static_cast<unsigned long>(error ? errorIndicator_ : warningIndicator_));
        send(editor_, Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start), to - start);
    }
    const int line = static_cast<int>(
        send(editor_, Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(from)));
    const unsigned present = editor_->markersAtLine(line);
    // An error adds its marker unless the line already has one; a warning adds its marker only
    // when the line has neither, so repeated findings never stack duplicate markers.
    if (error && !(present & (1u << errorMarker_)))
        editor_->markerAdd(line, errorMarker_);
    else if (!error && !(present & ((1u << errorMarker_) | (1u << warningMarker_))))
        editor_->markerAdd(line, warningMarker_);
}

QString ProblemMarkers::messagesOn(int line) const {
    QStringList messages;
    const unsigned present = editor_->markersAtLine(line);
    // Lines without a marker return at once, skipping the scan of all findings.
    if (!(present & ((1u << errorMarker_) | (1u << warningMarker_))))
        return {};
    // Each finding's line is worked out again from its stored line and column.
    for (const analysis::LintFinding& finding : findings_) {
        const long at = markedPosition(finding);
        if (at >= 0 &&
            send(editor_, Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(at)) == line)
            messages.append(analysis::severityName(finding.severity) + QStringLiteral(": ") +
                            finding.message);
    }
    return messages.join(u'\n');
}

bool ProblemMarkers::eventFilter(QObject* watched, QEvent* event) {
    if (watched != editor_->viewport() || event->type() != QEvent::ToolTip || findings_.empty())
        return QObject::eventFilter(watched, event);
    const auto* help = static_cast<QHelpEvent*>(event);
    int left = 0;
    // left is where margin kMargin begins: the sum of the widths of the margins before it.
    for (int margin = 0; margin < kMargin; ++margin)
        left += editor_->marginWidth(margin);
    const int right = left + editor_->marginWidth(kMargin);
    const long position =
        send(editor_, Sci::SCI_POSITIONFROMPOINT,
             static_cast<unsigned long>(std::max(help->pos().x(), right)), help->pos().y());
    const int line = static_cast<int>(
        send(editor_, Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    // Over the marker, or over a squiggle in the text.
    bool over = help->pos().x() >= left && help->pos().x() < right;
    if (!over && help->pos().x() >= right) {
        // To the right of the gutter, only a character actually under the point counts; away from
        // text this gives -1.
        const long at = send(editor_, Sci::SCI_POSITIONFROMPOINTCLOSE,
                             static_cast<unsigned long>(help->pos().x()), help->pos().y());
        over = at >= 0 && (send(editor_, Sci::SCI_INDICATORVALUEAT,
                                static_cast<unsigned long>(errorIndicator_), at) != 0 ||
                           send(editor_, Sci::SCI_INDICATORVALUEAT,
                                static_cast<unsigned long>(warningIndicator_), at) != 0);
    }
    const QString text = over ? messagesOn(line) : QString();
    if (text.isEmpty())
        return QObject::eventFilter(watched, event);
    QToolTip::showText(help->globalPos(), text, editor_);
    // The event is consumed once a tooltip has been shown.
    return true;
}

} // namespace mw::gui
