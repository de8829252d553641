/*
 * Runs the duplicate-trigger check of the active folder on a worker thread and shows its report,
 * where a double-click on a line jumps to a trigger's definition. The Check button works once per
 * dialog: after a finished run, BtnChkClick disconnects itself and rewires the button to copy
 * report_ to the clipboard. checkedFolder_ records the folder of that run, so double-clicked lines
 * resolve against the folder that was checked rather than whatever is active later.
 */
#include "gui/analysis/DuplicateCheckDialog.h"

#include "core/analysis/DuplicateCheck.h"
#include "core/analysis/ReportLocations.h"
#include "gui/analysis/AnalysisRun.h"
#include "gui/editor/GoToLocation.h"
#include "gui/shell/LineActivation.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace mw::gui {

DuplicateCheckDialog::DuplicateCheckDialog(Workbench& workbench, QWidget* parent)
    : QDialog(parent), workbench_(workbench), memoChk_(new QPlainTextEdit(this)),
      popError_(makeParserErrorIndicator(workbench, this)),
      btnChk_(new QPushButton(QStringLiteral("&Check"), this)), statusBar_(new QStatusBar(this)) {
    setObjectName(QStringLiteral("TfDupChk"));
    setWindowTitle(QStringLiteral("Check for duplicate triggers"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The width is fixed at 400; the height may range from 184 to 400 and starts at 300 through
    // the resize below.
    setFixedWidth(400);
    setMinimumHeight(184);
    setMaximumHeight(400);

    memoChk_->setObjectName(QStringLiteral("MemoChk"));
    memoChk_->setReadOnly(true);
    memoChk_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    memoChk_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memoChk_->setPlainText(displayText(analysis::duplicateCheckIntroText()));

    connect(btnChk_, &QPushButton::clicked, this, &DuplicateCheckDialog::BtnChkClick);
    // A file line of the report takes the user to that definition of the trigger.
    onLineDoubleClicked(memoChk_, [this](int line) {
        // The memo holds LF line breaks, so splitting on '\n' numbers lines the same way as the
        // double-clicked line. When no location is found for that line, nothing happens.
        const auto location = analysis::duplicateReportLocation(
            checkedFolder_, memoChk_->toPlainText().split(u'\n'), line);
        if (location)
            leaveDialogsAndGoTo(workbench_, location->file, location->line, location->column);
    });
    layOutCheckDialog(this, memoChk_, popError_, btnChk_, statusBar_);
    resize(400, 300);
}

QString DuplicateCheckDialog::memoText() const {
    return memoChk_->toPlainText();
}

QString DuplicateCheckDialog::statusText() const {
    return statusBar_->currentMessage();
}

void DuplicateCheckDialog::BtnChkClick() {
    // The button stays disabled for the whole run, because runWithProgress keeps processing events
    // and a second click would start a nested run.
    btnChk_->setEnabled(false);
    const QString folder = QDir::toNativeSeparators(workbench_.activeFolder());
    // Stored before the run so that the report and later double-clicks refer to the same folder.
    checkedFolder_ = folder;
    analysis::RunProgress progress;
    const analysis::DuplicateCheckResult result =
        runWithProgress<analysis::DuplicateCheckResult>(this, progress, [folder, &progress] {
            return analysis::runDuplicateCheck(folder, &progress);
        });
    if (result.cancelled) {
        // Nothing was checked: the user may start again.
        btnChk_->setEnabled(true);
        return;
    }
    // report_ keeps the core's CR LF text for the clipboard; only the memo gets LF breaks.
    report_ = result.text();
    memoChk_->setPlainText(displayText(report_));
    statusBar_->showMessage(result.statusText());
    if (result.errors.isEmpty()) {
        popError_->hide();
    } else {
        workbench_.setErrorWindowReport(result.errors.text(), result.errors.statusLine());
        popError_->show();
    }
    btnChk_->setText(QStringLiteral("&Copy"));
    btnChk_->setToolTip(QStringLiteral("Copy report to clipboard"));
    // Swapping the slot turns the button into Copy for the rest of this dialog's life, so a new
    // check needs a new dialog.
    disconnect(btnChk_, &QPushButton::clicked, this, &DuplicateCheckDialog::BtnChkClick);
    connect(btnChk_, &QPushButton::clicked, this,
            [this] { workbench_.prompts().setClipboardText(report_); });
    // A report that leaves files out because of parser errors is not offered for copying.
    btnChk_->setEnabled(result.canCopy());
}

} // namespace mw::gui
