#pragma once

#include "core/analysis/RunProgress.h"
#include "core/model/ParserErrorReport.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <vector>

namespace mw::analysis {

// The three matches browsers: which files they show and how they word their status.
enum class BrowserKind {
    ActiveFolder, // the active folder's files (optionally with subfolders), outside `packages`
    Imported,     // the files the active folder's files import, each under a file node
    Packages,     // the package definition files of the packages folder
};

// One node of a browser's tree, as plain data: the window copies it into its tree view.
struct BrowserNode {
    enum class Kind { File, Trigger, Label, NoMatches };
    Kind kind = Kind::Trigger;
    QString text;
    std::vector<BrowserNode> children;
};

struct BrowserTree {
    BrowserKind kind = BrowserKind::ActiveFolder;
    // Sorted by node text on every level. When nothing was found it holds the one "no matches"
    // node and `hasMatches` is false (double-click stays off).
    std::vector<BrowserNode> roots;
    bool hasMatches = false;
    int triggerCount = 0; // trigger nodes added (standard, regex and multi)
    int fileCount = 0;    // the files the dialog counts (see statusText)
    // Imported and package files of 128000 bytes or more, not loaded: the window warns once per
    // file with largeFileMessageTitle / largeFileMessageText.
    QStringList skippedLargeFiles;
    model::ParserErrorReport errors;
    QString statusText;
    bool cancelled = false;
};

// The active folder browser over the active folder set, or over the whole tree when
// `withSubfolders`; any file whose full path holds a "packages" folder component is left out.
BrowserTree browseActiveFolder(const QString& activeFolder, bool withSubfolders,
                               const QLocale& locale = QLocale(), RunProgress* progress = nullptr);
// The imported matches browser: the files gathered from the active folder's `imports`.
BrowserTree browseImportedMatches(const QString& activeFolder, const QLocale& locale = QLocale(),
                                  RunProgress* progress = nullptr);
// The packages browser: every package.yml under `packagesFolder`.
BrowserTree browsePackages(const QString& packagesFolder, const QLocale& locale = QLocale(),
                           RunProgress* progress = nullptr);

// Files of this size or more are not loaded by the imported and packages browsers.
inline constexpr qint64 kBrowserFileSizeLimit = 128000;

QString browserCaption(BrowserKind kind, bool withSubfolders = false);
QString largeFileMessageTitle();
QString largeFileMessageText();
// The "Confirm folder level" question of the active folder browser.
QString folderLevelQuestionTitle();
QString folderLevelQuestionText();

// The tree as text: one node a line, two spaces of indent per level (CR LF between lines).
QString browserTreeText(const BrowserTree& tree);

// Incremental search: the path (child index per level) of the topmost node whose text contains
// `search`, letter case ignored; empty when nothing matches or `search` is empty. With
// `leavesOnly` only nodes without children are considered (imported matches browser).
std::vector<int> findBrowserNode(const std::vector<BrowserNode>& roots, const QString& search,
                                 bool leavesOnly);

// What the double-click searches the files for: the node text, or for a multi-trigger node
// ("['" or "[\"" at the start) the text up to and including its first comma.
QString browserSearchPhrase(const QString& nodeText);

} // namespace mw::analysis
