#pragma once

#include "core/analysis/Lint.h"

#include <QFutureWatcher>
#include <QObject>
#include <vector>

class QLabel;
class QTabWidget;

namespace mw::gui {

class ErrorWindow;
class LiveValidation;
class ProblemsPanel;
class Workbench;

// Live validation of the open documents and the Problems panel beside the find results: its
// two scopes (the open document, the active folder), the commands that show it and check the
// folder, and going to a problem's line. Registers "miProblems", "miLintFlr" and "ecGoToLine".
class ProblemsController : public QObject {
    Q_OBJECT
public:
    // `tabs`: where the panel becomes a page; `statusLabel`: the status bar's problem field.
    ProblemsController(Workbench& workbench, QTabWidget* tabs, QLabel* statusLabel,
                       QObject* parent = nullptr);
    ~ProblemsController() override;

    void registerCommands();
    // A double click on an entry of the error window goes to its file and line.
    void attachErrorWindow(ErrorWindow* window);
    ProblemsPanel& panel() const { return *panel_; }
    LiveValidation& live() const { return *live_; }
    // Lints the active folder in the background and shows the result in the panel.
    void checkFolder();
    // Shows the panel's page and focuses its list.
    void showPanel();
    // Ctrl+G: asks for a line (or line:column) of the active document and goes there.
    void goToLine();

private:
    void showDocumentFindings();

    Workbench& workbench_;
    QTabWidget* tabs_;
    ProblemsPanel* panel_;
    LiveValidation* live_;
    QFutureWatcher<std::vector<analysis::LintFinding>> folderRun_;
    QString folderChecked_;
};

} // namespace mw::gui
