#include "gui/analysis/ProblemsPanel.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mw::gui {

namespace {

enum Column { Where, Message, File };
constexpr int kFileRole = Qt::UserRole;
constexpr int kLineRole = Qt::UserRole + 1;
constexpr int kColumnRole = Qt::UserRole + 2;

QIcon severityIcon(const QStyle* style, analysis::Severity severity) {
    switch (severity) {
    case analysis::Severity::Error:
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case analysis::Severity::Warning:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case analysis::Severity::Info:
        break;
    }
    return style->standardIcon(QStyle::SP_MessageBoxInformation);
}

} // namespace

ProblemsPanel::ProblemsPanel(QWidget* parent)
    : QWidget(parent), document_(new QRadioButton(QStringLiteral("This file"))),
      folder_(new QRadioButton(QStringLiteral("Active folder"))), check_(new QToolButton),
      status_(new QLabel), list_(new QTreeWidget) {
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
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setHeaderLabels(
        {QStringLiteral("Line"), QStringLiteral("Problem"), QStringLiteral("File")});
    list_->header()->setSectionResizeMode(Where, QHeaderView::ResizeToContents);
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(Message, QHeaderView::Interactive);
    list_->setColumnWidth(Message, 420);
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

    connect(document_, &QRadioButton::toggled, this, [this] { refill(); });
    connect(check_, &QToolButton::clicked, this, [this] {
        setScope(Scope::Folder);
        Q_EMIT folderCheckRequested();
    });
    connect(list_, &QTreeWidget::itemActivated, this, &ProblemsPanel::activate);
    refill();
}

ProblemsPanel::Scope ProblemsPanel::scope() const {
    return document_->isChecked() ? Scope::Document : Scope::Folder;
}

void ProblemsPanel::setScope(Scope scope) {
    (scope == Scope::Document ? document_ : folder_)->setChecked(true);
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
    return list_->topLevelItemCount();
}

void ProblemsPanel::refill() {
    const bool folder = scope() == Scope::Folder;
    const auto& findings = folder ? folderFindings_ : documentFindings_;
    list_->setUpdatesEnabled(false);
    list_->clear();
    list_->setColumnHidden(File, !folder);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(findings.size()));
    for (const analysis::LintFinding& f : findings) {
        auto* row = new QTreeWidgetItem;
        row->setIcon(Where, severityIcon(style(), f.severity));
        row->setText(Where, QStringLiteral("%1:%2").arg(f.line).arg(f.column));
        row->setText(Message, f.message);
        row->setText(File, QFileInfo(f.file).fileName());
        row->setToolTip(Message, analysis::severityName(f.severity) + QStringLiteral(": ") +
                                     f.message + QStringLiteral(" [") + f.rule + u']');
        row->setToolTip(File, f.file);
        row->setData(Where, kFileRole, f.file);
        row->setData(Where, kLineRole, f.line);
        row->setData(Where, kColumnRole, f.column);
        rows.append(row);
    }
    list_->addTopLevelItems(rows);
    list_->setUpdatesEnabled(true);
    if (folder)
        status_->setText(folderStatus_.isEmpty()
                             ? QStringLiteral("Click Check to lint the active folder")
                             : folderStatus_);
    else
        status_->setText(findings.empty()
                             ? QStringLiteral("No problems in this file")
                             : QStringLiteral("%1 problem(s) in this file").arg(findings.size()));
}

void ProblemsPanel::activate(QTreeWidgetItem* row) {
    if (row == nullptr)
        return;
    Q_EMIT activated(row->data(Where, kFileRole).toString(), row->data(Where, kLineRole).toInt(),
                     row->data(Where, kColumnRole).toInt());
}

bool ProblemsPanel::eventFilter(QObject* watched, QEvent* event) {
    // itemActivated covers double click and Enter on most styles; make Enter certain.
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            activate(list_->currentItem());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace mw::gui
