#pragma once

#include <QDialog>

class QPushButton;
class QStatusBar;
class QToolButton;
class QTextBrowser;

namespace mw::gui {

class Workbench;

// "Check for YAML parser errors": loads every match file directly in the active folder once per
// opening and reports the failures through the error window and the dialog's own indicator.
class YamlCheckDialog : public QDialog {
    Q_OBJECT
public:
    YamlCheckDialog(Workbench& workbench, QWidget* parent = nullptr);

    QString memoText() const;
    QString statusText() const;

private:
    void BtnChkClick();

    Workbench& workbench_;
    QTextBrowser* memoChk_;
    QToolButton* popError_;
    QPushButton* btnChk_;
    QStatusBar* statusBar_;
};

} // namespace mw::gui
