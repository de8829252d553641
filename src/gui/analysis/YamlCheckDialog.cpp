/*
 * Builds the YAML check dialog and runs one check of the active folder when asked. The constructor
 * fills a read-only browser with an introduction that holds a help link, sends link clicks to the
 * workbench's prompts and the Check button to BtnChkClick, then hands every widget to
 * layOutCheckDialog. BtnChkClick runs analysis::runYamlCheck through runWithProgress and writes a
 * status line. It then either shows a clean message and hides the error indicator, or passes the
 * report to the workbench's error window and shows the indicator. memoText and statusText read
 * back what is on screen.
 */
#include "gui/analysis/YamlCheckDialog.h"

#include "core/analysis/YamlCheck.h"
#include "gui/analysis/AnalysisRun.h"
#include "gui/shell/ErrorWindow.h"
#include "gui/shell/HelpLinks.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace mw::gui {

YamlCheckDialog::YamlCheckDialog(Workbench& workbench, QWidget* parent)
    : QDialog(parent), workbench_(workbench), memoChk_(new QTextBrowser(this)),
      popError_(makeParserErrorIndicator(workbench, this)),
      btnChk_(new QPushButton(QStringLiteral("&Check"), this)), statusBar_(new QStatusBar(this)) {
    setObjectName(QStringLiteral("TfYmlChk"));
    setWindowTitle(QStringLiteral("Check for YAML parser errors"));
    // With CustomizeWindowHint only the hints named here apply, so the dialog gets a title and a
    // close button and nothing more.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The width is fixed and the height may vary between 184 and 400; the resize at the end of the
    // constructor sets a starting height of 260 inside that range.
    setFixedWidth(400);
    setMinimumHeight(184);
    setMaximumHeight(400);

    memoChk_->setObjectName(QStringLiteral("MemoChk"));
    memoChk_->setReadOnly(true);
    // With openLinks off the browser does not navigate itself, so the anchorClicked connection
    // below is the only thing a click on the link does.
    memoChk_->setOpenLinks(false);
    // The help page ships with the program, so its address is a local one: it is shown as a
    // link of its own rather than left to the detection of web addresses.
    const QString help = helpPageUrl(QStringLiteral("/support/troubleshoot/#yaml-parser-errors"));
    // Both the href and the visible text pass through toHtmlEscaped, so characters in the address
    // cannot break the markup.
    memoChk_->setHtml(
        QStringLiteral("<p style=\"white-space: pre-wrap\">This function will check all match "
                       "files in<br>the active folder for YAML parser errors.<br><br>For more "
                       "information on YAML parser errors <br>Ctrl-click to visit the following "
                       "link:<br><a href=\"%1\">%2</a><br><br></p>")
            .arg(help.toHtmlEscaped(), help.toHtmlEscaped()));
    connect(memoChk_, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { workbench_.prompts().openUrl(url.toString()); });

    connect(btnChk_, &QPushButton::clicked, this, &YamlCheckDialog::BtnChkClick);
    layOutCheckDialog(this, memoChk_, popError_, btnChk_, statusBar_);
    resize(400, 260);
}

QString YamlCheckDialog::memoText() const {
    return memoChk_->toPlainText();
}

QString YamlCheckDialog::statusText() const {
    return statusBar_->currentMessage();
}

void YamlCheckDialog::BtnChkClick() {
    // One check per opening: the button stays off from here on.
    btnChk_->setEnabled(false);
    const QString folder = QDir::toNativeSeparators(workbench_.activeFolder());
    analysis::RunProgress progress;
    // The check receives the folder path by value inside the lambda, so it reads none of the
    // dialog's members while it runs.
    const analysis::YamlCheckResult result = runWithProgress<analysis::YamlCheckResult>(
        this, progress, [folder] { return analysis::runYamlCheck(folder); }, false);
    const int errors = result.report.count();
    // A folder that could not be listed is never reported clean.
    statusBar_->showMessage(errors == 0 && !result.report.isEmpty()
                                ? result.report.statusLine()
                                : analysis::yamlCheckStatus(errors));
    // Only an empty report replaces the memo and hides the indicator. Any non-empty report goes to
    // the error window, even one whose count is zero.
    if (result.report.isEmpty()) {
        memoChk_->setPlainText(displayText(analysis::yamlCheckCleanText(folder)));
        popError_->hide();
        return;
    }
    // In this branch the memo keeps its introduction; the report text and its status line go to
    // the workbench's error window instead.
    workbench_.setErrorWindowReport(result.report.text(), result.report.statusLine());
    popError_->show();
}

} // namespace mw::gui
