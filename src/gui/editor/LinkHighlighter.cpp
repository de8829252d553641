/*
 * Marks addresses in the visible lines with a Scintilla indicator and turns Ctrl+left-click on one
 * into the activated signal. The constructor defines the indicator, reruns refresh on content
 * changes and vertical scrolls, and filters mouse releases on the viewport. refresh and linkAt
 * both read a line as UTF-8 bytes through lineBytes. Scintilla positions count bytes while
 * findLinks works on QString indexes, so both methods convert offsets with the Utf8Offsets
 * helpers.
 */
#include "gui/editor/LinkHighlighter.h"

#include "core/workspace/LinkFinder.h"
#include "core/workspace/Utf8Offsets.h"

#include <QMouseEvent>
#include <Qsci/qsciscintilla.h>

namespace mw::gui {

namespace {

using Sci = QsciScintillaBase;

// Longer lines (minified data, say) are not searched for addresses.
constexpr qsizetype kLongestLine = 64 * 1024;

// Returns the bytes of a line without its line end and always sets start to the line's first
// position. The result is empty for an empty line or one longer than kLongestLine bytes. For
// example, a line spanning positions 100 to 180 gives 80 bytes and a start of 100.
QByteArray lineBytes(const QsciScintilla* editor, long line, long& start) {
    start = editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long end =
        editor->SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    if (end <= start || end - start > kLongestLine)
        return {};
    return editor->bytes(static_cast<int>(start), static_cast<int>(end)).first(end - start);
}

} // namespace

LinkHighlighter::LinkHighlighter(QsciScintilla* editor) : QObject(editor), editor_(editor) {
    // Takes an indicator number from the editor; refresh and the colour setters use it.
    indicator_ = editor_->indicatorDefine(QsciScintilla::PlainIndicator);
    setDark(false);
    connect(editor_, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        // Only edits and vertical scrolls change which addresses are in view. Caret, selection and
        // horizontal-scroll updates skip the rescan.
        if (updated & (Sci::SC_UPDATE_CONTENT | Sci::SC_UPDATE_V_SCROLL))
            refresh();
    });
    editor_->viewport()->installEventFilter(this);
}

void LinkHighlighter::setDark(bool dark) {
    // The hover colour equals the normal one, so an address does not change colour under the
    // mouse.
    editor_->setIndicatorForegroundColor(dark ? QColor(0x87, 0xCE, 0xEB) : QColor(Qt::blue),
                                         indicator_);
    editor_->setIndicatorHoverForegroundColor(dark ? QColor(0x87, 0xCE, 0xEB) : QColor(Qt::blue),
                                              indicator_);
}

void LinkHighlighter::refresh() {
    const long firstShown = editor_->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    const long shown = editor_->SendScintilla(Sci::SCI_LINESONSCREEN);
    const long lines = editor_->SendScintilla(Sci::SCI_GETLINECOUNT);
    // Both display lines are mapped to document lines because folding makes the two differ. For
    // example, a 10-line document with 40 lines on screen gives last = min(9, …) = 9.
    const long first =
        editor_->SendScintilla(Sci::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(firstShown));
    const long last =
        std::min(lines - 1, editor_->SendScintilla(Sci::SCI_DOCLINEFROMVISIBLE,
                                                   static_cast<unsigned long>(firstShown + shown)));
    // Clearing and filling act on the current indicator, so it is set once before the loop.
    editor_->SendScintilla(Sci::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(indicator_));
    for (long line = first; line <= last; ++line) {
        long start = 0;
        const QByteArray bytes = lineBytes(editor_, line, start);
        // The line end is read again here because lineBytes returns no bytes for long lines. Old
        // underlines are still cleared on those lines.
        const long end =
            editor_->SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
        editor_->SendScintilla(Sci::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(start),
                               end - start);
        if (bytes.isEmpty())
            continue;
        const QString text = QString::fromUtf8(bytes);
        for (const workspace::FoundLink& link : workspace::findLinks(text)) {
            const qsizetype from = workspace::utf8OffsetOf(text, link.start);
            const qsizetype to = workspace::utf8OffsetOf(text, link.start + link.length);
            editor_->SendScintilla(Sci::SCI_INDICATORFILLRANGE,
                                   static_cast<unsigned long>(start + from),
                                   static_cast<long>(to - from));
        }
    }
}

std::optional<QUrl> LinkHighlighter::linkAt(qsizetype position) const {
    // SCI_POSITIONFROMPOINTCLOSE yields -1 when the point is not near text.
    if (position < 0)
        return std::nullopt;
    const long line =
        editor_->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    long start = 0;
    const QByteArray bytes = lineBytes(editor_, line, start);
    const QString text = QString::fromUtf8(bytes);
    // The position is turned back from a byte offset in the line into a QString index.
    const auto link = workspace::linkAt(text, workspace::indexOfUtf8Offset(text, position - start));
    if (!link)
        return std::nullopt;
    return link->url;
}

bool LinkHighlighter::eventFilter(QObject* watched, QEvent* event) {
    // The filter always returns false, so the click still reaches the editor and moves the caret.
    if (watched != editor_->viewport() || event->type() != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !(mouse->modifiers() & Qt::ControlModifier))
        return false;
    const QPoint at = mouse->position().toPoint();
    const long position =
        editor_->SendScintilla(Sci::SCI_POSITIONFROMPOINTCLOSE, static_cast<unsigned long>(at.x()),
                               static_cast<long>(at.y()));
    if (const auto url = linkAt(position))
        Q_EMIT activated(*url);
    return false;
}

} // namespace mw::gui
