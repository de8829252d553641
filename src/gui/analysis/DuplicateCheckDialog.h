#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace mw::gui {

class Workbench;

// "Check for duplicate triggers": one check of the active folder's match files per opening;
// afterwards the button copies the report, unless parser errors left files out of it.
class DuplicateCheckDialog : public QDialog {
    Q_OBJECT
public:
    DuplicateCheckDialog(Workbench& workbench, QWidget* parent = nullptr);

    QString memoText() const;
    QString statusText() const;

private:
    void BtnChkClick();

    Workbench& workbench_;
    QPlainTextEdit* memoChk_;
    QToolButton* popError_;
    QPushButton* btnChk_;
    QStatusBar* statusBar_;
    QString report_;
    QString checkedFolder_; // where the report's file names are
};

} // namespace mw::gui
