/*
 * Shows the match file names of the active folder in a monospace list and acts on them through a
 * context menu and double-click. refill rebuilds the list from listMatchFileNames and adds marked
 * hint rows when there are none. Each action builds a path from the selected row's caption and the
 * active folder, then renames, deletes or copies directly on disk. Deleting first closes any tab
 * open on the file and pauses the folder watch around the removal. The file info item works only
 * after setFileInfoHandler supplies a handler.
 */
#include "gui/workspace/FileListPanel.h"

#include "core/workspace/MatchFileList.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"
#include "gui/workspace/FolderController.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QStyle>

namespace mw::gui {

using namespace Qt::Literals::StringLiterals;

namespace {
// Hint rows carry this mark: they name no file.
constexpr int kHintRole = Qt::UserRole + 1;
} // namespace

FileListPanel::FileListPanel(Workbench& workbench, FolderController& folders, QWidget* page,
                             QObject* parent)
    : QObject(parent), workbench_(workbench), folders_(folders), list_(new QListWidget),
      popFile_(new QMenu(list_)) {
    list_->setObjectName(u"LVFile"_s);
    list_->setAccessibleName(u"YML files"_s);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont font(u"Consolas"_s, 11);
    font.setStyleHint(QFont::Monospace);
    // Falls back to the system fixed-width font when Consolas is not installed.
    if (!QFontDatabase::families().contains(u"Consolas"_s))
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    list_->setFont(font);
    // page must already have a layout; the list fills it edge to edge.
    page->layout()->setContentsMargins(0, 0, 0, 0);
    page->layout()->addWidget(list_);

    popFile_->setObjectName(u"PopFile"_s);
    auto add = [this](const char* id, const QString& caption, void (FileListPanel::*run)()) {
        QAction* action = popFile_->addAction(caption);
        action->setObjectName(QString::fromLatin1(id));
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    // Kept so prepareMenu can set its caption for each selected file.
    iFileTgl_ =
        add("iFileTgl", u"Disable file by adding _ prefix"_s, &FileListPanel::toggleSelected);
    popFile_->addSeparator();
    add("iFileDel", u"Delete file"_s, &FileListPanel::deleteSelected);
    add("iFileRen", u"Rename file"_s, &FileListPanel::renameSelected);
    popFile_->addSeparator();
    add("iFilePath", u"Copy file path"_s, &FileListPanel::copySelectedPath);
    iFileInfo_ = popFile_->addAction(u"YML file info"_s);
    iFileInfo_->setObjectName(u"iFileInfo"_s);
    // Disabled until a handler is set; the trigger also checks the handler, so an empty one does
    // nothing.
    iFileInfo_->setEnabled(false);
    connect(iFileInfo_, &QAction::triggered, this, [this] {
        if (QListWidgetItem* row = selectedFileRow(); row && fileInfo_)
            fileInfo_(pathOf(row));
    });
    add("iFileFlr", u"Show in folder"_s, &FileListPanel::showSelectedInFolder);
    popFile_->addSeparator();
    add("iFileList", u"Copy file list"_s, &FileListPanel::copyFileList);

    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // prepareMenu returns false when no row is selected, and then no menu appears.
        if (prepareMenu())
            popFile_->popup(list_->viewport()->mapToGlobal(at));
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, &FileListPanel::openRow);
}

void FileListPanel::setFileInfoHandler(std::function<void(const QString&)> handler) {
    fileInfo_ = std::move(handler);
    iFileInfo_->setEnabled(static_cast<bool>(fileInfo_));
}

int FileListPanel::refill() {
    // Repaints are paused while the list is cleared and refilled, and turned back on at the end.
    list_->setUpdatesEnabled(false);
    list_->clear();
    const QStringList names = workspace::listMatchFileNames(folders_.activeFolder());
    const QIcon glyph = list_->style()->standardIcon(QStyle::SP_FileIcon);
    for (const QString& name : names)
        new QListWidgetItem(glyph, name, list_);
    // Hint rows are added only when no file was found, and the return value counts files only.
    if (names.isEmpty())
        for (const QString& hint : workspace::noFilesHintRows()) {
            auto* row = new QListWidgetItem(hint, list_);
            row->setData(kHintRole, true);
        }
    list_->setUpdatesEnabled(true);
    return static_cast<int>(names.size());
}

QStringList FileListPanel::captions() const {
    QStringList rows;
    for (int i = 0; i < list_->count(); ++i)
        rows.append(list_->item(i)->text());
    return rows;
}

QListWidgetItem* FileListPanel::selectedFileRow() const {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

QString FileListPanel::pathOf(const QListWidgetItem* row) const {
    return QDir(folders_.activeFolder()).filePath(row->text());
}

bool FileListPanel::prepareMenu() {
    QListWidgetItem* row = selectedFileRow();
    if (row == nullptr)
        return false;
    // The toggle caption depends on the current name, so it is set each time the menu opens.
    iFileTgl_->setText(workspace::toggleCaption(row->text()));
    return true;
}

void FileListPanel::openRow(QListWidgetItem* row) {
    // Hint rows name no file and are not opened.
    if (row == nullptr || row->data(kHintRole).toBool())
        return;
    workbench_.documents().openFile(pathOf(row));
}

void FileListPanel::toggleSelected() {
    QListWidgetItem* row = selectedFileRow();
    if (row == nullptr)
        return;
    // A failed move is not reported; the watch's refresh shows the name on disk.
    QFile::rename(
        pathOf(row),
        QDir(folders_.activeFolder()).filePath(workspace::toggledPrefixName(row->text())));
}

void FileListPanel::deleteSelected() {
    QListWidgetItem* row = selectedFileRow();
    if (row == nullptr)
        return;
    Prompts& prompts = workbench_.prompts();
    const QString caption = row->text();
    const QString path = pathOf(row);
    if (prompts.message(u"Confirm delete"_s, u"Do you want to delete "_s + caption + u"?"_s,
                        PromptIcon::Question, Yes | No) != Yes)
        return;
    DocumentTabs& documents = workbench_.documents();
    // Finds the first tab showing this file; only that tab is closed.
    int open = -1;
    for (int i = 0; i < documents.count() && open < 0; ++i)
        if (documents.frame(i)->isTheFile(path))
            open = i;
    if (open >= 0) {
        EditorView* document = documents.frame(open);
        if (document->isModified()) {
            if (prompts.message(u"Unsaved file"_s,
                                u"File "_s + caption + u" is open with unsaved changes"_s +
                                    u"\r\n"_s +
                                    u"Do you still want to delete it and lose changes?"_s,
                                PromptIcon::Warning, Yes | No) != Yes)
                return;
            // Cleared only after the user agrees to lose the changes, so the tab is closed as
            // unmodified.
            document->setModified(false);
        }
        documents.closeTab(open);
    }
    // The folder watch is paused while the row and the file are removed, and resumed afterwards.
    folders_.watch().pause();
    delete row;
    // A file already gone is not an error; the row is removed either way.
    if (QFileInfo::exists(path))
        QFile::remove(path);
    folders_.watch().resume();
}

void FileListPanel::renameSelected() {
    Prompts& prompts = workbench_.prompts();
    QListWidgetItem* row = selectedFileRow();
    if (row == nullptr) {
        prompts.information(u"Matchwright"_s, u"Please select a file to rename."_s);
        return;
    }
    const QString oldName = row->text();
    const auto answer =
        prompts.inputText(u"Rename File"_s, u"Enter new filename without extension:"_s,
                          workspace::baseNameOf(oldName));
    // A cancelled prompt ends the rename with nothing changed.
    if (!answer)
        return;
    const auto plan = workspace::planRename(folders_.activeFolder(), oldName, *answer);
    using Outcome = workspace::RenamePlan::Outcome;
    if (plan.outcome == Outcome::Cancelled)
        return;
    if (plan.outcome == Outcome::Duplicate) {
        prompts.error(u"Duplicate filename"_s, u"A file with this name already exists"_s);
        return;
    }
    const QString oldPath = pathOf(row);
    // An unchanged name with the file still present leaves nothing to rename.
    if (plan.newName == oldName && QFileInfo::exists(oldPath))
        return; // the same name: nothing to move
    // The row caption changes only when the rename on disk succeeded.
    if (QFile::rename(oldPath, plan.newPath))
        row->setText(plan.newName);
    else
        prompts.error(u"Rename error"_s, u"Failed to rename the file"_s);
}

void FileListPanel::copySelectedPath() {
    if (QListWidgetItem* row = selectedFileRow())
        workbench_.prompts().setClipboardText(QDir::toNativeSeparators(pathOf(row)));
}

void FileListPanel::showSelectedInFolder() {
    if (QListWidgetItem* row = selectedFileRow())
        workbench_.prompts().showInFileManager(pathOf(row));
}

void FileListPanel::copyFileList() {
    Prompts& prompts = workbench_.prompts();
    // Yes lists the match files of the whole folder tree; No copies the rows shown in the list as
    // they are.
    const bool withSubfolders =
        prompts.message(u"Confirm folder level"_s, u"Do you want to include subfolders?"_s,
                        PromptIcon::Question, Yes | No) == Yes;
    const QStringList rows =
        withSubfolders ? workspace::matchFilesInTree(folders_.activeFolder()) : captions();
    // The text is built from the folder, the rows, the subfolder choice and the current time.
    prompts.setClipboardText(workspace::fileListText(folders_.activeFolder(), rows, withSubfolders,
                                                     QDateTime::currentDateTime()));
    prompts.information(u"Clipboard updated"_s, u"File list copied to clipboard"_s);
}

} // namespace mw::gui
