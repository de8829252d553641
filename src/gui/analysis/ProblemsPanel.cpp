/*
 * A panel that shows either the active document's findings or the active folder's, chosen by two
 * radio buttons, above a status line and a list view over ProblemsModel. Both finding sets are
 * stored as they arrive. refill loads only the set of the current scope into the model and
 * rewrites the status, so updates for the hidden scope wait until the scope changes. Check
 * requests a folder lint through folderCheckRequested; setFolderBusy disables it until
 * setFolderFindings arrives. Activating a row emits that finding's file, line and column.
 */
#include "gui/analysis/ProblemsPanel.h"

#include "gui/analysis/ProblemsModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace mw::gui {

using Column = ProblemsModel::Column;

// The widgets created without a parent are reparented to the panel when the layouts below are
// installed on it.
ProblemsPanel::ProblemsPanel(QWidget* parent)
    : QWidget(parent), document_(new QRadioButton(QStringLiteral("This file"))),
      folder_(new QRadioButton(QStringLiteral("Active folder"))), check_(new QToolButton),
      status_(new QLabel), list_(new QTreeView), model_(new ProblemsModel(this)) {
    setObjectName(QStringLiteral("PnlProblems"));
    setAccessibleName(QStringLiteral("Problems"));
    document_->setObjectName(QStringLiteral("RadProblemsFile"));
    folder_->setObjectName(QStringLiteral("RadProblemsFolder"));
    document_->setChecked(true);
    check_->setObjectName(QStringLiteral("BtnProblemsCheck"));
    check_->setText(QStringLiteral("Check"));
    check_->setAccessibleName(QStringLiteral("Check active folder"));
    check_->setToolTip(QStringLiteral("Lint every match file Espanso loads from the active "
                                      "folder"));
    status_->setObjectName(QStringLiteral("LblProblems"));
    list_->setObjectName(QStringLiteral("TVProblems"));
    list_->setAccessibleName(QStringLiteral("Problems"));
    list_->setToolTip(QStringLiteral("Double-click a problem to go to its line"));
    model_->setIcons(style()->standardIcon(QStyle::SP_MessageBoxCritical),
                     style()->standardIcon(QStyle::SP_MessageBoxWarning),
                     style()->standardIcon(QStyle::SP_MessageBoxInformation));
    list_->setModel(model_);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    // Line is sized to its contents, and Problem starts at 420 pixels and can be resized. The last
    // section does not stretch, so File keeps its own width.
    list_->header()->setSectionResizeMode(Column::Where, QHeaderView::ResizeToContents);
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(Column::Message, QHeaderView::Interactive);
    list_->setColumnWidth(Column::Message, 420);
    // The filter lets eventFilter handle Enter on the list.
    list_->installEventFilter(this);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(document_);
    top->addWidget(folder_);
    top->addWidget(check_);
    top->addStretch();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 2, 0, 0);
    column->setSpacing(2);
    column->addLayout(top);
    column->addWidget(status_);
    column->addWidget(list_);

    // The two radio buttons are mutually exclusive, so document_ toggles on every scope change in
    // either direction; this one connection covers both.
    connect(document_, &QRadioButton::toggled, this, [this] { refill(); });
    connect(check_, &QToolButton::clicked, this, [this] {
        // Switching to folder scope first makes the busy status and later the results visible.
        setScope(Scope::Folder);
        Q_EMIT folderCheckRequested();
    });
    connect(list_, &QTreeView::activated, this, &ProblemsPanel::activate);
    // The initial refill sets the status text for the empty document scope.
    refill();
}

ProblemsPanel::Scope ProblemsPanel::scope() const {
    return document_->isChecked() ? Scope::Document : Scope::Folder;
}

void ProblemsPanel::setScope(Scope scope) {
    (scope == Scope::Document ? document_ : folder_)->setChecked(true);
    // When the scope changes, setChecked already triggers a refill. The explicit call covers the
    // case where the requested scope was already selected and nothing toggled.
    refill();
}

void ProblemsPanel::setDocumentFindings(const std::vector<analysis::LintFinding>& findings) {
    documentFindings_ = findings;
    if (scope() == Scope::Document)
        refill();
}

void ProblemsPanel::setFolderFindings(const std::vector<analysis::LintFinding>& findings,
                                      const QString& status) {
    folderFindings_ = findings;
    folderStatus_ = status;
    // Re-enables Check after setFolderBusy disabled it.
    check_->setEnabled(true);
    if (scope() == Scope::Folder)
        refill();
}

void ProblemsPanel::setFolderBusy(const QString& status) {
    folderStatus_ = status;
    check_->setEnabled(false);
    if (scope() == Scope::Folder)
        refill();
}

int ProblemsPanel::rowCount() const {
    return model_->rowCount();
}

void ProblemsPanel::refill() {
    const bool folder = scope() == Scope::Folder;
    const auto& findings = folder ? folderFindings_ : documentFindings_;
    // The File column is hidden in document scope because every row there comes from the same
    // file.
    list_->setColumnHidden(Column::File, !folder);
    model_->setFindings(findings);
    if (folder)
        status_->setText(folderStatus_.isEmpty()
                             ? QStringLiteral("Click Check to lint the active folder")
                             : folderStatus_);
    else
        status_->setText(findings.empty()
                             ? QStringLiteral("No problems in this file")
                             : QStringLiteral("%1 problem(s) in this file").arg(findings.size()));
}

void ProblemsPanel::activate(const QModelIndex& row) {
    if (!row.isValid())
        return;
    // The location roles are read from the row's Where cell, so a cell in any column gives the
    // same result.
    const QModelIndex where = row.siblingAtColumn(Column::Where);
    Q_EMIT activated(where.data(ProblemsModel::FileRole).toString(),
                     where.data(ProblemsModel::LineRole).toInt(),
                     where.data(ProblemsModel::ColumnRole).toInt());
}

bool ProblemsPanel::eventFilter(QObject* watched, QEvent* event) {
    // activated covers double click and Enter on most styles; make Enter certain.
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            activate(list_->currentIndex());
            // Returning true stops the list from handling the key as well, so Enter activates a
            // row only once.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace mw::gui
