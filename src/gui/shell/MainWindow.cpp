/*
 * Builds the main window and wires every feature controller to it. The constructor creates the
 * layout, document tabs, swap keeper, error window and controllers, and lets each controller
 * register its commands. It then builds menus and toolbars from those commands and applies the
 * settings file. Signals from the document tabs (active editor, caret, recent files) feed the
 * status bar and recent menu, and a 250 ms timer re-evaluates command enabling. Work that needs
 * the window on screen waits for the first show event, and closing saves settings only after every
 * document agrees to close.
 */
#include "gui/shell/MainWindow.h"

#include "core/model/FileSets.h"
#include "core/platform/CommandLine.h"
#include "core/platform/OpenRequest.h"
#include "core/recovery/SwapFolder.h"
#include "core/settings/IniFile.h"
#include "core/settings/ReadLimit.h"
#include "core/settings/SettingsLocation.h"
#include "core/settings/SettingsSchema.h"
#include "gui/analysis/AnalysisCommands.h"
#include "gui/analysis/ProblemsController.h"
#include "gui/authoring/AuthoringController.h"
#include "gui/convert/ConvertCommands.h"
#include "gui/editor/CompletionController.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/editor/FileCommands.h"
#include "gui/editor/FindCommands.h"
#include "gui/editor/IncrementalSearchController.h"
#include "gui/editor/PrintController.h"
#include "gui/editor/TriggersTree.h"
#include "gui/espanso/BackupCommands.h"
#include "gui/espanso/EspansoController.h"
#include "gui/espanso/ImportsPackagesMenus.h"
#include "gui/recovery/RecoveryOffer.h"
#include "gui/recovery/SwapKeeper.h"
#include "gui/settings/SettingsController.h"
#include "gui/shell/AppearanceController.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/DesktopShortcuts.h"
#include "gui/shell/ErrorWindow.h"
#include "gui/shell/Icons.h"
#include "gui/shell/MenuLayout.h"
#include "gui/shell/QtPrompts.h"
#include "gui/shell/StartPage.h"
#include "gui/shell/WindowPlacement.h"
#include "gui/shell/ZoomKeys.h"
#include "gui/transforms/TransformCommands.h"
#include "gui/workspace/FileListPanel.h"
#include "gui/workspace/FindPanel.h"
#include "gui/workspace/FolderController.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

namespace mw::gui {

namespace {

// Shown in the third status panel whenever no document is active.
const QString kVersionText = QStringLiteral("Version " MATCHWRIGHT_VERSION);

} // namespace

// An empty settingsFile option falls back to the default settings path. An unset arguments option
// takes the process arguments without the program name.
MainWindow::MainWindow(const Options& options, QWidget* parent)
    : QMainWindow(parent),
      settingsFile_(options.settingsFile.isEmpty() ? settings::settingsFilePath()
                                                   : options.settingsFile),
      arguments_(options.arguments ? *options.arguments : QCoreApplication::arguments().mid(1)),
      commands_(new CommandRegistry(this)) {
    setObjectName(QStringLiteral("TfMain"));
    setWindowTitle(QStringLiteral("Matchwright"));
    setWindowIcon(programIcon());
    setMinimumSize(824, 618);
    // Prompts supplied by the caller are borrowed and must outlive the window; otherwise the
    // window creates its own and owns them.
    if (options.prompts != nullptr) {
        prompts_ = options.prompts;
    } else {
        ownPrompts_ = std::make_unique<QtPrompts>(this);
        prompts_ = ownPrompts_.get();
    }
    // Start arguments are parsed once here. Their read-only flag later suppresses the recovery
    // offer.
    start_ = platform::parseStartArguments(arguments_);
    readOnly_ = start_.readOnly;

    // The layout must exist first, because the document tabs, triggers tree, list tab and panels
    // below are handed widgets that it creates.
    buildLayout();
    documents_ = new DocumentTabs(*this, pgCtrlEdit_, this);
    swapKeeper_ = new SwapKeeper(
        *this, options.swapFolder.isEmpty() ? recovery::defaultSwapFolder() : options.swapFolder,
        this);
    // Every frame the tabs add is tracked for swap files and forgotten again when it closes.
    connect(documents_, &DocumentTabs::frameAdded, swapKeeper_, &SwapKeeper::track);
    connect(documents_, &DocumentTabs::frameClosing, swapKeeper_, &SwapKeeper::forget);
    errorWindow_ = new ErrorWindow(*prompts_, this);
    appearance_ = new AppearanceController(*this, {tbMain_, tbSub_}, this);
    if (options.desktopPrefersDark)
        appearance_->setDesktopPreference(options.desktopPrefersDark);
    auto* tvFile = new QTreeWidget;
    // Page 1 of the left tabs is the Triggers page made in buildLayout; the tree fills it without
    // margins.
    pgCtrlFile_->widget(1)->layout()->addWidget(tvFile);
    pgCtrlFile_->widget(1)->layout()->setContentsMargins(0, 0, 0, 0);
    triggers_ = new TriggersTree(tvFile, pgCtrlFile_, this);
    connect(documents_, &DocumentTabs::triggersBind, triggers_, &TriggersTree::bind);
    connect(documents_, &DocumentTabs::triggersFollow, triggers_, &TriggersTree::follow);
    connect(documents_, &DocumentTabs::frameCreated, triggers_, &TriggersTree::resetSort);
    // Order matters from here on. addDesktopShortcuts only adds keys that no command holds yet,
    // and buildMenusAndToolbars only finds commands already registered, so every register call
    // must come before both.
    registerFileCommands(*this, this);
    registerConvertCommands(*this);
    registerAnalysisCommands(*this);
    buildListTab(*this, pgCtrlFile_->widget(3));
    // The panel is never narrower than its pages' captions need (fonts differ by desktop).
    pnlLt_->setMinimumWidth(
        std::max(pnlLt_->minimumWidth(), pnlLt_->layout()->minimumSize().width()));
    registerEditCommands(*this);
    registerFindCommands(*this);
    registerTransformCommands(*this);
    appearance_->registerCommands();
    registerZoomKeys(*this, *appearance_);
    // The folder controller must exist before the file list, which it receives back through
    // setFileList, and before the settings controller, which takes it by reference.
    folders_ = new FolderController(*this, this, this);
    folders_->registerCommands();
    fileList_ = new FileListPanel(*this, *folders_, pgCtrlFile_->widget(0), this);
    folders_->setFileList(fileList_);
    fileList_->setFileInfoHandler([this](const QString& path) { showFileInfo(*this, path); });
    // The find panel and the update panel are both placed in the left panel's child named PnlFind,
    // which buildLayout creates.
    findPanel_ = new FindPanel(*this, pnlLt_->findChild<QWidget*>(QStringLiteral("PnlFind")), this);
    auto* problemStatus = new QLabel;
    statusBar()->addPermanentWidget(problemStatus);
    // The problem label is a permanent status bar widget, so temporary messages do not hide it.
    problems_ = new ProblemsController(*this, findPanel_->resultTabs(), problemStatus, this);
    problems_->registerCommands();
    problems_->attachErrorWindow(errorWindow_);
    completion_ = new CompletionController(*this, problems_->live(), this);
    completion_->registerCommands();
    settings_ = new SettingsController(*this, *folders_, *appearance_, this);
    settings_->registerCommands();
    settings_->attachUpdatePanel(pnlLt_->findChild<QWidget*>(QStringLiteral("PnlFind")));
    incrementalSearch_ = new IncrementalSearchController(*this, this);
    incrementalSearch_->registerCommands();
    printing_ = new PrintController(*this, *appearance_, this);
    printing_->registerCommands();
    authoring_ = new AuthoringController(
        *this, [this] { return currentEditor(); }, this);
    authoring_->registerCommands();
    authoring_->buildCookbook(pgCtrlFile_->widget(2));
    connect(appearance_, &AppearanceController::themeChanged, authoring_,
            &AuthoringController::setDark);
    espanso_ = new EspansoController(*this, this);
    espanso_->registerCommands();
    importsPackages_ = new ImportsPackagesMenus(*this, this);
    importsPackages_->registerCommands();
    registerBackupCommands(*this);
    connect(appearance_, &AppearanceController::themeChanged, triggers_, &TriggersTree::setDark);
    addDesktopShortcuts(*this);
    buildMenusAndToolbars();
    // loadSettings reads the active folder and refreshes the file list, so attaching the folder
    // menus, starting the folder watch and creating the start page come after it.
    loadSettings();
    folders_->attachMenus(menuBar());
    importsPackages_->attachMenus(menuBar());
    folders_->startWatch();
    // The start page is a second page of the editor stack, shown in place of the tabs while no
    // document is open.
    startPage_ = new StartPage(*this, folders_->locations().installDefaultFolder());
    editorArea_->addWidget(startPage_);
    connect(folders_, &FolderController::activeFolderChanged, startPage_, &StartPage::refresh);
    showStartPageWhenEmpty();

    // A null document means no editor is active. currentEditor_ is then cleared, so the focus
    // restoring below does nothing.
    connect(documents_, &DocumentTabs::activeChanged, this, [this](EditorView* document) {
        currentEditor_ = document ? document->editor() : nullptr;
        updateStatusBar();
    });
    connect(documents_, &DocumentTabs::caretMoved, this, &MainWindow::updateStatusBar);
    // Focus moving into an editor makes that editor current, even when the active tab did not
    // change.
    connect(documents_, &DocumentTabs::editorFocused, this, [this](EditorView* document) {
        currentEditor_ = document->editor();
        updateStatusBar();
    });
    connect(documents_, &DocumentTabs::recentFilesChanged, this, &MainWindow::refreshRecentMenu);
    connect(documents_, &DocumentTabs::currentEditorLeft, this,
            [this] { currentEditor_ = nullptr; });
    connect(documents_, &DocumentTabs::gutterMenuRequested, this,
            [this](const QPoint& at) { gutterMenu_->popup(at); });
    // When the application becomes active again, the focus goes back to the last current editor.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive && currentEditor_)
            currentEditor_->setFocus();
    });
    // Enabling rules are re-evaluated while the window is idle.
    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, commands_, &CommandRegistry::updateEnabled);
    // Rules run every 250 ms; the tab context menu also runs them just before it opens.
    idle->start(250);
    // The recent files menu is filled once here; after that, recentFilesChanged keeps it current.
    refreshRecentMenu();
}

MainWindow::MainWindow() : MainWindow(Options{}) {}

// Shows the tab widget while it has a tab and the start page otherwise. It does nothing before the
// start page exists, which covers tab changes during construction.
void MainWindow::showStartPageWhenEmpty() {
    if (startPage_ != nullptr)
        editorArea_->setCurrentWidget(pgCtrlEdit_->count() > 0 ? static_cast<QWidget*>(pgCtrlEdit_)
                                                               : startPage_);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildLayout() {
    tbMain_ = addToolBar(QStringLiteral("Main"));
    tbMain_->setObjectName(QStringLiteral("TBMain"));
    tbMain_->setMovable(false);
    // The edit toolbar gets a row of its own: beside the main one it would not fit the window.
    addToolBarBreak(Qt::TopToolBarArea);
    tbSub_ = addToolBar(QStringLiteral("Edit"));
    tbSub_->setObjectName(QStringLiteral("TBSub"));
    tbSub_->setMovable(false);

    pnlLt_ = new QWidget;
    pnlLt_->setObjectName(QStringLiteral("PnlLt"));
    pnlLt_->setMinimumWidth(256);
    pnlLt_->setMaximumWidth(512);
    auto* left = new QVBoxLayout(pnlLt_);
    left->setContentsMargins(0, 0, 0, 0);
    pgCtrlFile_ = new QTabWidget;
    pgCtrlFile_->setObjectName(QStringLiteral("PgCtrlFile"));
    // The page order matters because other code reaches these pages by index: 0 YML, 1 Triggers, 2
    // Cookbook, 3 List.
    for (const auto& [name, caption] :
         {std::pair{"TabYml", "YML"}, std::pair{"TabTriggers", "Triggers"},
          std::pair{"TabCookbook", "Cookbook"}, std::pair{"TabList", "List"}}) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(name));
        // Each page gets an empty vertical layout, and its content is added to that layout later.
        new QVBoxLayout(page);
        pgCtrlFile_->addTab(page, QString::fromLatin1(caption));
    }
    left->addWidget(pgCtrlFile_, 1);
    auto* pnlFind = new QWidget;
    pnlFind->setObjectName(QStringLiteral("PnlFind"));
    new QVBoxLayout(pnlFind);
    left->addWidget(pnlFind);

    auto* pnlRt = new QWidget;
    pnlRt->setObjectName(QStringLiteral("PnlRt"));
    auto* right = new QVBoxLayout(pnlRt);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    tbError_ = new QToolBar;
    tbError_->setObjectName(QStringLiteral("TBError"));
    tbError_->setFixedHeight(28);
    auto* hide = new QToolButton;
    hide->setObjectName(QStringLiteral("TBtnHide"));
    hide->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    hide->setToolTip(QStringLiteral("Close error message pane"));
    hide->setAccessibleName(hide->toolTip());
    connect(hide, &QToolButton::clicked, this, &MainWindow::hideErrorReport);
    tbError_->addWidget(hide);
    popError_ = new QToolButton;
    popError_->setObjectName(QStringLiteral("PopError"));
    popError_->setText(QStringLiteral("YAML parser error !"));
    popError_->setStyleSheet(QStringLiteral(
        "QToolButton { background: #FF4500; color: white; font-weight: bold; padding: 2px 8px; }"));
    // The error window opens just below this button.
    connect(popError_, &QToolButton::clicked, this, [this] { showErrorWindow(popError_); });
    tbError_->addWidget(popError_);
    // The error bar stays hidden until publishErrorReport shows it.
    tbError_->hide();
    right->addWidget(tbError_);
    pgCtrlEdit_ = new QTabWidget;
    pgCtrlEdit_->setObjectName(QStringLiteral("PgCtrlEdit"));
    // Without documents the editor area shows the start page instead of an empty grey field.
    editorArea_ = new QStackedWidget;
    editorArea_->setObjectName(QStringLiteral("EditorArea"));
    editorArea_->addWidget(pgCtrlEdit_);
    right->addWidget(editorArea_);
    // Connected before the document tabs connect theirs, so an editor is on screen by the time
    // they give it the focus.
    connect(pgCtrlEdit_, &QTabWidget::currentChanged, this, &MainWindow::showStartPageWhenEmpty);

    splitter_ = new QSplitter;
    splitter_->setObjectName(QStringLiteral("Splitter"));
    splitter_->addWidget(pnlLt_);
    splitter_->addWidget(pnlRt);
    // Only the right side grows with the window; the left panel stays within its 256 to 512 pixel
    // range.
    splitter_->setStretchFactor(1, 1);
    // Neither side can be dragged down to nothing.
    splitter_->setChildrenCollapsible(false);
    setCentralWidget(splitter_);

    // Panel 0 has a minimum width of 200 and stretches to fill. Panels 1 and 2 stay at least 160
    // wide and centre their text.
    const int widths[] = {480, 160, 160};
    for (int i = 0; i < 3; ++i) {
        statusPanels_[i] = new QLabel;
        statusPanels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        statusPanels_[i]->setMinimumWidth(i == 0 ? 200 : widths[i]);
        if (i > 0)
            statusPanels_[i]->setAlignment(Qt::AlignCenter);
        statusBar()->addWidget(statusPanels_[i], i == 0 ? 1 : 0);
    }
    incrementalSearchPanel_ = new QLabel;
    incrementalSearchPanel_->setObjectName(QStringLiteral("IncrementalSearchPanel"));
    // The incremental search label stretches like panel 0 and takes the place of all three panels
    // while a search runs.
    statusBar()->addWidget(incrementalSearchPanel_, 1);
    incrementalSearchPanel_->hide();
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    // Dropped files are handled by dragEnterEvent and dropEvent.
    setAcceptDrops(true);
}

void MainWindow::buildMenusAndToolbars() {
    buildMenuBar(menuBar(), mainMenuLayout(), *commands_);
    // Key-only commands are added to the window itself, so their shortcuts work even though no
    // menu or toolbar shows them.
    for (const QString& id : keyOnlyCommands())
        if (QAction* action = commands_->action(id))
            addAction(action);
    auto* tabMenu = new QMenu(this);
    fillMenu(tabMenu, tabMenuLayout(), mainMenuLayout(), *commands_);
    pgCtrlEdit_->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pgCtrlEdit_->tabBar(), &QWidget::customContextMenuRequested, this,
            [this, tabMenu](const QPoint& at) {
                // A right-click on a tab first makes that tab current, so the menu's commands act
                // on it. A click on empty bar space leaves the current tab as it is.
                const int index = pgCtrlEdit_->tabBar()->tabAt(at);
                if (index >= 0)
                    pgCtrlEdit_->setCurrentIndex(index);
                // Enabling rules are evaluated just before the menu opens, instead of waiting for
                // the next idle tick.
                commands_->updateEnabled();
                tabMenu->popup(pgCtrlEdit_->tabBar()->mapToGlobal(at));
            });

    const std::pair<const char*, const char*> mainButtons[] = {{"miNew", "new"},
                                                               {"actOpen", "open"},
                                                               {"actSave", "save"},
                                                               {"actSaveAll", "save-all"},
                                                               {"actClose", "close"}};
    // Ids that were never registered are skipped, and their buttons are simply left out.
    for (const auto& [id, iconName] : mainButtons)
        if (QAction* action = commands_->action(QString::fromLatin1(id))) {
            action->setIcon(appIcon(QString::fromLatin1(iconName)));
            tbMain_->addAction(action);
        }
    tbMain_->addSeparator();
    const std::tuple<const char*, const char*, const char*> dropDowns[] = {
        {"PopTheme", "Select app theme", "theme"},
        {"PopZoom", "Set editor zoom", "zoom"},
        {"PopWrap", "Set word wrap variant", "wrap"}};
    for (const auto& [menuId, hint, iconName] : dropDowns) {
        // Each View submenu is looked up by object name in the menu bar. The button takes its
        // caption from the menu title and pops up that same menu.
        auto* menu = menuBar()->findChild<QMenu*>(QString::fromLatin1(menuId));
        if (menu == nullptr)
            continue;
        auto* button = new QToolButton;
        // The button's name is the menu id without its first three characters, so "PopTheme" gives
        // "Theme".
        button->setObjectName(QString::fromLatin1(menuId).mid(3));
        button->setText(menu->title());
        button->setToolTip(QString::fromLatin1(hint));
        button->setIcon(appIcon(QString::fromLatin1(iconName)));
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        tbMain_->addWidget(button);
    }
    addYamlToolButton(*this, tbMain_);
    if (QAction* matches = commands_->action(QStringLiteral("BtnMatches"))) {
        matches->setIcon(appIcon(QStringLiteral("matches")));
        tbMain_->addAction(matches);
    }
    if (QAction* props = commands_->action(QStringLiteral("miProps"))) {
        props->setIcon(appIcon(QStringLiteral("settings")));
        tbMain_->addAction(props);
    }
    if (QAction* log = commands_->action(QStringLiteral("TBtnLog")))
        tbMain_->addAction(log);
    const std::pair<const char*, const char*> editButtons[] = {
        {"ecUndo", "undo"}, {"ecRedo", "redo"}, {"ecFind", "find"}};
    for (const auto& [id, iconName] : editButtons)
        if (QAction* action = commands_->action(QString::fromLatin1(id))) {
            action->setIcon(appIcon(QString::fromLatin1(iconName)));
            tbSub_->addAction(action);
        }
    authoring_->addToolButtons(tbSub_);
    gutterMenu_ = new QMenu(this);
    fillMenu(gutterMenu_,
             {QStringLiteral("PopGutter"),
              QString(),
              {QStringLiteral("iUnfoldAll"), QStringLiteral("iFoldAll")}},
             mainMenuLayout(), *commands_);
    if (QAction* unfold = commands_->action(QStringLiteral("iUnfoldAll")))
        unfold->setChecked(true);
    auto* looks = new QMenu(this);
    fillMenu(looks,
             {QStringLiteral("PopTB"),
              QString(),
              {QStringLiteral("iHide"), QStringLiteral("iShow"), QStringLiteral("-"),
               QStringLiteral("iSml"), QStringLiteral("iStd")}},
             mainMenuLayout(), *commands_);
    // Right-clicking either toolbar opens the shared looks menu at the click point.
    for (QToolBar* bar : {tbMain_, tbSub_}) {
        bar->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(bar, &QWidget::customContextMenuRequested, this,
                [bar, looks](const QPoint& at) { looks->popup(bar->mapToGlobal(at)); });
    }
}

void MainWindow::loadSettings() {
    settings::IniFile ini = settings::IniFile::openOrDefaults(settingsFile_);
    settings::applyReadLimit(ini);
    // Obsolete keys are removed and written back at once, and the result of that write is not
    // checked.
    if (settings::removeObsoleteKeys(ini))
        (void)ini.writeBack();
    folders_->loadAtStart(ini);
    documents_->recentFiles().load(ini, settings::Keys::MRUFile);
    // The stored panel width is clamped between the panel's minimum and 512: a stored 900 gives
    // 512, and a stored 100 gives the minimum, which is at least 256.
    const int width =
        std::clamp(ini.readInt(settings::Keys::FilePanelWidth), pnlLt_->minimumWidth(), 512);
    splitter_->setSizes({width, 1000});
    appearance_->loadFromSettings();
    // Without a saved window state, the window opens at 1100 by 760.
    if (ini.hasSection(settings::Sections::WindowState))
        restorePlacement(*this, ini);
    else
        resize(1100, 760);
    // Panel 0 starts with the active folder, shown with native separators.
    setStatusText(0, QStringLiteral("Active folder = ") + QDir::toNativeSeparators(activeFolder()));
    folders_->refreshFileList();
}

void MainWindow::saveSettings() {
    settings::IniFile ini = settings::IniFile::openOrDefaults(settingsFile_);
    ini.writeText(settings::Keys::ActiveFolder, QDir::toNativeSeparators(activeFolder()));
    documents_->recentFiles().store(ini, settings::Keys::MRUFile);
    folders_->storeAtExit(ini);
    ini.writeInt(settings::Keys::FilePanelWidth, pnlLt_->width());
    // The last file set section is rewritten from scratch, with keys numbered from 1, only while
    // the option is on. With the option off, the old section stays as it was.
    if (ini.readBool(settings::Keys::LoadLastSet)) {
        ini.eraseSection(settings::Sections::LastFileSet);
        const QStringList files = documents_->set().lastFileSet();
        for (int i = 0; i < files.size(); ++i)
            ini.writeText(settings::Sections::LastFileSet, settings::Keys::LastFile.nameFor(i + 1),
                          files[i]);
    }
    // The zoom is written only when the keep-zoom option is on.
    if (ini.readBool(settings::Keys::SaveZoom))
        ini.writeInt(settings::Keys::ZoomLevel, appearance_->zoomIndex());
    storePlacement(*this, ini);
    // A failed write is reported, but closing goes on either way.
    if (const auto written = ini.writeBack(); !written)
        prompts_->error(QStringLiteral("Settings"), written.error());
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // First-show work runs once, however often the window is hidden and shown again.
    if (!shown_) {
        shown_ = true;
        firstShow();
    }
}

void MainWindow::firstShow() {
    pgCtrlFile_->setCurrentIndex(0);
    if (!arguments_.isEmpty()) {
        // A "fem" switch anywhere, with a slash or dash and in any case, turns the arguments into
        // a find in files whose text is the second argument. Otherwise the first argument opens as
        // a file. For example, "-FEM foo" searches for foo, and "/fem" alone does nothing.
        const bool findInFiles =
            std::any_of(arguments_.begin(), arguments_.end(), [](const QString& a) {
                return (a.startsWith(u'/') || a.startsWith(u'-')) &&
                       a.mid(1).compare(QStringLiteral("fem"), Qt::CaseInsensitive) == 0;
            });
        if (!findInFiles) {
            documents_->openFile(arguments_.front(), true);
        } else if (arguments_.size() >= 2) {
            findPanel_->setFindText(arguments_[1]);
            findPanel_->search(arguments_[1]);
        }
    }
    // With no document open, panel 2 shows the version and the miYaml and miCsv commands are
    // disabled.
    if (documents_->count() == 0) {
        setStatusText(2, kVersionText);
        setYamlCommandsEnabled(false);
    }
    const settings::IniFile ini = settings::IniFile::openOrDefaults(settingsFile_);
    if (ini.readBool(settings::Keys::LoadLastSet)) {
        // Files open from the highest number down to 1. The count is the number of lines in the
        // section, so numbers above that count are never read, and empty entries are skipped.
        const int n = static_cast<int>(ini.sectionLines(settings::Sections::LastFileSet).size());
        for (int k = n; k >= 1; --k) {
            const QString file = ini.readText(settings::Sections::LastFileSet,
                                              settings::Keys::LastFile.nameFor(k), QString());
            if (!file.isEmpty())
                documents_->openFile(file, true);
        }
    }
    settings_->startAutomaticCheck();
    // The error bar is hidden again after the start-up files have been opened.
    tbError_->hide();
    // Once the window is up: unsaved changes a crashed or killed run left behind.
    if (!readOnly_)
        QTimer::singleShot(0, this, [this] { offerRecovery(*this, *swapKeeper_, this); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // If any document refuses to close, the whole close is cancelled and nothing is saved.
    if (!documents_->closeQuery()) {
        event->ignore();
        return;
    }
    // Clearing the pointer stops the application-state handler from focusing an editor that is
    // being torn down.
    currentEditor_ = nullptr;
    saveSettings();
    // Settings are saved before the swap session ends.
    swapKeeper_->endSession();
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag that carries URLs is accepted here; non-local ones are only filtered out on drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    // Each dropped local file opens, and other URLs are ignored.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            documents_->openFile(url.toLocalFile(), true);
    event->acceptProposedAction();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    return QMainWindow::eventFilter(watched, event);
}

QString MainWindow::activeFolder() const {
    // Empty until the folder controller exists during construction.
    return folders_ ? folders_->activeFolder() : QString();
}

// folders_ must already exist, because unlike the getters this call does not check for it.
void MainWindow::setActiveFolder(const QString& folder) {
    folders_->setActiveFolder(folder);
}

QString MainWindow::packagesFolder() const {
    return folders_ ? folders_->packagesFolder() : QString();
}

bool MainWindow::darkTheme() const {
    // False until the appearance controller exists.
    return appearance_ != nullptr && appearance_->isDark();
}

int MainWindow::zoomPercent() const {
    // 100 until the appearance controller exists.
    return appearance_ ? appearance_->zoomPercent() : 100;
}

void MainWindow::setStatusText(int panel, const QString& text) {
    // Panel numbers outside 0 to 2 are ignored.
    if (panel >= 0 && panel < 3)
        statusPanels_[panel]->setText(text);
}

void MainWindow::showStatusMessage(const QString& text) {
    // A temporary message shown over the normal panels for 5 seconds.
    statusBar()->showMessage(text, 5000);
}

void MainWindow::setIncrementalSearchText(const std::optional<QString>& text) {
    // While text is set, its label takes the place of the three panels, and nullopt brings them
    // back. An empty string still counts as a search and shows the prefix alone.
    for (QLabel* panel : statusPanels_)
        panel->setVisible(!text.has_value());
    incrementalSearchPanel_->setVisible(text.has_value());
    incrementalSearchPanel_->setText(text ? QStringLiteral("Incremental search: ") + *text
                                          : QString());
}

QString MainWindow::incrementalSearchStatus() const {
    // Empty when no incremental search is running.
    return incrementalSearchPanel_->isHidden() ? QString() : incrementalSearchPanel_->text();
}

QString MainWindow::statusText(int panel) const {
    return panel >= 0 && panel < 3 ? statusPanels_[panel]->text() : QString();
}

void MainWindow::setWindowCaption(const QString& caption) {
    setWindowTitle(caption);
}

void MainWindow::publishErrorReport(const QString& reportText, const QString& statusLine) {
    errorWindow_->setReport(reportText, statusLine);
    // Both the button and its toolbar are shown. The hide button only hides the toolbar, so
    // popError_ stays visible for the next report.
    popError_->show();
    tbError_->show();
}

void MainWindow::hideErrorReport() {
    tbError_->hide();
}

void MainWindow::setErrorWindowReport(const QString& reportText, const QString& statusLine) {
    errorWindow_->setReport(reportText, statusLine);
}

void MainWindow::showErrorWindow(QWidget* anchor) {
    // Below a modal dialog's indicator the window would be blocked unless it is modal itself;
    // modality can only change while it is hidden.
    errorWindow_->hide();
    errorWindow_->setWindowModality(
        QApplication::activeModalWidget() != nullptr ? Qt::ApplicationModal : Qt::NonModal);
    // The window is placed just under the anchor's lower left corner.
    errorWindow_->move(anchor->mapToGlobal(QPoint(0, anchor->height())));
    errorWindow_->show();
    errorWindow_->raise();
}

void MainWindow::setYamlCommandsEnabled(bool enabled) {
    // Only these two commands change; ids that are not registered are skipped.
    for (const char* id : {"miYaml", "miCsv"})
        if (QAction* action = commands_->action(QString::fromLatin1(id)))
            action->setEnabled(enabled);
}

void MainWindow::updateStatusBar() {
    EditorView* active = documents_->active();
    if (active == nullptr) {
        setStatusText(2, kVersionText);
        return;
    }
    // Panel 2 shows, for example, "Caret at 12:5 Ins", with line and column as the editor view
    // reports them.
    const auto [line, column] = active->caretPosition();
    setStatusText(
        2, QStringLiteral("Caret at %1:%2 %3")
               .arg(line)
               .arg(column)
               .arg(active->overwriteMode() ? QStringLiteral("Ovr") : QStringLiteral("Ins")));
}

void MainWindow::refreshRecentMenu() {
    const QStringList& entries = documents_->recentFiles().entries();
    // The recent submenu is greyed out while the list is empty.
    if (auto* recent = menuBar()->findChild<QMenu*>(QStringLiteral("miMRUFile")))
        recent->menuAction()->setEnabled(!entries.isEmpty());
    // Up to nine entries, each with its number as accelerator. Items past the list's length are
    // hidden, and entries beyond the ninth get no item.
    for (int n = 1; n <= 9; ++n) {
        QAction* item = commands_->action(QStringLiteral("miMRUFile%1").arg(n));
        if (item == nullptr)
            continue;
        item->setVisible(n <= entries.size());
        if (n <= entries.size())
            item->setText(QStringLiteral("&%1 %2").arg(n).arg(entries[n - 1]));
    }
}

bool MainWindow::handleOpenRequest(const QString& fileName, const QString& searchTerm) {
    // An empty or nonexistent file name skips opening, and the search then runs on whatever
    // document is active.
    if (!fileName.isEmpty() && QFileInfo::exists(fileName)) {
        EditorView* opened = nullptr;
        // Up to three attempts, with a 100 ms pause before the second and third; if all three
        // fail, the request is refused.
        for (int attempt = 0; attempt < 3 && opened == nullptr; ++attempt) {
            if (attempt > 0)
                QThread::msleep(100);
            opened = documents_->openFile(fileName, true);
        }
        if (opened == nullptr)
            return false;
    }
    EditorView* active = documents_->active();
    if (!searchTerm.isEmpty() && active != nullptr) {
        // Pending events are processed first, so whatever opening the file queued has run before
        // the text is read.
        QApplication::processEvents();
        const QString text = active->text();
        const qsizetype at = platform::findInText(text, searchTerm);
        // Only the match findInText returns is highlighted; no match leaves the view unchanged.
        if (at >= 0)
            active->highlightRange(at, searchTerm.size());
    }
    return true;
}

void MainWindow::raiseAndActivate() {
    // A minimized window is restored first, because raising it alone would leave it minimized.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

} // namespace mw::gui
