#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QAction;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QWidget;

namespace mw::gui {

class FolderController;
class Workbench;

// The file list `LVFile` of the "YML" page: the match files of the active folder, and its
// context menu `PopFile`.
class FileListPanel : public QObject {
    Q_OBJECT
public:
    FileListPanel(Workbench& workbench, FolderController& folders, QWidget* page,
                  QObject* parent = nullptr);

    QListWidget* list() const { return list_; }
    QMenu* menu() const { return popFile_; }
    // Clears and fills the list from the active folder; returns the number of files (the hint
    // rows are not counted).
    int refill();
    QStringList captions() const;
    // The file information dialog, once one is there; without it the item is disabled.
    void setFileInfoHandler(std::function<void(const QString& path)> handler);

    // The context menu's commands on the selected row.
    void toggleSelected();
    void deleteSelected();
    void renameSelected();
    void copySelectedPath();
    void showSelectedInFolder();
    void copyFileList();
    // Prepares the menu for the selected row; false when no row is selected.
    bool prepareMenu();

private:
    QListWidgetItem* selectedFileRow() const;
    QString pathOf(const QListWidgetItem* row) const;
    void openRow(QListWidgetItem* row);

    Workbench& workbench_;
    FolderController& folders_;
    QListWidget* list_;
    QMenu* popFile_;
    QAction* iFileTgl_;
    QAction* iFileInfo_;
    std::function<void(const QString&)> fileInfo_;
};

} // namespace mw::gui
