#pragma once

#include "core/authoring/TemplateEdits.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QPointer>

class QsciScintilla;

namespace mw::gui {

// The template popup (Ctrl+J and the toolbar's "New"): a list of the ten templates at the caret.
// A template name typed just before the caret is replaced by its template at once; otherwise the
// list opens, searchable by typing.
class TemplatePopup : public QListWidget {
    Q_OBJECT
public:
    explicit TemplatePopup(QWidget* parent = nullptr);

    // Attaches the popup to `editor` and runs it: the name shortcut, else the list at the caret.
    void run(QsciScintilla* editor);
    // Light: light yellow with black text; dark: grey with white text.
    void setDark(bool dark);
    const QString& searchText() const { return search_.text(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void insertCurrent();
    void placeAtCaret();

    QPointer<QsciScintilla> editor_;
    authoring::PopupSearch search_;
    QElapsedTimer clock_;
    std::vector<authoring::PopupRow> rows_;
};

} // namespace mw::gui
