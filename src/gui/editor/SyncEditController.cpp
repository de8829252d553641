/*
 * Drives a SyncEdit block on one QsciScintilla: a gutter margin holds the create and remove
 * buttons, five indicators paint the range and its active and inactive occurrences, and edits in
 * the active occurrence are repeated in the others. onModified receives each text change from
 * SCN_MODIFIED, passes it to the block and queues the mirror changes it returns in pending_.
 * applyMirrors replays them as target replacements and ends with rescan, which rereads the range
 * into the block and repaints. Key presses pass through the event filter, which wraps the
 * keystroke and the replay in one undo action; other changes are flushed by a zero-delay timer.
 */
#include "gui/editor/SyncEditController.h"

#include "gui/shell/Icons.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QToolTip>
#include <Qsci/qsciscintilla.h>

namespace mw::gui {

namespace {

using Sci = QsciScintillaBase;

const QString kCreateHint = QStringLiteral("Create SyncEdit block");
const QString kRemoveHint = QStringLiteral("Remove SyncEdit block");
// The system's light 3-D colour, which the dark look uses for the words not being edited.
const QColor kLight3D(0xE3, 0xE3, 0xE3);

// Indicator fills take a byte start and length, so a ByteSpan maps straight onto them.
void fill(QsciScintilla* editor, int indicator, workspace::ByteSpan span) {
    editor->SendScintilla(Sci::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(indicator));
    editor->SendScintilla(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(span.start),
                          static_cast<long>(span.length()));
}

void clear(QsciScintilla* editor, int indicator) {
    editor->SendScintilla(Sci::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(indicator));
    editor->SendScintilla(Sci::SCI_INDICATORCLEARRANGE, 0UL,
                          editor->SendScintilla(Sci::SCI_GETLENGTH));
}

} // namespace

SyncEditController::SyncEditController(QsciScintilla* editor) : QObject(editor), editor_(editor) {
    editor_->setMarginType(kMargin, QsciScintilla::SymbolMargin);
    // 18 pixels leave room for the 16x16 button images.
    editor_->setMarginWidth(kMargin, 18);
    editor_->setMarginSensitivity(kMargin, true);
    const QImage create = appIcon(QStringLiteral("syncedit-create")).pixmap(16, 16).toImage();
    const QImage remove = appIcon(QStringLiteral("syncedit-remove")).pixmap(16, 16).toImage();
    createMarker_ = editor_->markerDefine(create);
    removeMarker_ = editor_->markerDefine(remove);
    const int ours = (1 << createMarker_) | (1 << removeMarker_);
    // Setting the mask replaces it; markers that another component adds to this margin show only
    // if that component widens the mask afterwards.
    editor_->setMarginMarkerMask(kMargin, ours);
    editor_->setMarginMarkerMask(1, 0); // the separator band shows nothing

    rangeIndicator_ = editor_->indicatorDefine(QsciScintilla::StraightBoxIndicator);
    // Drawn under the text, so the box colours the background of the range without hiding
    // characters.
    editor_->setIndicatorDrawUnder(true, rangeIndicator_);
    rangeTextIndicator_ = editor_->indicatorDefine(QsciScintilla::TextColorIndicator);
    inactiveIndicator_ = editor_->indicatorDefine(QsciScintilla::PlainIndicator);
    inactiveTextIndicator_ = editor_->indicatorDefine(QsciScintilla::TextColorIndicator);
    activeIndicator_ = editor_->indicatorDefine(QsciScintilla::BoxIndicator);
    // Gives every indicator its light colours straight away.
    setDark(false);

    // Of the ten notification arguments, only position, modification type, text and length are
    // used.
    connect(editor_, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char* text, int length, int, int, int, int, int,
                   int) { onModified(position, type, text, length); });
    connect(editor_, &QsciScintilla::marginClicked, this,
            [this](int margin, int line, Qt::KeyboardModifiers) {
                if (margin == kMargin)
                    clickButton(line);
            });
    connect(editor_, &QsciScintilla::selectionChanged, this, &SyncEditController::refreshButtons);
    connect(editor_, &QsciScintilla::cursorPositionChanged, this, [this] {
        // Moving the caret can make another word active; the indicators are repainted only when
        // activateAt returns true.
        if (block_ && block_->activateAt(editor_->SendScintilla(Sci::SCI_GETCURRENTPOS)))
            paint();
    });
    editor_->installEventFilter(this);
    // The editor receives key events and the viewport receives tooltip events, so both are
    // filtered.
    editor_->viewport()->installEventFilter(this);
}

void SyncEditController::setDark(bool dark) {
    const QPalette palette = editor_->palette();
    const QColor windowText = palette.color(QPalette::WindowText);
    const QColor buttonFace = palette.color(QPalette::Button);
    const QColor rangeBack = dark ? QColor(0x5E, 0x6D, 0x8E) : QColor(0xE0, 0xFF, 0xE0);
    editor_->setIndicatorForegroundColor(rangeBack, rangeIndicator_);
    editor_->setIndicatorOutlineColor(rangeBack, rangeIndicator_);
    // White text on the dark range, and the palette's window text on the light one.
    editor_->setIndicatorForegroundColor(dark ? QColor(Qt::white) : windowText,
                                         rangeTextIndicator_);
    editor_->setIndicatorForegroundColor(dark ? QColor(Qt::white) : QColor(0x00, 0x00, 0xFF),
                                         activeIndicator_);
    editor_->setIndicatorForegroundColor(dark ? kLight3D : buttonFace, inactiveIndicator_);
    editor_->setIndicatorForegroundColor(dark ? kLight3D : windowText, inactiveTextIndicator_);
}

bool SyncEditController::hasSelection() const {
    return editor_->SendScintilla(Sci::SCI_GETSELECTIONSTART) !=
           editor_->SendScintilla(Sci::SCI_GETSELECTIONEND);
}

int SyncEditController::lineOf(qsizetype position) const {
    return static_cast<int>(
        editor_->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
}

int SyncEditController::selectionEndLine() const {
    return lineOf(editor_->SendScintilla(Sci::SCI_GETSELECTIONEND));
}

bool SyncEditController::createFromSelection() {
    if (!hasSelection())
        return false;
    const long start = editor_->SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const long end = editor_->SendScintilla(Sci::SCI_GETSELECTIONEND);
    const long caret = editor_->SendScintilla(Sci::SCI_GETCURRENTPOS);
    // Mirrors queued for an earlier block are dropped.
    pending_.clear();
    // The bytes read are cut to end - start, so the block gets exactly the selected text beginning
    // at document position start.
    block_.emplace(start,
                   QByteArrayView(editor_->bytes(static_cast<int>(start), static_cast<int>(end)))
                       .first(end - start));
    // The caret goes where it was, without the selection, so its word becomes the active one.
    editor_->SendScintilla(Sci::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(caret));
    block_->activateAt(caret);
    paint();
    refreshButtons();
    return true;
}

void SyncEditController::removeBlock() {
    block_.reset();
    pending_.clear();
    paint();
    refreshButtons();
}

QString SyncEditController::buttonHint(int line) const {
    // The create button takes precedence on the selection's last line, as in refreshButtons, which
    // shows only it when both buttons fall on one line.
    if (hasSelection() && line == selectionEndLine())
        return kCreateHint;
    if (block_ && line == lineOf(block_->range().end))
        return kRemoveHint;
    return {};
}

void SyncEditController::clickButton(int line) {
    // While anything is selected, only a click on the create button's line has an effect.
    if (hasSelection()) {
        if (line == selectionEndLine())
            createFromSelection();
    } else if (block_ && line == lineOf(block_->range().end)) {
        removeBlock();
    }
}

void SyncEditController::onModified(int position, int type, const char* text, int length) {
    // Only insertions and deletions matter; other modification types are ignored.
    if (!block_ || !(type & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT)))
        return;
    // Each change records either the inserted bytes or the removed length at position.
    workspace::DocumentChange change{position, 0, {}};
    if (type & Sci::SC_MOD_INSERTTEXT)
        change.inserted = QByteArray(text, length);
    else
        change.removed = length;
    // Only the user's own changes are repeated; undo and redo bring the repeats back by
    // themselves, and our repeats must not be repeated again.
    const bool repeat = !applyingFor_ && (type & Sci::SC_PERFORMED_USER);
    if (repeat) {
        const auto mirrors = block_->mirrorOf(change);
        pending_.insert(pending_.end(), mirrors.begin(), mirrors.end());
    }
    // follow adjusts the block to the change and is told through applyingFor_ whether it is a
    // repeat and for which occurrence.
    if (!block_->follow(change, applyingFor_)) {
        // Changed across an edge: the block is over. The document may not be changed while it
        // reports a change, so the colours go once it is done.
        block_.reset();
        pending_.clear();
        QTimer::singleShot(0, this, [this] {
            paint();
            refreshButtons();
        });
        return;
    }
    // Inside a keystroke the event filter applies the mirrors itself; flushQueued_ keeps several
    // changes of one paste from queuing more than one flush.
    if (!grouping_ && !flushQueued_) {
        // A change from outside a keystroke (a paste from the menu, a drop): repeat it as soon
        // as the editor is done with it.
        flushQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            flushQueued_ = false;
            applyMirrors();
        });
    }
}

void SyncEditController::applyMirrors() {
    if (!block_) {
        pending_.clear();
        return;
    }
    // The list is taken and emptied first, so the loop works on a fixed copy while each
    // replacement passes through onModified again.
    const std::vector<workspace::MirrorChange> mirrors = std::exchange(pending_, {});
    for (const workspace::MirrorChange& mirror : mirrors) {
        // A replacement can end the block through follow, so the loop stops once it is gone.
        if (!block_)
            break;
        const auto target = block_->targetOf(mirror);
        // Mirrors without a target range are skipped.
        if (!target)
            continue;
        // Set during the replacement, so onModified does not repeat it again and passes its
        // occurrence to follow.
        applyingFor_ = mirror.occurrence;
        editor_->SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(target->start),
                               static_cast<long>(target->end));
        // An empty inserted text makes the replacement delete the target range.
        editor_->SendScintilla(Sci::SCI_REPLACETARGET,
                               static_cast<unsigned long>(mirror.inserted.size()),
                               mirror.inserted.constData());
        applyingFor_.reset();
    }
    rescan();
}

void SyncEditController::rescan() {
    if (block_) {
        const workspace::ByteSpan range = block_->range();
        const QByteArray bytes =
            editor_->bytes(static_cast<int>(range.start), static_cast<int>(range.end));
        // The view is capped at the range length: a range from 10 to 25 passes at most 15 bytes.
        block_->rescan(QByteArrayView(bytes).first(std::min(bytes.size(), range.length())));
    }
    paint();
    refreshButtons();
}

void SyncEditController::paint() {
    // All five indicators are cleared everywhere first, so spans from an earlier state never
    // linger.
    for (const int indicator : {rangeIndicator_, rangeTextIndicator_, activeIndicator_,
                                inactiveIndicator_, inactiveTextIndicator_})
        clear(editor_, indicator);
    if (!block_)
        return;
    // The range colours go first; inactive and active spans are filled over them.
    fill(editor_, rangeIndicator_, block_->range());
    fill(editor_, rangeTextIndicator_, block_->range());
    for (const workspace::ByteSpan span : block_->inactive()) {
        fill(editor_, inactiveIndicator_, span);
        fill(editor_, inactiveTextIndicator_, span);
    }
    for (const workspace::ByteSpan span : block_->active())
        fill(editor_, activeIndicator_, span);
}

void SyncEditController::refreshButtons() {
    editor_->markerDeleteAll(createMarker_);
    editor_->markerDeleteAll(removeMarker_);
    const int createLine = hasSelection() ? selectionEndLine() : -1;
    if (createLine >= 0)
        editor_->markerAdd(createLine, createMarker_);
    // When the block ends on the selection's last line, only the create button is shown there.
    if (block_ && lineOf(block_->range().end) != createLine)
        editor_->markerAdd(lineOf(block_->range().end), removeMarker_);
}

bool SyncEditController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_->viewport() && event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        int left = 0;
        // left is where margin kMargin begins: the sum of the widths of the margins before it.
        for (int margin = 0; margin < kMargin; ++margin)
            left += editor_->marginWidth(margin);
        if (help->pos().x() < left || help->pos().x() >= left + editor_->marginWidth(kMargin))
            return false;
        const long position =
            editor_->SendScintilla(Sci::SCI_POSITIONFROMPOINT,
                                   static_cast<unsigned long>(left + editor_->marginWidth(kMargin)),
                                   static_cast<long>(help->pos().y()));
        const QString hint = buttonHint(lineOf(position));
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, editor_->viewport());
        // Consumed even without a hint, so hovering a band line without a button hides any tooltip
        // instead.
        return true;
    }
    // Key handling below applies only while a block exists.
    if (watched != editor_ || !block_)
        return false;
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        removeBlock();
        return true;
    }
    // grouping_ stops reentry: the event resent below passes this filter again and must then reach
    // the editor untouched.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod) && !grouping_) {
        // The keystroke and its repeats become one undo step.
        grouping_ = true;
        editor_->beginUndoAction();
        QCoreApplication::sendEvent(editor_, event);
        // Mirrors are applied before the undo action closes, so they undo together with the
        // keystroke.
        applyMirrors();
        editor_->endUndoAction();
        grouping_ = false;
        return true;
    }
    return false;
}

} // namespace mw::gui
