#pragma once

#include "core/analysis/MatchesBrowser.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QStatusBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace mw::gui {

class Workbench;

// A matches browser: the triggers of a set of match files as a sorted tree, found by typing,
// opened by double-click in the file that defines them. The tree is filled when the dialog is
// built; large-file warnings and parser errors are reported then.
class MatchesBrowserDialog : public QDialog {
    Q_OBJECT
public:
    // The active folder browser: `withSubfolders` is the user's answer to the folder question.
    MatchesBrowserDialog(Workbench& workbench, bool withSubfolders, QWidget* parent = nullptr);

    QTreeWidget* tree() const { return tree_; }
    QString statusText() const;
    void setSearchText(const QString& text);

protected:
    MatchesBrowserDialog(Workbench& workbench, analysis::BrowserKind kind, bool withSubfolders,
                         QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    void fill(const analysis::BrowserTree& tree);
    void EditFindChange(const QString& text);
    void TreeDblClick(QTreeWidgetItem* item);
    // The file a double-click on `item` opens: the first that holds `phrase`.
    std::optional<QString> fileToOpen(QTreeWidgetItem* item, const QString& phrase) const;
    // The imported file a node of the imported matches browser belongs to.
    static QString importedFileOf(QTreeWidgetItem* item);

    Workbench& workbench_;
    analysis::BrowserKind kind_;
    bool withSubfolders_ = false;
    QString packagesFolder_;
    std::vector<analysis::BrowserNode> roots_;
    bool hasMatches_ = false;
    QLineEdit* editFind_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QToolButton* popError_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
};

// The matches of the files the active folder's files import, one file node each.
class ImportedMatchesBrowserDialog : public MatchesBrowserDialog {
    Q_OBJECT
public:
    explicit ImportedMatchesBrowserDialog(Workbench& workbench, QWidget* parent = nullptr)
        : MatchesBrowserDialog(workbench, analysis::BrowserKind::Imported, false, parent) {}
};

// The matches of the package definition files of the packages folder.
class PackageMatchesBrowserDialog : public MatchesBrowserDialog {
    Q_OBJECT
public:
    explicit PackageMatchesBrowserDialog(Workbench& workbench, QWidget* parent = nullptr)
        : MatchesBrowserDialog(workbench, analysis::BrowserKind::Packages, true, parent) {}
};

} // namespace mw::gui
