#pragma once

#include "core/workspace/TypingKeys.h"

#include <QObject>

class QsciScintilla;

namespace mw::gui {

// Watches one document's editor: a key held with Ctrl, Alt or Meta types nothing (a command
// bound to it runs before the editor sees it; an unbound one does nothing), and the editor
// control's own zoom (its Ctrl++ and Ctrl+- keys, Ctrl with the wheel) is taken from it and
// asked of the window instead, so every tab and the stored zoom stay in step.
class EditorKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit EditorKeyFilter(QsciScintilla* editor);

Q_SIGNALS:
    void zoomRequested(mw::workspace::ZoomStep step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QsciScintilla* editor_;
    int wheelAngle_ = 0; // Ctrl+wheel rotation not yet turned into a zoom step
};

} // namespace mw::gui
