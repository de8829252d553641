/*
 * Builds the three match browsers (the active folder, imported files and package definition files)
 * as trees of file, trigger and label nodes. Each entry point gathers its paths, notes unreadable
 * folders and oversize files in the tree, and hands the rest to `fillTree`. `fillTree` loads the
 * files in parallel with `readNodes`, feeds each file's nodes in order into a `TreeBuilder`, and
 * `finish` sorts every level and writes the status line. The remaining functions turn a finished
 * tree into indented text, find a node by text as an index path, and derive a search phrase from a
 * node's text.
 */
#include "core/analysis/MatchesBrowser.h"

#include "core/analysis/FolderRead.h"
#include "core/model/FileSets.h"
#include "core/model/MatchFile.h"
#include "core/platform/FileSize.h"

#include <QCollator>
#include <QDir>
#include <algorithm>
#include <utility>

namespace mw::analysis {

using yaml::YamlNode;
using Kind = BrowserNode::Kind;

namespace {

// The nodes one file adds, in order; labels hang under the node added last before them.
struct FileNodes {
    std::vector<std::pair<Kind, QString>> nodes;
};

// Writes a multi trigger as a bracketed list, e.g. ['a',"b"]: an element whose resolved scalar is
// single-quoted keeps single quotes and any other gets double quotes. Empty elements are skipped,
// so commas fall only between kept ones, and a list with no kept elements gives "[]".
QString quotedMultiTrigger(const YamlNode& match) {
    const YamlNode triggers = match.lookup(model::keys::triggers);
    QString text = QStringLiteral("[");
    bool first = true;
    for (int i = 0; i < triggers.count(); ++i) {
        const YamlNode element = triggers.element(i);
        const QString elementText = element.text();
        if (elementText.isEmpty())
            continue;
        const QChar quote =
            element.resolved().scalarStyle() == yaml::ScalarStyle::SingleQuoted ? u'\'' : u'"';
        if (!first)
            text += u',';
        first = false;
        text += quote + elementText + quote;
    }
    return text + u']';
}

// Each match adds up to four nodes in a fixed order: trigger, regex, multi trigger, then label.
// All three trigger forms use Kind::Trigger, so each one counts toward the trigger total.
FileNodes readNodes(const yaml::YamlDocument& document) {
    FileNodes file;
    const YamlNode matches = model::matchesOf(document);
    const int count = matches.count();
    for (int i = 0; i < count; ++i) {
        const YamlNode match = matches.element(i);
        if (model::hasText(match, model::keys::trigger))
            file.nodes.emplace_back(Kind::Trigger, match.lookup(model::keys::trigger).text());
        if (model::hasText(match, model::keys::regex))
            file.nodes.emplace_back(Kind::Trigger, match.lookup(model::keys::regex).text());
        if (model::hasMultiTriggerWithText(match))
            file.nodes.emplace_back(Kind::Trigger, quotedMultiTrigger(match));
        if (model::hasText(match, model::keys::label))
            file.nodes.emplace_back(Kind::Label, match.lookup(model::keys::label).text());
    }
    return file;
}

// Builds the tree in the order nodes are added, tracking the node added last.
class TreeBuilder {
public:
    void addFile(const QString& path) {
        roots_.push_back({Kind::File, path, {}});
        fileIndex_ = static_cast<int>(roots_.size()) - 1;
        last_ = {fileIndex_};
        ++nodes_;
    }
    // Labels go under the node at `last_`. Other kinds go under the current file node when
    // `underFile` is set and a file has been added, and at the root otherwise. A label that comes
    // before any other node in a flat tree lands at the root, because `last_` is still empty.
    void add(Kind kind, const QString& text, bool underFile) {
        std::vector<int> parent;
        if (kind == Kind::Label)
            parent = last_;
        else if (underFile && fileIndex_ >= 0)
            parent = {fileIndex_};
        // The parent is reached again by walking its index path each time. A push_back can
        // reallocate a children vector and move its nodes, which would leave a stored pointer
        // dangling.
        std::vector<BrowserNode>* siblings = &roots_;
        for (int index : parent)
            siblings = &(*siblings)[static_cast<std::size_t>(index)].children;
        siblings->push_back({kind, text, {}});
        parent.push_back(static_cast<int>(siblings->size()) - 1);
        last_ = std::move(parent);
        if (kind == Kind::Trigger)
            ++triggers_;
        ++nodes_;
    }
    std::vector<BrowserNode> take() { return std::move(roots_); }
    int triggers() const { return triggers_; }
    // Every node added, file and label nodes included.
    int nodes() const { return nodes_; }

private:
    std::vector<BrowserNode> roots_;
    // Index path from the roots to the node added last, e.g. {0, 2} for the third child of the
    // first root.
    std::vector<int> last_;
    int fileIndex_ = -1;
    int triggers_ = 0;
    int nodes_ = 0;
};

// Sorts every level with a stable sort, so each node carries its children with it and a label
// stays under its trigger. Without a collator, texts are first compared case-insensitively, and a
// tie is broken case-sensitively: "ABC" sorts before "abc".
void sortLevels(std::vector<BrowserNode>& nodes, const QCollator* collator) {
    std::stable_sort(nodes.begin(), nodes.end(),
                     [collator](const BrowserNode& a, const BrowserNode& b) {
                         if (collator)
                             return collator->compare(a.text, b.text) < 0;
                         const int folded = QString::compare(a.text, b.text, Qt::CaseInsensitive);
                         return folded != 0 ? folded < 0 : a.text < b.text;
                     });
    for (BrowserNode& node : nodes)
        sortLevels(node.children, collator);
}

QString noMatchesText(BrowserKind kind) {
    switch (kind) {
    case BrowserKind::Imported:
        return QStringLiteral("No matches found in imported files");
    case BrowserKind::Packages:
        return QStringLiteral("No matches found in packages");
    case BrowserKind::ActiveFolder:
        break;
    }
    return QStringLiteral("No matches found in the active folder");
}

// For example, an empty ActiveFolder tree with f = 3 gives "Found no matches from 3 YML files in
// the active folder". Only ActiveFolder checks for an empty tree before f == 0. The other two
// kinds report "there are no ... files" as soon as f is 0.
QString statusText(BrowserKind kind, bool empty, int nodeCount, int n, int f) {
    const QString ns = QString::number(n);
    const QString fs = QString::number(f);
    switch (kind) {
    case BrowserKind::ActiveFolder:
        if (empty && f == 0)
            return QStringLiteral("No matches found - there are no YML files in the active folder");
        if (empty && f == 1)
            return QStringLiteral("Found no matches from 1 YML file in the active folder");
        if (empty)
            return QStringLiteral("Found no matches from ") + fs +
                   QStringLiteral(" YML files in the active folder");
        if (nodeCount == 1 && f == 1)
            return QStringLiteral("Found 1 match from 1 YML file in the active folder");
        if (f == 1)
            return QStringLiteral("Found ") + ns +
                   QStringLiteral(" matches from 1 YML file in the active folder");
        return QStringLiteral("Found ") + ns + QStringLiteral(" matches from ") + fs +
               QStringLiteral(" YML files in the active folder");
    case BrowserKind::Imported:
        if (f == 0)
            return QStringLiteral("No matches found - there are no imported YML files");
        if (empty)
            return QStringLiteral("Found no matches from ") + fs +
                   QStringLiteral(" imported files");
        if (nodeCount == 1)
            return QStringLiteral("Found ") + ns + QStringLiteral(" matches from ") + fs +
                   QStringLiteral(" imported files");
        return QStringLiteral("Found ") + ns + QStringLiteral(" matches from ") + fs +
               QStringLiteral(" imported YML files");
    case BrowserKind::Packages:
        if (f == 0)
            return QStringLiteral("No matches found - there are no YML files in packages");
        if (empty && f == 1)
            return QStringLiteral("Found no matches from 1 package file");
        if (empty)
            return QStringLiteral("Found no matches from ") + fs + QStringLiteral(" package files");
        if (nodeCount == 1)
            return QStringLiteral("Found ") + ns + QStringLiteral(" matches from ") + fs +
                   QStringLiteral(" packages");
        if (f == 1)
            return QStringLiteral("Found ") + ns + QStringLiteral(" matches from 1 package");
        return QStringLiteral("Found ") + ns + QStringLiteral(" matches from ") + fs +
               QStringLiteral(" packages");
    }
    return {};
}

// The C locale sorts without a collator. Any other locale collates with the QCollator built from
// it.
void finish(BrowserTree& tree, TreeBuilder& builder, const QLocale& locale) {
    tree.triggerCount = builder.triggers();
    const int nodeCount = builder.nodes();
    tree.roots = builder.take();
    // `hasMatches` is taken before the NoMatches placeholder is pushed, so the placeholder never
    // counts as a match.
    tree.hasMatches = !tree.roots.empty();
    if (tree.hasMatches) {
        if (locale.language() == QLocale::C) {
            sortLevels(tree.roots, nullptr);
        } else {
            const QCollator collator(locale);
            sortLevels(tree.roots, &collator);
        }
    } else {
        tree.roots.push_back({Kind::NoMatches, noMatchesText(tree.kind), {}});
    }
    // Passes the trigger count as `n`, while `nodeCount` also counts file and label nodes.
    tree.statusText =
        statusText(tree.kind, !tree.hasMatches, nodeCount, tree.triggerCount, tree.fileCount);
}

// Leaves out files at or over the size limit, in order, and notes them.
QStringList withinSizeLimit(const QStringList& files, BrowserTree& tree) {
    QStringList kept;
    for (const QString& file : files) {
        // A file whose size equals the limit is skipped as well as one over it.
        if (platform::GetFileSize(file) >= kBrowserFileSizeLimit)
            tree.skippedLargeFiles.append(file);
        else
            kept.append(file);
    }
    return kept;
}

const std::function<FileNodes(const yaml::YamlDocument&)> kReadNodes = readNodes;

// How a browser shows what its files hold: the failure heading of its report, and whether each
// file gets a node of its own with its matches under it.
struct Layout {
    model::ErrorHeading failureHeading;
    bool underFiles;
};

// Loads the files (`readPaths`, reported as `files`) on all cores and builds the tree from them.
BrowserTree fillTree(BrowserTree tree, const QStringList& files, const QStringList& readPaths,
                     Layout layout, const QLocale& locale, RunProgress* progress) {
    // The result is indexed in step with `files`, so it must hold one entry per read path in the
    // same order.
    const auto read = readFilesInOrder(readPaths, kReadNodes, progress);
    // On cancellation the tree keeps no roots and no status text, and only its `cancelled` flag
    // tells the caller.
    if (progress && progress->cancelled()) {
        tree.cancelled = true;
        return tree;
    }
    TreeBuilder builder;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const auto& file = read[static_cast<std::size_t>(i)];
        // A file that fails to load is reported under the layout's heading under its display name.
        // It adds no file node, although it still counts in `fileCount`.
        if (!file) {
            tree.errors.add(files[i], file.error(), layout.failureHeading);
            continue;
        }
        // A loaded file with nothing in it still gets a file node when the layout puts matches
        // under files.
        if (layout.underFiles)
            builder.addFile(files[i]);
        for (const auto& [kind, text] : file->nodes)
            builder.add(kind, text, layout.underFiles);
    }
    finish(tree, builder, locale);
    return tree;
}

} // namespace

BrowserTree browseActiveFolder(const QString& activeFolder, bool withSubfolders,
                               const QLocale& locale, RunProgress* progress) {
    BrowserTree tree;
    tree.kind = BrowserKind::ActiveFolder;
    tree.errors = model::ParserErrorReport(model::ReportReader::MatchFiles);
    // Any path running through a folder named packages is dropped, e.g. ".../packages/x.yml".
    // `fileCount` is counted after this exclusion.
    const QString excluded = QDir::separator() + QStringLiteral("packages") + QDir::separator();
    QStringList files;
    const model::FileSet set = withSubfolders ? model::listFolderTree(activeFolder)
                                              : model::listActiveFolderSet(activeFolder);
    model::reportUnreadableFolders(set, tree.errors);
    for (const QString& file : set.files)
        if (!file.contains(excluded))
            files.append(file);
    tree.fileCount = static_cast<int>(files.size());
    return fillTree(std::move(tree), files, files, {model::ErrorHeading::LoadingFile, false},
                    locale, progress);
}

BrowserTree browseImportedMatches(const QString& activeFolder, const QLocale& locale,
                                  RunProgress* progress) {
    BrowserTree tree;
    tree.kind = BrowserKind::Imported;
    model::ImportedFileList imported = model::gatherImportedFileList(activeFolder);
    tree.errors = imported.errors;
    // `fileCount` counts every gathered file, including the ones skipped for size below.
    tree.fileCount = static_cast<int>(imported.gathered.size());
    QStringList files;
    QStringList readPaths;
    const QStringList gatheredPaths = importReadPaths(activeFolder, imported.gathered);
    // `gatheredPaths` is indexed together with `imported.gathered`, one read path per gathered
    // entry. The size is checked on the read path, but the skipped list records the gathered name.
    for (qsizetype i = 0; i < gatheredPaths.size(); ++i) {
        if (platform::GetFileSize(gatheredPaths[i]) >= kBrowserFileSizeLimit) {
            tree.skippedLargeFiles.append(imported.gathered[i]);
        } else {
            files.append(imported.gathered[i]);
            readPaths.append(gatheredPaths[i]);
        }
    }
    return fillTree(std::move(tree), files, readPaths,
                    {model::ErrorHeading::PackageNotLoaded, true}, locale, progress);
}

BrowserTree browsePackages(const QString& packagesFolder, const QLocale& locale,
                           RunProgress* progress) {
    BrowserTree tree;
    tree.kind = BrowserKind::Packages;
    tree.errors = model::ParserErrorReport(model::ReportReader::PackagesBrowser);
    // With no packages folder the set stays empty, so the status says there are no YML files in
    // packages.
    const model::FileSet set = packagesFolder.isEmpty()
                                   ? model::FileSet()
                                   : model::listPackageDefinitionFiles(packagesFolder);
    model::reportUnreadableFolders(set, tree.errors);
    const QStringList& found = set.files;
    tree.fileCount = static_cast<int>(found.size());
    const QStringList files = withinSizeLimit(found, tree);
    return fillTree(std::move(tree), files, files, {model::ErrorHeading::PackageNotLoaded, false},
                    locale, progress);
}

QString browserCaption(BrowserKind kind, bool withSubfolders) {
    switch (kind) {
    case BrowserKind::Imported:
        return QStringLiteral("Imported matches");
    case BrowserKind::Packages:
        return QStringLiteral("Matches in packages");
    case BrowserKind::ActiveFolder:
        break;
    }
    return withSubfolders ? QStringLiteral("Matches in the active folder plus subfolders")
                          : QStringLiteral("Matches in the active folder");
}

QString largeFileMessageTitle() {
    return QStringLiteral("Large file not loaded");
}

QString largeFileMessageText() {
    return QStringLiteral("Found a package file with size greater than 128 KB\r\n"
                          "Such files will be excluded to preserve performance");
}

QString folderLevelQuestionTitle() {
    return QStringLiteral("Confirm folder level");
}

QString folderLevelQuestionText() {
    return QStringLiteral("Do you want to include subfolders?\r\n"
                          "Packages subfolder will be excluded");
}

namespace {
// Indents two spaces per level, so a label under a root trigger becomes "  label".
void appendTreeLines(const std::vector<BrowserNode>& nodes, int depth, QStringList& lines) {
    for (const BrowserNode& node : nodes) {
        lines.append(QString(depth * 2, u' ') + node.text);
        appendTreeLines(node.children, depth + 1, lines);
    }
}

// Searches depth-first, a node before its children. On success `path` holds the indices from the
// root down to the hit, e.g. {2, 0}. On failure each pushed index has been popped again. With
// `leavesOnly`, nodes that have children are not matched but are still searched below.
bool findInOrder(const std::vector<BrowserNode>& nodes, const QString& search, bool leavesOnly,
                 std::vector<int>& path) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        path.push_back(static_cast<int>(i));
        const BrowserNode& node = nodes[i];
        if ((!leavesOnly || node.children.empty()) &&
            node.text.contains(search, Qt::CaseInsensitive))
            return true;
        if (findInOrder(node.children, search, leavesOnly, path))
            return true;
        path.pop_back();
    }
    return false;
}
} // namespace

QString browserTreeText(const BrowserTree& tree) {
    QStringList lines;
    appendTreeLines(tree.roots, 0, lines);
    return lines.join(QStringLiteral("\r\n"));
}

std::vector<int> findBrowserNode(const std::vector<BrowserNode>& roots, const QString& search,
                                 bool leavesOnly) {
    std::vector<int> path;
    // A found node always has a path of at least one index, so an empty result means nothing was
    // found.
    if (search.isEmpty() || !findInOrder(roots, search, leavesOnly, path))
        return {};
    return path;
}

// A node whose text starts with [' or [" is cut just after its first comma: ['hi',"hello"] gives
// "['hi',". Text with no comma, such as ['hi'], is returned whole.
QString browserSearchPhrase(const QString& nodeText) {
    if (nodeText.startsWith(QStringLiteral("['")) || nodeText.startsWith(QStringLiteral("[\""))) {
        const qsizetype comma = nodeText.indexOf(u',');
        if (comma >= 0)
            return nodeText.left(comma + 1);
    }
    return nodeText;
}

} // namespace mw::analysis
