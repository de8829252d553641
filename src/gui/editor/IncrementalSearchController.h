#pragma once

#include "core/workspace/IncrementalSearch.h"

#include <QObject>
#include <QPointer>
#include <optional>

class QsciScintilla;

namespace mw::gui {

class Workbench;

// Incremental search in the active editor: typed keys extend the search text, Backspace
// shortens it, Esc, Enter, a click or leaving the editor end it. While it runs the status bar
// shows the text; every change becomes the find text that "Search next" continues with.
class IncrementalSearchController : public QObject {
    Q_OBJECT
public:
    IncrementalSearchController(Workbench& workbench, QObject* parent);

    // ecIncSearch (Ctrl+E).
    void registerCommands();
    void start(QsciScintilla* editor);
    void stop();
    bool running() const { return search_.has_value(); }
    QString text() const { return search_ ? search_->text() : QString(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void changed();

    Workbench& workbench_;
    QPointer<QsciScintilla> editor_;
    std::optional<workspace::IncrementalSearch> search_;
    qsizetype origin_ = 0;
};

} // namespace mw::gui
