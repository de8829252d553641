#pragma once

#include <QDialog>

class QPlainTextEdit;
class QStatusBar;
class QToolButton;

namespace mw::gui {

class Workbench;

// "YML file information" of one match file, computed when the dialog is built. An empty path
// (no file to describe) gives the "unable to get file information" text.
class FileInfoDialog : public QDialog {
    Q_OBJECT
public:
    FileInfoDialog(Workbench& workbench, const QString& path, QWidget* parent = nullptr);

    QString reportText() const;
    QString statusText() const;

private:
    Workbench& workbench_;
    QPlainTextEdit* memoInfo_;
    QToolButton* popError_;
    QStatusBar* statusBar_;
    QString report_;
};

} // namespace mw::gui
