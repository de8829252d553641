/*
 * Builds the file-information dialog and fills it at once. makeFileReport runs synchronously in
 * the constructor with the default locale, so the report is ready before exec. The memo shows the
 * text with LF breaks, while report_ keeps the core's text for the Copy button, and the status bar
 * shows the report's status line. Only a ParserError outcome hands the error entry to the
 * workbench's error window and reveals the indicator.
 */
#include "gui/analysis/FileInfoDialog.h"

#include "core/analysis/FileReport.h"
#include "gui/analysis/AnalysisRun.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace mw::gui {

FileInfoDialog::FileInfoDialog(Workbench& workbench, const QString& path, QWidget* parent)
    : QDialog(parent), workbench_(workbench), memoInfo_(new QPlainTextEdit(this)),
      popError_(makeParserErrorIndicator(workbench, this)), statusBar_(new QStatusBar(this)) {
    setObjectName(QStringLiteral("TfFileInfo"));
    setWindowTitle(QStringLiteral("YML file information"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    memoInfo_->setObjectName(QStringLiteral("MemoInfo"));
    memoInfo_->setReadOnly(true);
    // With wrapping off, each report line stays on one row and long lines scroll sideways.
    memoInfo_->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* copy = new QPushButton(QStringLiteral("&Copy"), this);
    copy->setObjectName(QStringLiteral("BtnCopy"));
    copy->setToolTip(QStringLiteral("Copy information to clipboard"));
    // Copies report_, the unconverted core text, not the memo's LF version.
    connect(copy, &QPushButton::clicked, this,
            [this] { workbench_.prompts().setClipboardText(report_); });
    auto* close = new QPushButton(QStringLiteral("Cl&ose"), this);
    close->setObjectName(QStringLiteral("BtnClose"));
    // Close, not Copy, is the default, so Enter closes the dialog.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    statusBar_->setObjectName(QStringLiteral("StatusBar"));
    statusBar_->setSizeGripEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(popError_);
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memoInfo_, 1);
    layout->addLayout(buttons);
    layout->addWidget(statusBar_);
    resize(440, 420);

    const analysis::FileReport report = analysis::makeFileReport(path, QLocale());
    report_ = report.text;
    memoInfo_->setPlainText(displayText(report.text));
    statusBar_->showMessage(report.statusText);
    // Any other outcome leaves the indicator hidden, as makeParserErrorIndicator created it.
    if (report.outcome == analysis::FileReport::Outcome::ParserError) {
        workbench_.setErrorWindowReport(report.errorEntry, report.statusText);
        popError_->show();
    }
}

QString FileInfoDialog::reportText() const {
    return memoInfo_->toPlainText();
}

QString FileInfoDialog::statusText() const {
    return statusBar_->currentMessage();
}

} // namespace mw::gui
