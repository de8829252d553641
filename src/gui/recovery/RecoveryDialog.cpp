/*
 * Builds the recovery dialog: an intro label, one row per swap entry with its document, folder,
 * copy time and disk state, a note shown only when a readable copy's file changed on disk, and the
 * Recover and Discard buttons. Recover accepts at once, while Discard asks through Prompts first.
 * Any other way of closing leaves choice_ at Later, which the caller reads after exec.
 */
#include "gui/recovery/RecoveryDialog.h"

#include "core/recovery/SwapListing.h"
#include "gui/shell/Prompts.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mw::gui {

RecoveryDialog::RecoveryDialog(const std::vector<recovery::SwapEntry>& entries, Prompts& prompts,
                               QWidget* parent)
    : QDialog(parent), prompts_(prompts), list_(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("TfRecover"));
    setWindowTitle(QStringLiteral("Recover unsaved changes"));
    // CustomizeWindowHint with only these hints keeps a title and a close button and drops the
    // other title-bar buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* intro = new QLabel(
        QStringLiteral("Matchwright ended without saving the changes of these documents.\n"
                       "Recover opens each in a tab, marked as modified; the files on disk stay "
                       "as they are until you save."),
        this);
    intro->setObjectName(QStringLiteral("LblRecover"));
    intro->setWordWrap(true);

    list_->setObjectName(QStringLiteral("LVRecover"));
    list_->setAccessibleName(QStringLiteral("Documents with unsaved changes"));
    list_->setRootIsDecorated(false);
    // The buttons act on every entry at once and never read a selected row.
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setHeaderLabels({QStringLiteral("Document"), QStringLiteral("Folder"),
                            QStringLiteral("Last copy"), QStringLiteral("File on disk")});
    bool anyChanged = false;
    for (const recovery::SwapEntry& entry : entries) {
        const recovery::SwapRow row = recovery::swapRow(entry);
        auto* item = new QTreeWidgetItem(list_, {row.document, row.folder, row.time, row.state});
        item->setToolTip(1, row.folder);
        item->setToolTip(3, row.state);
        // Column 3 is bolded for an unreadable copy and for a readable one whose file state is
        // neither Unchanged nor Untitled. Only the readable case turns the note on, so a list
        // whose only bold rows are unreadable copies shows no note.
        if (!entry.readable() || (entry.record->diskChange() != recovery::DiskChange::Unchanged &&
                                  entry.record->diskChange() != recovery::DiskChange::Untitled)) {
            QFont font = item->font(3);
            font.setBold(true);
            item->setFont(3, font);
            anyChanged = anyChanged || entry.readable();
        }
    }
    // The last column stretches to the dialog's width, so only the first three columns are fitted
    // to their contents.
    list_->header()->setStretchLastSection(true);
    for (int column = 0; column < 3; ++column)
        list_->resizeColumnToContents(column);

    auto* note = new QLabel(QStringLiteral("Where a file changed on disk since, the recovered "
                                           "text goes into its tab and the file keeps what it "
                                           "has now: you decide which to save."),
                            this);
    note->setObjectName(QStringLiteral("LblChanged"));
    note->setWordWrap(true);
    note->setVisible(anyChanged);

    auto* buttons = new QDialogButtonBox(this);
    auto* recover = buttons->addButton(QStringLiteral("Recover"), QDialogButtonBox::AcceptRole);
    recover->setObjectName(QStringLiteral("BtnRecover"));
    // Recover is the default button, so Enter recovers.
    recover->setDefault(true);
    auto* discard =
        buttons->addButton(QStringLiteral("Discard"), QDialogButtonBox::DestructiveRole);
    discard->setObjectName(QStringLiteral("BtnDiscard"));
    connect(recover, &QPushButton::clicked, this, [this] {
        choice_ = Choice::Recover;
        accept();
    });
    // Discard goes through discard() so its confirmation runs before the dialog is accepted.
    connect(discard, &QPushButton::clicked, this, &RecoveryDialog::discard);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(list_, 1);
    layout->addWidget(note);
    layout->addWidget(buttons);
    resize(720, 320);
}

// Answering No, or closing the question, leaves the dialog open with choice_ unchanged.
void RecoveryDialog::discard() {
    // The one answer that loses work is never the one Enter gives.
    if (prompts_.message(QStringLiteral("Discard unsaved changes"),
                         QStringLiteral("Delete the unsaved changes of these documents?"),
                         PromptIcon::Question, Yes | No, No) != Yes)
        return;
    choice_ = Choice::Discard;
    accept();
}

} // namespace mw::gui
