/*
 * Attaches an event filter to a plain text box's viewport that turns a left double-click into a
 * callback with the block number under the pointer, counted from 0. The filter is parented to the
 * box, so it is destroyed together with it.
 */
#include "gui/shell/LineActivation.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace mw::gui {

namespace {

class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(QPlainTextEdit* box, std::function<void(int)> activated)
        : QObject(box), box_(box), activated_(std::move(activated)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                activated_(box_->cursorForPosition(mouse->position().toPoint()).blockNumber());
                // The double-click is consumed, so the box does not also select the word under the
                // pointer.
                return true;
            }
        }
        // Other events, and double-clicks with other buttons, pass on unchanged.
        return QObject::eventFilter(watched, event);
    }

private:
    QPlainTextEdit* box_;
    std::function<void(int)> activated_;
};

} // namespace

void onLineDoubleClicked(QPlainTextEdit* box, std::function<void(int line)> activated) {
    box->viewport()->installEventFilter(new DoubleClickFilter(box, std::move(activated)));
}

} // namespace mw::gui
