#pragma once

#include <QDialog>

class QPlainTextEdit;
class QStatusBar;
class QTimer;

namespace mw::gui {

class Prompts;

// The error window: the text of the last published parser error report, its status line, and
// buttons to copy the details, open the help page and close.
class ErrorWindow : public QDialog {
    Q_OBJECT
public:
    ErrorWindow(Prompts& prompts, QWidget* parent = nullptr);

    void setReport(const QString& text, const QString& statusMessage);
    QString reportText() const;
    QString statusText() const;
    // Shows `message` in the status bar for `durationMs`, then clears it.
    void showCopyMsg(const QString& message, int durationMs);

Q_SIGNALS:
    // A line of the report (from 0) was double-clicked.
    void lineActivated(int line);

protected:
    void showEvent(QShowEvent* event) override;

private:
    Prompts& prompts_;
    QPlainTextEdit* memoError_;
    QStatusBar* statusBar_;
    QTimer* timer_;
    QString statusMessage_;
};

} // namespace mw::gui
