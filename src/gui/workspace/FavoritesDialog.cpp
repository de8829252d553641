/*
 * Edits a list of favorite paths held in a list widget. File and folder pickers append entries
 * with native separators, Edit replaces the current entry with trimmed input, Delete removes it,
 * Move shifts it one row and Sort rebuilds the list through workspace::sortedFavorites. entries
 * reads the rows back in order for the caller once the dialog closes.
 */
#include "gui/workspace/FavoritesDialog.h"

#include "core/workspace/Favorites.h"
#include "gui/shell/Prompts.h"

#include <QDir>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace mw::gui {

using namespace Qt::Literals::StringLiterals;

FavoritesDialog::FavoritesDialog(Prompts& prompts, const QStringList& entries,
                                 const QString& startFolder, QWidget* parent)
    : QDialog(parent), prompts_(prompts), startFolder_(startFolder), list_(new QListWidget) {
    setObjectName(u"TfFavorites"_s);
    setWindowTitle(u"Organize favorites"_s);
    list_->setObjectName(u"LBFavorites"_s);
    list_->addItems(entries);
    auto* buttons = new QVBoxLayout;
    // Each button is created, named, wired to its run and appended to the column in call order, so
    // the order of the calls below is the on-screen order.
    auto button = [this, buttons](const char* name, const QString& caption, auto run) {
        auto* b = new QPushButton(caption);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, run);
        buttons->addWidget(b);
        return b;
    };
    button("BtnAddFile", u"Add file"_s, [this] { addFile(); });
    button("BtnAddFolder", u"Add folder"_s, [this] { addFolder(); });
    button("BtnEdit", u"Edit"_s, [this] { editEntry(); });
    button("BtnDelete", u"Delete"_s, [this] { deleteEntry(); });
    button("BtnUp", u"Move Up"_s, [this] { move(-1); });
    button("BtnDown", u"Move Down"_s, [this] { move(1); });
    button("BtnSort", u"Sort"_s, [this] { sortEntries(); });
    buttons->addStretch();
    // As the default button, OK is pressed by Enter.
    button("BtnOK", u"OK"_s, [this] { accept(); })->setDefault(true);
    button("BtnCancel", u"Cancel"_s, [this] { reject(); });
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(560, 320);
}

QStringList FavoritesDialog::entries() const {
    QStringList paths;
    for (int i = 0; i < list_->count(); ++i)
        paths.append(list_->item(i)->text());
    return paths;
}

void FavoritesDialog::addFile() {
    if (const auto file = prompts_.openFileName(u"Add file"_s, startFolder_, u"All files (*)"_s))
        list_->addItem(QDir::toNativeSeparators(*file));
}

void FavoritesDialog::addFolder() {
    if (const auto folder = prompts_.folderName(u"Add folder"_s, startFolder_))
        list_->addItem(QDir::toNativeSeparators(*folder));
}

void FavoritesDialog::editEntry() {
    QListWidgetItem* item = list_->currentItem();
    if (item == nullptr)
        return;
    // Cancelled or blank input leaves the entry as it was; otherwise the trimmed text replaces it.
    if (const auto text = prompts_.inputText(u"Edit"_s, u"Path:"_s, item->text());
        text && !text->trimmed().isEmpty())
        item->setText(text->trimmed());
}

void FavoritesDialog::deleteEntry() {
    // With no current row, currentRow is -1, takeItem returns null and deleting null does nothing.
    delete list_->takeItem(list_->currentRow());
}

void FavoritesDialog::move(int by) {
    const int row = list_->currentRow();
    const int to = row + by;
    // Moves stop at both ends of the list and do nothing when no row is current.
    if (row < 0 || to < 0 || to >= list_->count())
        return;
    QListWidgetItem* item = list_->takeItem(row);
    list_->insertItem(to, item);
    list_->setCurrentRow(to);
}

void FavoritesDialog::sortEntries() {
    // The list is rebuilt from the sorted copy, so the current row is not kept.
    const QStringList sorted = workspace::sortedFavorites(entries());
    list_->clear();
    list_->addItems(sorted);
}

} // namespace mw::gui
