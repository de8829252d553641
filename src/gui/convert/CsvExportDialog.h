#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class QStatusBar;
class QToolButton;

namespace mw::gui {

class Workbench;

// "Convert to CSV": explains the columns, and on "&Convert" loads the match file from disk. A
// file that does not load leaves the dialog open with its parser-error indicator and the entry
// in the error window; one that loads closes the dialog as accepted, with the CSV text ready.
class CsvExportDialog : public QDialog {
    Q_OBJECT
public:
    CsvExportDialog(Workbench& workbench, const QString& matchFilePath, QWidget* parent = nullptr);

    // The CSV text of the file; set once the dialog was accepted.
    const QString& csvText() const { return csvText_; }
    QString statusText() const;

private:
    void BtnCvCsvClick();

    Workbench& workbench_;
    QString matchFilePath_;
    QString csvText_;
    QToolButton* popError_;
    QStatusBar* statusBar_;
};

} // namespace mw::gui
