#pragma once

#include "core/transforms/ReorderKeys.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace mw::gui {

class ErrorWindow;
class Workbench;

// "Reorder keys": the user orders the seven key entries, and "&Reorder" opens the saved file at
// `path` rewritten in that order in a new tab and closes the dialog. A file that does not load
// is shown on the dialog's own error indicator, and the dialog stays open.
class ReorderKeysDialog : public QDialog {
    Q_OBJECT
public:
    ReorderKeysDialog(Workbench& workbench, const QString& path, QWidget* parent = nullptr);

    // The entries in the order the list shows them.
    QList<transforms::KeyEntry> order() const;
    QString statusText() const;
    ErrorWindow* errorWindow() const { return errorWindow_; }

private:
    void moveSelected(int step);
    void reorder();
    void showParserError(const QString& report, const QString& status);

    Workbench& workbench_;
    QString path_;
    QListWidget* lbKeys_;
    QPushButton* btnUp_;
    QPushButton* btnDown_;
    QLabel* statusLine_;
    QToolButton* popError_;
    ErrorWindow* errorWindow_;
};

} // namespace mw::gui
