/*
 * Builds the three-page about dialog and keeps its caption and Stats page in step with the tab
 * shown. The constructor adds the Stats, About and Uses pages in the order of the Page enum, so a
 * Page value doubles as a tab index. It then calls PgCtrlAbtChange once by hand before connecting
 * it to tab changes. Choosing the Stats tab or a Recheck item runs getStats, which computes
 * statistics on a worker thread through runWithProgress and, on parser errors, hands them to the
 * workbench's error window and shows the page's indicator. Links on the About and Uses pages open
 * through the workbench's prompts and close the dialog.
 */
#include "gui/analysis/AboutDialog.h"

#include "gui/analysis/AnalysisRun.h"
#include "gui/shell/ErrorWindow.h"
#include "gui/shell/HelpLinks.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

#include <QAction>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace mw::gui {

namespace {

// Each page gets its own OK button, and every one of them accepts the dialog, so closing from any
// page gives the same result.
QPushButton* okButton(QDialog* dialog, QWidget* parent) {
    auto* ok = new QPushButton(QStringLiteral("&OK"), parent);
    ok->setObjectName(QStringLiteral("BtnOk"));
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    return ok;
}

} // namespace

AboutDialog::AboutDialog(Workbench& workbench, Page page, QWidget* parent)
    : QDialog(parent), workbench_(workbench) {
    setObjectName(QStringLiteral("TfAbt"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    pgCtrlAbt_ = new QTabWidget(this);
    pgCtrlAbt_->setObjectName(QStringLiteral("PgCtrlAbt"));
    // Tabs must be added in the order of Page's enumerators (Stats 0, About 1, Uses 2), because
    // setCurrentIndex and PgCtrlAbtChange both cast between the two.
    pgCtrlAbt_->addTab(buildStatsPage(), QStringLiteral("Stats"));
    pgCtrlAbt_->addTab(buildAboutPage(), QStringLiteral("About"));
    pgCtrlAbt_->addTab(buildUsesPage(), QStringLiteral("Uses"));
    pgCtrlAbt_->setCurrentIndex(static_cast<int>(page));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pgCtrlAbt_);
    setFixedSize(440, 380);
    // Called directly because the first addTab already made tab 0 current, so setCurrentIndex(0)
    // emits no currentChanged. The call sets the caption for any starting page and, for Stats,
    // fills the page before the dialog is shown. Connecting only afterwards means the starting
    // page is handled once.
    PgCtrlAbtChange(pgCtrlAbt_->currentIndex());
    connect(pgCtrlAbt_, &QTabWidget::currentChanged, this, &AboutDialog::PgCtrlAbtChange);
}

QWidget* AboutDialog::buildStatsPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabStats"));
    memoStats_ = new QPlainTextEdit(page);
    memoStats_->setObjectName(QStringLiteral("MemoStats"));
    memoStats_->setReadOnly(true);
    // The indicator starts hidden; only getStats shows or hides it.
    popError_ = makeParserErrorIndicator(workbench_, page);

    auto* recheck = new QToolButton(page);
    recheck->setObjectName(QStringLiteral("BtnRecheck"));
    recheck->setText(QStringLiteral("Recheck"));
    recheck->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(recheck);
    menu->setObjectName(QStringLiteral("PopRecheck"));
    // Each entry holds an object name, a caption and the scope its action passes to getStats.
    const std::tuple<const char*, const char*, analysis::StatsScope> scopes[] = {
        {"iReChkActive", "Active folder", analysis::StatsScope::ActiveFolder},
        {"iReChkActivePlus", "Active folder plus subfolders",
         analysis::StatsScope::ActiveFolderTree},
        {"iReChkImp", "Imported files", analysis::StatsScope::ImportedFiles},
        {"iReChkPkg", "Packages folder", analysis::StatsScope::PackagesFolder}};
    for (const auto& [id, caption, scope] : scopes) {
        QAction* item = menu->addAction(QString::fromLatin1(caption));
        item->setObjectName(QString::fromLatin1(id));
        // scope is captured by value because the array is local to this function and the actions
        // fire long after it returns.
        connect(item, &QAction::triggered, this, [this, scope] { getStats(scope); });
    }
    recheck->setMenu(menu);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(popError_);
    buttons->addStretch();
    buttons->addWidget(recheck);
    buttons->addWidget(okButton(this, page));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(memoStats_, 1);
    layout->addLayout(buttons);
    return page;
}

QWidget* AboutDialog::buildAboutPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabAbout"));
    auto* name = new QLabel(QStringLiteral("Matchwright"), page);
    QFont big = name->font();
    // Scales the label's own font, so a 9 pt default becomes 16.2 pt, bold.
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    name->setFont(big);
    auto* text = new QLabel(QStringLiteral("Freeware editor and utility for Espanso\n"
                                           "Version " MATCHWRIGHT_VERSION "\n"
                                           "Copyright \u00A9 The Matchwright authors"),
                            page);
    text->setObjectName(QStringLiteral("LblAbout"));
    // The URL is HTML-escaped because it is placed inside an href attribute.
    auto* home = new QLabel(QStringLiteral("<a href=\"%1\">Home</a>")
                                .arg(helpPageUrl(QStringLiteral("/")).toHtmlEscaped()),
                            page);
    home->setObjectName(QStringLiteral("LblHome"));
    connect(home, &QLabel::linkActivated, this,
            [this](const QString& url) { openLinkAndClose(QUrl(url)); });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(name);
    layout->addWidget(text);
    layout->addWidget(home);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton(this, page));
    layout->addLayout(buttons);
    return page;
}

QWidget* AboutDialog::buildUsesPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabUses"));
    auto* uses = new QTextBrowser(page);
    uses->setObjectName(QStringLiteral("MemoUses"));
    // With link opening off, the browser does not navigate to a clicked link itself; anchorClicked
    // hands the URL to openLinkAndClose instead.
    uses->setOpenLinks(false);
    uses->setHtml(QStringLiteral(
        "<p>Matchwright is built with these components:</p>"
        "<p><b>Qt 6</b> (LGPL v3)<br><a href=\"https://www.qt.io\">https://www.qt.io</a></p>"
        "<p><b>QScintilla</b> (GPL v3)<br><a href=\"https://riverbankcomputing.com/software/"
        "qscintilla\">https://riverbankcomputing.com/software/qscintilla</a></p>"
        "<p><b>LibYAML</b> (MIT)<br><a href=\"https://github.com/yaml/libyaml\">"
        "https://github.com/yaml/libyaml</a></p>"
        "<p><b>JSON for Modern C++</b> (MIT)<br><a href=\"https://github.com/nlohmann/json\">"
        "https://github.com/nlohmann/json</a></p>"
        "<p><b>GoogleTest</b> (BSD 3-Clause, tests only)<br>"
        "<a href=\"https://github.com/google/googletest\">https://github.com/google/googletest"
        "</a></p>"));
    connect(uses, &QTextBrowser::anchorClicked, this, &AboutDialog::openLinkAndClose);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(uses, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton(this, page));
    layout->addLayout(buttons);
    return page;
}

// Shared by the About and Uses pages: the URL goes to the workbench's prompts as text, then the
// dialog closes as accepted.
void AboutDialog::openLinkAndClose(const QUrl& url) {
    workbench_.prompts().openUrl(url.toString());
    accept();
}

void AboutDialog::PgCtrlAbtChange(int index) {
    // The int from currentChanged is cast back to Page, which holds only while the tabs stay in
    // enum order.
    switch (static_cast<Page>(index)) {
    case Page::Stats:
        setWindowTitle(QStringLiteral("Matchwright - Stats"));
        // Every switch to the Stats tab recomputes for the active folder, replacing whatever scope
        // a Recheck item chose last.
        getStats(analysis::StatsScope::ActiveFolder);
        break;
    case Page::About:
        setWindowTitle(QStringLiteral("Matchwright - About"));
        break;
    case Page::Uses:
        setWindowTitle(QStringLiteral("Matchwright - Uses"));
        break;
    }
}

// Returns the displayed text, whose line breaks displayText has already turned into plain line
// feeds.
QString AboutDialog::statsText() const {
    return memoStats_->toPlainText();
}

// Both folders are read here on the GUI thread and captured by value, so the worker sees fixed
// strings. progress is captured by reference, which holds because runWithProgress waits for the
// worker before returning.
void AboutDialog::getStats(analysis::StatsScope scope) {
    const QString activeFolder = QDir::toNativeSeparators(workbench_.activeFolder());
    const QString packages = workbench_.packagesFolder();
    analysis::RunProgress progress;
    const analysis::StatsResult result = runWithProgress<analysis::StatsResult>(
        isVisible() ? static_cast<QWidget*>(this) : parentWidget(), progress,
        [scope, activeFolder, packages, &progress] {
            return analysis::computeStats(scope, activeFolder, packages, &progress);
        });
    // A cancelled run leaves the previous text and the indicator's state as they were.
    if (result.cancelled)
        return;
    memoStats_->setPlainText(displayText(result.text));
    if (result.errors.isEmpty()) {
        popError_->hide();
        return;
    }
    // The errors reach the workbench's error window before the indicator appears, so clicking the
    // indicator shows this run's report.
    workbench_.setErrorWindowReport(result.errors.text(), result.errors.statusLine());
    popError_->show();
}

} // namespace mw::gui
