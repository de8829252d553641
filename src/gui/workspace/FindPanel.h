#pragma once

#include <QObject>
#include <QString>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class QWidget;

namespace mw::gui {

class Workbench;

// The find panel `PnlFind`: finds the match files of the active folder holding a text and
// opens a result at its first occurrence.
class FindPanel : public QObject {
    Q_OBJECT
public:
    FindPanel(Workbench& workbench, QWidget* panel, QObject* parent = nullptr);

    // `BtnFind` or Enter: the outer-space question, then the search.
    void find();
    // The search for `phrase` as given (the start's "fem" switch and other features).
    void search(const QString& phrase);
    void clear();
    void setFindText(const QString& text);
    // Rows show full paths instead of names.
    void setFullPathMode(bool on) { fullPaths_ = on; }
    QListWidget* results() const { return lvFind_; }
    // The tabs of the results list ("Find results" first); other lists add their pages here.
    QTabWidget* resultTabs() const { return resultTabs_; }
    void openResult(QListWidgetItem* row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Workbench& workbench_;
    QLineEdit* editFind_;
    QCheckBox* chkCase_;
    QCheckBox* chkWord_;
    QPushButton* btnFind_;
    QListWidget* lvFind_;
    QTabWidget* resultTabs_ = nullptr;
    bool fullPaths_ = false;
};

} // namespace mw::gui
