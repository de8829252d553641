#pragma once

#include <QString>
#include <QWidget>

class QPushButton;
class QTextBrowser;

namespace mw::gui {

class Prompts;

// The update panel `PnlUp`: shown in place of the find-in-files panel, at its size, when the
// automatic check finds a newer version. Its text (`MemoUp`) shows web addresses as links that
// open on Ctrl+click; "Dismiss update" hides it and empties the text.
class UpdatePanel : public QWidget {
    Q_OBJECT
public:
    // Takes the place of `findPanel` in its parent's layout while shown.
    UpdatePanel(Prompts& prompts, QWidget* findPanel);

    void showUpdate(const QString& text, bool dark);
    // Colours of the dark or light theme; nothing else changes (a hidden panel stays hidden).
    void setDark(bool dark);
    void dismiss();
    QString text() const;

private:
    void render();

    Prompts& prompts_;
    QWidget* findPanel_;
    QTextBrowser* memoUp_;
    QPushButton* btnUpHide_;
    QString text_;
    bool dark_ = false;
};

} // namespace mw::gui
