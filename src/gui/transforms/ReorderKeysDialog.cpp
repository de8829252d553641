/*
 * Lets the user order the top-level match keys, then rewrites the current file in that order and
 * opens the result in a new tab. Each list item holds its key entry; Up and Down move the selected
 * item, and Reorder reads the order back and passes it with the file path to the transform. A
 * parser failure is shown in the dialog's own error window behind an error button, other failures
 * in an error box; only a result that opens in a tab closes the dialog.
 */
#include "gui/transforms/ReorderKeysDialog.h"

#include "gui/editor/DocumentTabs.h"
#include "gui/shell/ErrorWindow.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace mw::gui {

namespace {

// Each list item carries its entry, so the order never depends on the shown text.
constexpr int kEntryRole = Qt::UserRole;

} // namespace

// All child widgets take the dialog as parent, and the error window gets the workbench's prompts.
ReorderKeysDialog::ReorderKeysDialog(Workbench& workbench, const QString& path, QWidget* parent)
    : QDialog(parent), workbench_(workbench), path_(path), lbKeys_(new QListWidget(this)),
      btnUp_(new QPushButton(QStringLiteral("Up"), this)),
      btnDown_(new QPushButton(QStringLiteral("Down"), this)), statusLine_(new QLabel(this)),
      popError_(new QToolButton(this)), errorWindow_(new ErrorWindow(workbench.prompts(), this)) {
    setObjectName(QStringLiteral("TfReOrder"));
    setWindowTitle(QStringLiteral("Reorder keys"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* info = new QPlainTextEdit(this);
    info->setObjectName(QStringLiteral("MemoInfo"));
    info->setReadOnly(true);
    info->setFrameShape(QFrame::NoFrame);
    info->setPlainText(QStringLiteral("1. Use the Up and Down buttons to set the\n"
                                      "preferred order of top-level match keys.\n"
                                      "2. Click the Reorder button to apply the\n"
                                      "order to all matches in the current file. "));
    // Five line heights of the current font hold the four lines of text.
    info->setFixedHeight(info->fontMetrics().lineSpacing() * 5);
    // Wide enough for the longest line plus 24 pixels of margin.
    info->setMinimumWidth(info->fontMetrics().horizontalAdvance(
                              QStringLiteral("order to all matches in the current file. ")) +
                          24);

    lbKeys_->setObjectName(QStringLiteral("LBKeys"));
    for (const transforms::KeyEntry entry : transforms::defaultKeyOrder()) {
        auto* item = new QListWidgetItem(transforms::keyEntryText(entry), lbKeys_);
        // The entry is stored as its integer value; order casts it back.
        item->setData(kEntryRole, static_cast<int>(entry));
    }
    // Selecting the first row lets Up and Down act at once.
    lbKeys_->setCurrentRow(0);
    // Fits every row without scrolling: one row's height times the count, plus both frame edges
    // and 4 pixels.
    lbKeys_->setFixedHeight(lbKeys_->sizeHintForRow(0) * lbKeys_->count() +
                            2 * lbKeys_->frameWidth() + 4);

    btnUp_->setObjectName(QStringLiteral("BtnUp"));
    btnDown_->setObjectName(QStringLiteral("BtnDown"));
    auto* btnReorder = new QPushButton(QStringLiteral("&Reorder"), this);
    btnReorder->setObjectName(QStringLiteral("BtnReorder"));
    btnReorder->setDefault(true);
    auto* btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("BtnClose"));

    statusLine_->setObjectName(QStringLiteral("StatusLine"));
    statusLine_->setText(QStringLiteral("Current file: ") + QFileInfo(path).fileName());
    popError_->setObjectName(QStringLiteral("PopError"));
    popError_->setText(QStringLiteral("YAML parser error !"));
    popError_->setStyleSheet(QStringLiteral(
        "QToolButton { background: #FF4500; color: white; font-weight: bold; padding: 2px 8px; }"));
    popError_->hide();

    auto* moves = new QVBoxLayout;
    moves->addWidget(btnUp_);
    moves->addWidget(btnDown_);
    moves->addStretch();
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(lbKeys_, 1);
    listRow->addLayout(moves);
    auto* actions = new QHBoxLayout;
    actions->addWidget(popError_);
    actions->addStretch();
    actions->addWidget(btnReorder);
    actions->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addLayout(listRow);
    layout->addLayout(actions);
    layout->addWidget(statusLine_);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnUp_, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(btnDown_, &QPushButton::clicked, this, [this] { moveSelected(1); });
    connect(btnReorder, &QPushButton::clicked, this, &ReorderKeysDialog::reorder);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(popError_, &QToolButton::clicked, this, [this] {
        // The error window opens just below the button's bottom-left corner.
        errorWindow_->move(popError_->mapToGlobal(QPoint(0, popError_->height())));
        errorWindow_->show();
        errorWindow_->raise();
    });
}

QList<transforms::KeyEntry> ReorderKeysDialog::order() const {
    QList<transforms::KeyEntry> entries;
    // Rows are read top to bottom, so the order is the one the user sees.
    for (int row = 0; row < lbKeys_->count(); ++row)
        entries.append(
            static_cast<transforms::KeyEntry>(lbKeys_->item(row)->data(kEntryRole).toInt()));
    return entries;
}

QString ReorderKeysDialog::statusText() const {
    return statusLine_->text();
}

// E.g. with 5 rows, Down on row 4 gives target 5 and does nothing, as does any move with no
// selection; otherwise the item is taken out and put back one row over.
void ReorderKeysDialog::moveSelected(int step) {
    const int row = lbKeys_->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= lbKeys_->count())
        return;
    QListWidgetItem* item = lbKeys_->takeItem(row);
    lbKeys_->insertItem(target, item);
    // The moved item is selected again, so repeated clicks keep moving the same item.
    lbKeys_->setCurrentRow(target);
}

void ReorderKeysDialog::reorder() {
    const transforms::TransformResult result = transforms::reorderKeys(path_, order());
    // A parser report stays in the dialog; other failures get an error box with the failure's
    // caption. Either way the dialog stays open.
    if (!result) {
        const transforms::TransformFailure& failure = result.error();
        if (failure.kind == transforms::TransformFailure::Kind::ParserReport)
            showParserError(failure.text, failure.status);
        else
            workbench_.prompts().error(failure.caption, failure.text);
        return;
    }
    // The dialog closes only when the new tab was opened; on a null tab it stays open.
    if (workbench_.documents().openTextInNewTab(result->text()) != nullptr)
        accept();
}

void ReorderKeysDialog::showParserError(const QString& report, const QString& status) {
    errorWindow_->setReport(report, status);
    // The status line now shows the parser status instead of the file name, and statusText returns
    // that.
    statusLine_->setText(status);
    popError_->show();
}

} // namespace mw::gui
