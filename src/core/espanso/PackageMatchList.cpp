/*
 * Builds the text of the package match list: every package definition file found under a folder is
 * read through readFilesInOrder, each file is turned into list entries by listPackage, and the
 * entries are joined under one heading per package folder with a closing count line. listPackage
 * packs one file's entries into a single string with their end offsets, so the joining step only
 * collects views into those strings and copies them once into the final text. The result's outcome
 * picks between a list for a new tab, the no-match message box and a cancelled run. Files that
 * fail to load are added to the result's error report.
 */
#include "core/espanso/PackageMatchList.h"

#include "core/analysis/FolderRead.h"
#include "core/analysis/MatchList.h"
#include "core/model/FileSets.h"
#include "core/model/MatchFile.h"

#include <QDir>
#include <QFileInfo>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace mw::espanso {

using namespace Qt::Literals::StringLiterals;
using analysis::ListEntryKind;
using yaml::YamlNode;

namespace {

// What one package file gives: its entries, one after the other in `arena`.
struct PackageEntries {
    // Entries are written back to back with no separator, so only `ends` tells where one stops and
    // the next begins.
    std::string arena;
    std::vector<std::size_t> ends; // where each entry ends in the arena
};

// The capitalised key when `node` has it, else the lower-case one.
std::string_view keyOf(const YamlNode& node, std::string_view capitalised,
                       std::string_view lowerCase) {
    // For example, a match written with `Trigger:` is read through "Trigger"; one written with
    // `trigger:`, or with neither key, is read through "trigger".
    return node.hasKey(capitalised) ? capitalised : lowerCase;
}

// An empty document, or one whose matches key is not a sequence, gives no entries rather than an
// error. A match gives up to three entries, in this order: trigger, regex, multi-trigger. All of
// them share that match's replace and label. A key the match lacks yields an empty view, so no
// entry is made for it.
PackageEntries listPackage(const yaml::YamlDocument& document) {
    PackageEntries listed;
    if (document.isEmpty())
        return listed;
    const YamlNode root = document.root();
    const YamlNode matches = root.lookup(keyOf(root, "Matches", model::keys::matches));
    if (matches.kind() != yaml::NodeKind::Sequence)
        return listed;
    // One buffer serves every match's multi-trigger text and is cleared before each use, so it is
    // not allocated again for each match.
    std::string multi;
    for (int i = 0; i < matches.count(); ++i) {
        const YamlNode match = matches.element(i);
        const std::string_view trigger = match.lookup(keyOf(match, "Trigger", "trigger")).utf8();
        const std::string_view regex = match.lookup(keyOf(match, "Regex", "regex")).utf8();
        const std::string_view label = match.lookup(keyOf(match, "Label", "label")).utf8();
        const std::string_view replace = match.lookup(keyOf(match, "Replace", "replace")).utf8();
        const std::string_view triggersKey = keyOf(match, "Triggers", "triggers");
        auto add = [&](ListEntryKind kind, std::string_view text) {
            analysis::appendListEntry(listed.arena, kind, text, replace, label);
            // The arena size just after the append is where this entry ends. The next entry starts
            // at this same offset.
            listed.ends.push_back(listed.arena.size());
        };
        if (!trigger.empty())
            add(ListEntryKind::Trigger, trigger);
        if (!regex.empty())
            add(ListEntryKind::Regex, regex);
        if (model::hasAnyMultiTrigger(match, triggersKey)) {
            multi.clear();
            model::appendMultiTriggerUtf8(match, multi, triggersKey);
            add(ListEntryKind::Multi, multi);
        }
    }
    return listed;
}

// A file at /p/x/package.yml gives "---", "Package folder: ", "/p/x" (in native separators) and
// "---" joined by CR LF. The whole heading is one item that holds line breaks.
std::string packageHeading(const QString& file) {
    return "---\r\nPackage folder: \r\n" +
           QDir::toNativeSeparators(QFileInfo(file).path()).toStdString() + "\r\n---";
}

} // namespace

PackageListResult makePackageMatchList(const QString& packagesFolder,
                                       analysis::RunProgress* progress) {
    PackageListResult result;
    // Without a packages folder there is nothing to walk (an empty path would be the working
    // folder).
    const QStringList files =
        packagesFolder.isEmpty() ? QStringList() : model::packageDefinitionFiles(packagesFolder);
    result.packageCount = static_cast<int>(files.size());
    const std::vector<analysis::FileRead<PackageEntries>> listed =
        analysis::readFilesInOrder<PackageEntries>(files, listPackage, progress);
    // Cancellation is checked only after every file has been read. The entries and errors gathered
    // so far are dropped, and no text is built.
    if (progress && progress->cancelled()) {
        result.outcome = PackageListOutcome::Cancelled;
        return result;
    }

    // A deque keeps earlier headings in place when a new one is pushed, so the views to them in
    // `items` stay valid. A vector could reallocate and leave those views dangling. The entry
    // views likewise point into `listed`, which lives until the text is built.
    std::deque<std::string> headings;
    std::vector<std::string_view> items;
    for (qsizetype i = 0; i < files.size(); ++i) {
        headings.push_back(packageHeading(files[i]));
        items.push_back(headings.back());
        const auto& file = listed[static_cast<std::size_t>(i)];
        if (!file) {
            // A file that failed keeps its heading until the empty headings go.
            result.errors.add(files[i], file.error());
            continue;
        }
        std::size_t start = 0;
        for (const std::size_t end : file->ends) {
            // With ends {12, 30}, the views cover arena bytes [0, 12) and [12, 30).
            items.push_back(std::string_view(file->arena).substr(start, end - start));
            start = end;
        }
        result.matchCount += static_cast<int>(file->ends.size());
        // Until some file has given a match, a file without entries removes its own heading, which
        // is the last item. For example, if the first two files are empty, `items` is empty again
        // after each of them. After the first match, empty headings stay and are left to
        // removeEmptyHeadings.
        if (result.matchCount == 0)
            items.pop_back();
    }
    if (items.empty()) {
        result.outcome = PackageListOutcome::NoMatchesFound;
        return result;
    }
    analysis::removeEmptyHeadings(items);

    // Layout: a title line, then each item followed by CR LF, then the closing count block with no
    // final break.
    std::string text = "Match list for packages\r\n";
    for (const std::string_view item : items)
        text.append(item).append("\r\n");
    text += "---\r\nMatch count: " + std::to_string(result.matchCount) +
            "; package count: " + std::to_string(result.packageCount) + "\r\n---";
    result.text = QString::fromStdString(text);
    return result;
}

QString packageListMessageTitle() {
    return u"No matches found"_s;
}

QString packageListMessageText() {
    return u"Using the currently selected options\r\nno matches found in package folders"_s;
}

} // namespace mw::espanso
