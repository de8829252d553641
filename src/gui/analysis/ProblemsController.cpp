/*
 * Feeds the Problems panel from two sources. The first is live validation of open documents:
 * whenever the active document's findings change, or the active tab changes, they are pushed to
 * the panel. The second is a folder lint run with QtConcurrent and watched by folderRun_; when it
 * finishes, its findings and a summary line go to the panel. folderChecked_ records the folder of
 * the run in flight, so the summary names that folder even if the active folder changes meanwhile.
 * Panel activations, error window lines and Go to line all end in moving the editor to a file
 * position.
 */
#include "gui/analysis/ProblemsController.h"

#include "core/analysis/LintRun.h"
#include "core/analysis/ReportLocations.h"
#include "gui/analysis/ProblemsPanel.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/editor/GoToLocation.h"
#include "gui/editor/LiveValidation.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/ErrorWindow.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

#include <QDir>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeWidget>
#include <Qsci/qsciscintilla.h>
#include <QtConcurrent/QtConcurrentRun>

namespace mw::gui {

ProblemsController::ProblemsController(Workbench& workbench, QTabWidget* tabs, QLabel* statusLabel,
                                       QObject* parent)
    : QObject(parent), workbench_(workbench), tabs_(tabs), panel_(new ProblemsPanel),
      live_(new LiveValidation(workbench, workbench.documents(), statusLabel, this)) {
    // tabs_ may be null; then the panel is not added as a page, and showPanel only focuses its
    // list.
    if (tabs_ != nullptr)
        tabs_->addTab(panel_, QStringLiteral("Problems"));
    // Findings for background documents are ignored here; the panel's document scope always
    // reflects the active document.
    connect(live_, &LiveValidation::findingsChanged, this, [this](EditorView* document) {
        if (document == workbench_.documents().active())
            showDocumentFindings();
    });
    connect(&workbench_.documents(), &DocumentTabs::activeChanged, this,
            &ProblemsController::showDocumentFindings);
    connect(panel_, &ProblemsPanel::folderCheckRequested, this, &ProblemsController::checkFolder);
    connect(panel_, &ProblemsPanel::activated, this,
            [this](const QString& file, int line, int column) {
                goToLocation(workbench_, file, line, column);
            });
    connect(
        &folderRun_, &QFutureWatcher<std::vector<analysis::LintFinding>>::finished, this, [this] {
            const auto findings = folderRun_.result();
            int errors = 0;
            for (const analysis::LintFinding& f : findings)
                errors += f.severity == analysis::Severity::Error;
            panel_->setFolderFindings(findings, QStringLiteral("%1: %2 problem(s), %3 error(s)")
                                                    .arg(QDir::toNativeSeparators(folderChecked_))
                                                    .arg(findings.size())
                                                    .arg(errors));
        });
}

ProblemsController::~ProblemsController() {
    // Blocks destruction until a running folder lint ends, so the watcher is not destroyed while
    // its future is still running.
    folderRun_.waitForFinished();
}

void ProblemsController::registerCommands() {
    CommandRegistry& commands = workbench_.commands();
    // Each entry holds an id, a caption, an action, a shortcut and a description. Where a trailing
    // lambda is present, it returns whether the command is available.
    commands.add({QStringLiteral("miProblems"), QStringLiteral("&Problems"),
                  [this] { showPanel(); }, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M),
                  QStringLiteral("Show the problems Espanso would have with the current file")});
    commands.add({QStringLiteral("miLintFlr"),
                  QStringLiteral("&Lint active folder"),
                  [this] {
                      showPanel();
                      panel_->setScope(ProblemsPanel::Scope::Folder);
                      checkFolder();
                  },
                  {},
                  QStringLiteral("Check every match file Espanso loads from the active folder"),
                  [this] {
                      // Unavailable without an active folder or while a run is going; checkFolder
                      // keeps the same guard for calls from the panel.
                      return !workbench_.activeFolder().isEmpty() && !folderRun_.isRunning();
                  }});
    commands.add({QStringLiteral("ecGoToLine"), QStringLiteral("&Go to line..."),
                  [this] { goToLine(); }, QKeySequence(Qt::CTRL | Qt::Key_G),
                  QStringLiteral("Go to a line of the current file"),
                  [this] {
                      return workbench_.documents().active() != nullptr;
                  }});
}

void ProblemsController::attachErrorWindow(ErrorWindow* window) {
    connect(window, &ErrorWindow::lineActivated, this, [this, window](int line) {
        // The report is split into lines, and trailing carriage returns are dropped so CRLF text
        // matches. The clicked line index then goes to parserReportLocation, and lines without a
        // location are ignored.
        QStringList lines = window->reportText().split(u'\n');
        for (QString& text : lines)
            if (text.endsWith(u'\r'))
                text.chop(1);
        if (const auto location = analysis::parserReportLocation(lines, line))
            leaveDialogsAndGoTo(workbench_, location->file, location->line, location->column);
    });
}

void ProblemsController::showDocumentFindings() {
    panel_->setDocumentFindings(live_->findingsOf(workbench_.documents().active()));
}

void ProblemsController::showPanel() {
    if (tabs_ != nullptr)
        tabs_->setCurrentWidget(panel_);
    panel_->list()->setFocus();
}

void ProblemsController::checkFolder() {
    // A second request during a run is dropped, not queued.
    if (folderRun_.isRunning())
        return;
    folderChecked_ = workbench_.activeFolder();
    // setFolderBusy also disables the panel's Check button until setFolderFindings re-enables it.
    panel_->setFolderBusy(
        QStringLiteral("Checking %1 ...").arg(QDir::toNativeSeparators(folderChecked_)));
    // The background task gets its own copy of the folder string, not a reference to the member.
    const QString folder = folderChecked_;
    folderRun_.setFuture(QtConcurrent::run(
        [folder] { return analysis::lintFiles(analysis::espansoFileSet({folder})); }));
}

void ProblemsController::goToLine() {
    EditorView* document = workbench_.documents().active();
    if (document == nullptr)
        return;
    const int lines = document->editor()->lines();
    const auto [line, column] = document->caretPosition();
    const std::optional<QString> answer = workbench_.prompts().inputText(
        QStringLiteral("Go to line"),
        QStringLiteral("Line number (1 - %1), or line:column:").arg(lines), QString::number(line));
    if (!answer)
        return;
    // Accepts a line, optionally followed by a colon or comma and a column, with blanks allowed
    // around the parts. For example, "12", " 12 : 5" and "12,5" are accepted.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d+)\\s*(?:[:,]\\s*(\\d+))?\\s*$"));
    const QRegularExpressionMatch match = form.match(*answer);
    bool ok = match.hasMatch();
    // toInt also fails on a number too large for int, and that failure is reported like any
    // malformed input.
    const int wanted = ok ? match.captured(1).toInt(&ok) : 0;
    if (!ok || wanted < 1) {
        workbench_.prompts().error(QStringLiteral("Go to line"),
                                   QStringLiteral("Enter a line number from 1 to %1").arg(lines));
        return;
    }
    // A missing column means 1. An overlong column parses to 0, and std::max turns it into 1.
    const int wantedColumn = match.captured(2).isEmpty() ? 1 : match.captured(2).toInt();
    showLine(document, std::min(wanted, lines), std::max(1, wantedColumn));
}

} // namespace mw::gui
