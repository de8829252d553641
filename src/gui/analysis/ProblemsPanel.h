#pragma once

#include "core/analysis/Lint.h"

#include <QWidget>
#include <vector>

class QLabel;
class QRadioButton;
class QToolButton;
class QModelIndex;
class QTreeView;

namespace mw::gui {

class ProblemsModel;

// The Problems list: the lint findings of the open document, or of the whole active folder,
// one row each (severity, line and column, message, file). Double click or Enter on a row asks
// to go there.
class ProblemsPanel : public QWidget {
    Q_OBJECT
public:
    enum class Scope { Document, Folder };

    explicit ProblemsPanel(QWidget* parent = nullptr);

    Scope scope() const;
    void setScope(Scope scope);
    // The findings of the open document (`file` empty for an untitled one).
    void setDocumentFindings(const std::vector<analysis::LintFinding>& findings);
    // The findings of the active folder; `status` says what was checked.
    void setFolderFindings(const std::vector<analysis::LintFinding>& findings,
                           const QString& status);
    void setFolderBusy(const QString& status);
    QTreeView* list() const { return list_; }
    // Rows of the scope shown, as "line:column message".
    int rowCount() const;

Q_SIGNALS:
    void activated(const QString& file, int line, int column);
    void folderCheckRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refill();
    void activate(const QModelIndex& row);

    QRadioButton* document_;
    QRadioButton* folder_;
    QToolButton* check_;
    QLabel* status_;
    QTreeView* list_;
    ProblemsModel* model_;
    std::vector<analysis::LintFinding> documentFindings_;
    std::vector<analysis::LintFinding> folderFindings_;
    QString folderStatus_;
};

} // namespace mw::gui
