#pragma once

#include "core/platform/CommandLine.h"
#include "gui/shell/Workbench.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QMenu;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QToolBar;
class QToolButton;
#include <Qsci/qsciscintilla.h>

namespace mw::gui {

class AppearanceController;
class AuthoringController;
class CommandRegistry;
class CompletionController;
class DocumentTabs;
class FileListPanel;
class FindPanel;
class FolderController;
class IncrementalSearchController;
class PrintController;
class ProblemsController;
class SwapKeeper;
class SettingsController;
class EditorView;
class ErrorWindow;
class StartPage;
class EspansoController;
class ImportsPackagesMenus;
class TriggersTree;

// The main window. It lays out the panels, builds menus and toolbars from the command table,
// and implements the Workbench that feature controllers use; the controllers do the work.
class MainWindow : public QMainWindow, public Workbench {
    Q_OBJECT
public:
    struct Options {
        QString settingsFile;                 // empty: the user's settings file
        std::optional<QStringList> arguments; // none: the program's command line
        Prompts* prompts = nullptr;           // injected by tests; the Qt dialogs otherwise
        // Whether the desktop prefers a dark look, asked when no theme was ever chosen; empty:
        // the desktop's settings portal, else the lightness of the platform's palette.
        std::function<bool()> desktopPrefersDark;
        QString swapFolder; // empty: the user's folder of swap copies
    };
    MainWindow();
    explicit MainWindow(const Options& options, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Workbench
    Prompts& prompts() override { return *prompts_; }
    CommandRegistry& commands() override { return *commands_; }
    DocumentTabs& documents() override { return *documents_; }
    QString settingsFilePath() const override { return settingsFile_; }
    QString activeFolder() const override;
    void setActiveFolder(const QString& folder) override;
    QString packagesFolder() const override;
    bool readOnlyRun() const override { return readOnly_; }
    bool darkTheme() const override;
    int zoomPercent() const override;
    void setStatusText(int panel, const QString& text) override;
    void setIncrementalSearchText(const std::optional<QString>& text) override;
    void showStatusMessage(const QString& text) override;
    workspace::FindOptions& findOptions() override { return findOptions_; }
    void setWindowCaption(const QString& caption) override;
    void publishErrorReport(const QString& reportText, const QString& statusLine) override;
    void hideErrorReport() override;
    void setErrorWindowReport(const QString& reportText, const QString& statusLine) override;
    void showErrorWindow(QWidget* anchor) override;
    void setYamlCommandsEnabled(bool enabled) override;

    QString statusText(int panel) const;
    // The single panel of a running incremental search; empty when the three panels show.
    QString incrementalSearchStatus() const;
    ErrorWindow* errorWindow() const { return errorWindow_; }
    AppearanceController& appearance() { return *appearance_; }
    IncrementalSearchController& incrementalSearch() { return *incrementalSearch_; }
    PrintController& printing() { return *printing_; }
    // The gutter's context menu ("Unfold all", "Fold all").
    QMenu* gutterMenu() const { return gutterMenu_; }
    TriggersTree& triggers() { return *triggers_; }
    FolderController& folders() { return *folders_; }
    FileListPanel& fileList() { return *fileList_; }
    FindPanel& findPanel() { return *findPanel_; }
    ProblemsController& problems() { return *problems_; }
    CompletionController& completion() { return *completion_; }
    SwapKeeper& swapKeeper() { return *swapKeeper_; }
    AuthoringController& authoring() { return *authoring_; }
    SettingsController& settingsController() { return *settings_; }
    EspansoController& espanso() { return *espanso_; }
    ImportsPackagesMenus& importsPackages() { return *importsPackages_; }
    // The editor that last had the focus.
    QsciScintilla* currentEditor() const { return currentEditor_; }

    // An open request from another process: opens the file (three tries) and highlights the
    // first occurrence of the search term, letter case ignored. False when opening failed.
    bool handleOpenRequest(const QString& fileName, const QString& searchTerm);
    void raiseAndActivate();
    // The find in files that a "-fem TEXT" start runs at first show.
    void setFindInFilesHandler(std::function<void(const QString&)> handler) {
        findInFiles_ = std::move(handler);
    }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void buildMenusAndToolbars();
    void loadSettings();
    void saveSettings();
    void firstShow();
    void updateStatusBar();
    void refreshRecentMenu();
    void showStartPageWhenEmpty();

    QString settingsFile_;
    QStringList arguments_;
    platform::StartArguments start_;
    // The start with "-fem TEXT" runs this with TEXT (installed by the find-in-files panel).
    std::function<void(const QString&)> findInFiles_;
    bool readOnly_ = false;
    bool shown_ = false;
    std::unique_ptr<Prompts> ownPrompts_;
    Prompts* prompts_;
    CommandRegistry* commands_;
    DocumentTabs* documents_ = nullptr;
    AppearanceController* appearance_ = nullptr;
    TriggersTree* triggers_ = nullptr;
    ErrorWindow* errorWindow_ = nullptr;
    FolderController* folders_ = nullptr;
    FileListPanel* fileList_ = nullptr;
    FindPanel* findPanel_ = nullptr;
    ProblemsController* problems_ = nullptr;
    CompletionController* completion_ = nullptr;
    SwapKeeper* swapKeeper_ = nullptr;
    AuthoringController* authoring_ = nullptr;
    SettingsController* settings_ = nullptr;
    EspansoController* espanso_ = nullptr;
    ImportsPackagesMenus* importsPackages_ = nullptr;

    QToolBar* tbMain_ = nullptr;
    QToolBar* tbSub_ = nullptr;
    QToolBar* tbError_ = nullptr;
    QToolButton* popError_ = nullptr;
    QWidget* pnlLt_ = nullptr;
    QStackedWidget* editorArea_ = nullptr;
    StartPage* startPage_ = nullptr;
    QTabWidget* pgCtrlFile_ = nullptr;
    QTabWidget* pgCtrlEdit_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QLabel* statusPanels_[3] = {};
    QLabel* incrementalSearchPanel_ = nullptr;
    QMenu* gutterMenu_ = nullptr;
    IncrementalSearchController* incrementalSearch_ = nullptr;
    PrintController* printing_ = nullptr;
    workspace::FindOptions findOptions_;
    QPointer<QsciScintilla> currentEditor_;
};

} // namespace mw::gui
