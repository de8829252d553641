/*
 * Keeps keys pressed with modifiers from typing text into one editor and takes the editor
 * control's zoom away from it, turning Ctrl+wheel into a zoomRequested signal instead. The
 * constructor unbinds the control's zoom commands and installs this object as event filter on both
 * the editor and its viewport. eventFilter then handles key presses seen on the editor and wheel
 * events seen on the viewport. wheelAngle_ carries wheel rotation that has not yet made up a whole
 * notch from one wheel event to the next.
 */
#include "gui/editor/EditorKeyFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

namespace mw::gui {

namespace {
// One notch of a mouse wheel.
constexpr int kWheelNotch = 120;
} // namespace

EditorKeyFilter::EditorKeyFilter(QsciScintilla* editor) : QObject(editor), editor_(editor) {
    // Both the primary and the alternate key are cleared, so no key binding is left on either zoom
    // command.
    for (const auto command : {QsciCommand::ZoomIn, QsciCommand::ZoomOut})
        if (QsciCommand* bound = editor->standardCommands()->find(command)) {
            bound->setKey(0);
            bound->setAlternateKey(0);
        }
    editor->installEventFilter(this);
    // Wheel events reach the viewport rather than the editor widget itself, so both need the
    // filter.
    editor->viewport()->installEventFilter(this);
}

bool EditorKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys with no text, and keys that keyTypesText says type under the platform's convention,
        // go on to the editor unchanged.
        if (key->text().isEmpty() ||
            workspace::keyTypesText(key->modifiers(), workspace::platformKeyboardConvention()))
            return false;
        // The editor still gets the key for its own commands (word moves, line commands), but
        // without the text it would type when none of them takes the key.
        QKeyEvent silent(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                         key->nativeVirtualKey(), key->nativeModifiers(), QString(),
                         key->isAutoRepeat(), static_cast<quint16>(key->count()));
        QCoreApplication::sendEvent(editor_, &silent);
        // The original event reports whether the editor used the silenced copy.
        key->setAccepted(silent.isAccepted());
        return true;
    }
    if (watched == editor_->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (!wheel->modifiers().testFlag(Qt::ControlModifier))
            return false;
        const QPoint angle = wheel->angleDelta();
        // Whichever axis turned further counts. Example: two events of +60 each leave 60 after the
        // first (no step) and then 120, which emits one In step and leaves 0.
        wheelAngle_ += std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
        for (; wheelAngle_ >= kWheelNotch; wheelAngle_ -= kWheelNotch)
            Q_EMIT zoomRequested(workspace::ZoomStep::In);
        for (; wheelAngle_ <= -kWheelNotch; wheelAngle_ += kWheelNotch)
            Q_EMIT zoomRequested(workspace::ZoomStep::Out);
        // The event is taken even when no whole notch has built up yet, so the control neither
        // zooms nor scrolls on Ctrl+wheel.
        wheel->accept();
        return true;
    }
    return false;
}

} // namespace mw::gui
