/*
 * Builds a browser of the triggers in one of three sources: the active folder, the files it
 * imports, or the packages folder. The constructor runs the core browse through runWithProgress
 * and mirrors the resulting node tree into a QTreeWidget. It also reports skipped large files and
 * parser errors. roots_ keeps the core nodes, so the incremental search works on that data and
 * then walks the widget tree index by index; the two trees must therefore stay in the same shape.
 * A double-click turns a node's text into a search phrase, finds a file holding it according to
 * the browser kind, opens it, highlights the phrase and accepts the dialog.
 */
#include "gui/analysis/MatchesBrowserDialog.h"

#include "core/model/FileSets.h"
#include "core/platform/OpenRequest.h"
#include "core/workspace/FindInFiles.h"
#include "gui/analysis/AnalysisRun.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/shell/ErrorWindow.h"
#include "gui/shell/HelpLinks.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mw::gui {

namespace {

// Recursively creates one item per node, in vector order, so each item's child index equals its
// node's index; EditFindChange depends on this when following a found path. A null parent puts the
// items at the top level of tree.
void addNodes(const std::vector<analysis::BrowserNode>& nodes, QTreeWidgetItem* parent,
              QTreeWidget* tree) {
    for (const analysis::BrowserNode& node : nodes) {
        auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, node.text);
        addNodes(node.children, item, tree);
    }
}

// Dispatches to the core browse function for the kind. Each call gets the same default-constructed
// QLocale and the shared progress object. Packages breaks out to the final return, which also
// handles any value outside the three enumerators.
analysis::BrowserTree browse(analysis::BrowserKind kind, const QString& activeFolder,
                             const QString& packagesFolder, bool withSubfolders,
                             analysis::RunProgress& progress) {
    const QLocale locale;
    switch (kind) {
    case analysis::BrowserKind::ActiveFolder:
        return analysis::browseActiveFolder(activeFolder, withSubfolders, locale, &progress);
    case analysis::BrowserKind::Imported:
        return analysis::browseImportedMatches(activeFolder, locale, &progress);
    case analysis::BrowserKind::Packages:
        break;
    }
    return analysis::browsePackages(packagesFolder, locale, &progress);
}

} // namespace

MatchesBrowserDialog::MatchesBrowserDialog(Workbench& workbench, bool withSubfolders,
                                           QWidget* parent)
    : MatchesBrowserDialog(workbench, analysis::BrowserKind::ActiveFolder, withSubfolders, parent) {
}

MatchesBrowserDialog::MatchesBrowserDialog(Workbench& workbench, analysis::BrowserKind kind,
                                           bool withSubfolders, QWidget* parent)
    : QDialog(parent), workbench_(workbench), kind_(kind), withSubfolders_(withSubfolders) {
    const bool imported = kind_ == analysis::BrowserKind::Imported;
    setObjectName(kind_ == analysis::BrowserKind::ActiveFolder ? QStringLiteral("TfMatches")
                  : imported                                   ? QStringLiteral("TfImpMatches")
                                                               : QStringLiteral("TfPkgMatches"));
    setWindowTitle(analysis::browserCaption(kind_, withSubfolders_));
    // CustomizeWindowHint with only the title and close hints leaves the dialog without minimize
    // or maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* tip = new QLabel(QStringLiteral("* Double-click a match to open it in the editor"), this);
    tip->setObjectName(QStringLiteral("LblTip"));
    auto* findLabel = new QLabel(QStringLiteral("Incremental search"), this);
    editFind_ = new QLineEdit(this);
    editFind_->setObjectName(QStringLiteral("EditFind"));
    findLabel->setBuddy(editFind_);
    // Every change of the search text, whether typed or set through setSearchText, re-runs the
    // search over roots_.
    connect(editFind_, &QLineEdit::textChanged, this, &MatchesBrowserDialog::EditFindChange);

    tree_ = new QTreeWidget(this);
    tree_->setObjectName(imported ? QStringLiteral("TVImp") : QStringLiteral("TVFlr"));
    tree_->setHeaderHidden(true);
    // The found node stays marked while the focus is in the search box.
    QPalette palette = tree_->palette();
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    tree_->setPalette(palette);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { TreeDblClick(item); });

    const QString helpCaption =
        imported ? QStringLiteral("Help on imports") : QStringLiteral("How matches are found");
    const QString helpPath =
        imported ? QStringLiteral("/usage/imports/") : QStringLiteral("/usage/matches/");
    // The URL is HTML-escaped before it goes into the href attribute. Activating the link opens
    // the URL through the prompts and then rejects the dialog.
    auto* help = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                .arg(helpPageUrl(helpPath).toHtmlEscaped(), helpCaption),
                            this);
    help->setObjectName(QStringLiteral("LblHelp"));
    connect(help, &QLabel::linkActivated, this, [this](const QString& url) {
        workbench_.prompts().openUrl(url);
        reject();
    });
    // Shown by fill only when the browse reports errors.
    popError_ = makeParserErrorIndicator(workbench_, this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("BtnClose"));
    // Without this, Close would be the dialog's default button, and Enter in the search box would
    // close the dialog.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("StatusBar"));
    statusBar_->setSizeGripEnabled(false);

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(findLabel);
    findRow->addWidget(editFind_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(help);
    bottom->addStretch();
    bottom->addWidget(popError_);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tip);
    layout->addLayout(findRow);
    layout->addWidget(tree_, 1);
    layout->addLayout(bottom);
    layout->addWidget(statusBar_);
    // Fixed size, which matches the size grip disabled on the status bar.
    setFixedSize(460, 560);

    // packagesFolder_ is read only for the Packages kind, both here and in fileToOpen; for the
    // other kinds it stays empty.
    if (kind_ == analysis::BrowserKind::Packages)
        packagesFolder_ = workbench_.packagesFolder();
    // Only the browse gets the native-separator form of the folder; fileToOpen reads
    // workbench_.activeFolder() again, unconverted.
    const QString activeFolder = QDir::toNativeSeparators(workbench_.activeFolder());
    analysis::RunProgress progress;
    // The lambda copies the kind, the folders and the flag, and holds only progress by reference.
    // That is sound because runWithProgress returns the finished tree before the constructor goes
    // on. The progress display is owned by the given parent, or by the dialog itself when there is
    // none.
    const analysis::BrowserTree result = runWithProgress<analysis::BrowserTree>(
        parent != nullptr ? parent : this, progress,
        [kind, activeFolder, packages = packagesFolder_, withSubfolders, &progress] {
            return browse(kind, activeFolder, packages, withSubfolders, progress);
        });
    // The tree is filled before the dialog is shown, so it is complete on first display.
    fill(result);
}

void MatchesBrowserDialog::fill(const analysis::BrowserTree& result) {
    // One warning per skipped file, all with the same title and text, so three skipped files give
    // three identical prompts.
    for (qsizetype i = 0; i < result.skippedLargeFiles.size(); ++i)
        workbench_.prompts().message(analysis::largeFileMessageTitle(),
                                     analysis::largeFileMessageText(), PromptIcon::Warning, Ok);
    // A copy of the roots is kept for EditFindChange; hasMatches_ gates TreeDblClick.
    roots_ = result.roots;
    hasMatches_ = result.hasMatches;
    // Painting is switched off during the bulk insert and expandAll, then switched back on.
    tree_->setUpdatesEnabled(false);
    addNodes(roots_, nullptr, tree_);
    tree_->expandAll();
    tree_->setUpdatesEnabled(true);
    statusBar_->showMessage(result.statusText);
    // Errors go to the workbench's error window report and the indicator is shown; with no errors,
    // neither is touched.
    if (!result.errors.isEmpty()) {
        workbench_.setErrorWindowReport(result.errors.text(), result.errors.statusLine());
        popError_->show();
    }
}

void MatchesBrowserDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus is set after the base showEvent, so typing goes straight into the search box.
    editFind_->setFocus();
}

QString MatchesBrowserDialog::statusText() const {
    return statusBar_->currentMessage();
}

void MatchesBrowserDialog::setSearchText(const QString& text) {
    // setText emits textChanged only when the text differs, so setting the current text again does
    // not re-run the search.
    editFind_->setText(text);
}

// findBrowserNode returns child indexes from the top level down. For example, {2, 0} is the first
// child of the third top-level item. The third argument tells it whether this is the imported
// browser. An empty path clears the selection.
void MatchesBrowserDialog::EditFindChange(const QString& text) {
    const std::vector<int> path =
        analysis::findBrowserNode(roots_, text, kind_ == analysis::BrowserKind::Imported);
    if (path.empty()) {
        tree_->clearSelection();
        return;
    }
    QTreeWidgetItem* item = tree_->topLevelItem(path.front());
    // Stops early if an index has no item; in that case the previous selection is left as it was.
    for (std::size_t level = 1; item != nullptr && level < path.size(); ++level)
        item = item->child(path[level]);
    if (item == nullptr)
        return;
    // setCurrentItem selects the item; scrollToItem also expands its ancestors if needed and
    // brings it into view.
    tree_->setCurrentItem(item);
    tree_->scrollToItem(item);
}

// Climbs to the top-level ancestor. In the imported browser that ancestor is the file node, and
// its text is the import to resolve.
QString MatchesBrowserDialog::importedFileOf(QTreeWidgetItem* item) {
    while (item->parent() != nullptr)
        item = item->parent();
    return item->text(0);
}

std::optional<QString> MatchesBrowserDialog::fileToOpen(QTreeWidgetItem* item,
                                                        const QString& phrase) const {
    // Letter case ignored, not whole words: the find in files' defaults.
    const workspace::FileFindOptions options;
    const QString activeFolder = workbench_.activeFolder();
    QString folder = activeFolder;
    QStringList found;
    switch (kind_) {
    case analysis::BrowserKind::ActiveFolder:
        // With subfolders, the whole tree is searched; without them, only the folder itself, with
        // a predicate that returns false for every name.
        found = withSubfolders_ ? workspace::findInTree(activeFolder, phrase, options)
                                : workspace::findInFolder(activeFolder, phrase, options,
                                                          [](const QString&) { return false; });
        break;
    case analysis::BrowserKind::Packages:
        folder = packagesFolder_;
        found = workspace::findInTree(packagesFolder_, phrase, options);
        break;
    case analysis::BrowserKind::Imported: {
        // Only the imported file the node belongs to is searched.
        const QString path = model::resolveImportPath(activeFolder, importedFileOf(item));
        // Only the single resolved import file is tested, and it is returned as a full path.
        if (workspace::fileHoldsPhrase(path, workspace::PhraseMatcher(phrase, options)))
            return path;
        return std::nullopt;
    }
    }
    if (found.isEmpty())
        return std::nullopt;
    // The first hit wins. QDir::filePath joins a relative result to the searched folder and
    // returns an absolute one unchanged.
    return QDir(folder).filePath(found.front());
}

void MatchesBrowserDialog::TreeDblClick(QTreeWidgetItem* item) {
    // Nothing happens when the browse found no matches, for a null item, for a file node of the
    // imported browser, or for an empty node text.
    if (!hasMatches_ || item == nullptr)
        return;
    const bool imported = kind_ == analysis::BrowserKind::Imported;
    if (imported && item->parent() == nullptr)
        return; // a file node
    const QString text = item->text(0);
    if (text.isEmpty())
        return;
    // The phrase comes from the node text through the core, and that same phrase is used both to
    // find the file and to locate the text inside it.
    const QString phrase = analysis::browserSearchPhrase(text);
    const std::optional<QString> found = fileToOpen(item, phrase);
    if (!found) {
        workbench_.prompts().error(QStringLiteral("Match not found"),
                                   QStringLiteral("Match not found - foreign character error"));
        return;
    }
    // If the file cannot be opened, the dialog stays open.
    EditorView* document = workbench_.documents().openFile(*found);
    if (document == nullptr)
        return;
    // Highlights the first occurrence in the whole document. The dialog is accepted even when the
    // phrase is not found, as long as the file opened.
    const qsizetype at = platform::findInText(document->text(), phrase);
    if (at >= 0)
        document->highlightRange(at, phrase.size());
    accept();
}

} // namespace mw::gui
