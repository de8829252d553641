/*
 * Finds trigger texts defined more than once among the match files of one folder. On the loading
 * threads, each file is parsed into a FileTriggers arena with pre-hashed refs. The merge then
 * walks the files in list order and feeds every ref into a TriggerMap, which records the first
 * definition of each text and the files of every repeat. The repeated texts are sorted in UTF-16
 * order and turned, on two cores at once, into the UTF-8 report and the list of DuplicateTrigger
 * values.
 */
#include "core/analysis/DuplicateCheck.h"

#include "core/analysis/FolderRead.h"
#include "core/analysis/ParallelSort.h"
#include "core/model/FileSets.h"
#include "core/model/MatchFile.h"
#include "core/platform/TwoCores.h"
#include "core/text/FileNames.h"
#include "core/text/Utf16Order.h"

#include <QFileInfo>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace mw::analysis {

using yaml::YamlNode;

namespace {

// One trigger text of a file, in the file's arena, with its hash taken on the loading thread so
// the single-threaded merge only compares.
struct TriggerRef {
    // Full-width: aliases can repeat one long text any number of times.
    std::size_t offset = 0;
    // Offset and length count bytes of the arena's UTF-8.
    std::size_t length = 0;
    std::size_t hash = 0;
};

// The trigger texts of one file, in the order found (UTF-8, one after another).
struct FileTriggers {
    std::string arena;
    std::vector<TriggerRef> refs;

    // The ref's offset is the arena size before appending; e.g. adding "ab" then ":x" gives refs
    // at 0 and 2, each of length 2.
    void add(std::string_view text) {
        refs.push_back({arena.size(), text.size(), std::hash<std::string_view>{}(text)});
        arena.append(text);
    }
    std::string_view text(const TriggerRef& ref) const {
        return std::string_view(arena).substr(ref.offset, ref.length);
    }
};

// Within each match the order is the scalar trigger, then the scalar regex, then each element of
// triggers. A match using several keys therefore adds several texts, and a text repeated within
// one match counts as a duplicate.
FileTriggers triggersOf(const yaml::YamlDocument& document) {
    FileTriggers triggers;
    const YamlNode matches = model::matchesOf(document);
    const int count = matches.count();
    for (int i = 0; i < count; ++i) {
        const YamlNode match = matches.element(i);
        if (model::hasScalarTrigger(match, model::keys::trigger))
            triggers.add(match.lookup(model::keys::trigger).utf8());
        if (model::hasScalarTrigger(match, model::keys::regex))
            triggers.add(match.lookup(model::keys::regex).utf8());
        if (model::isPresent(match, model::keys::triggers)) {
            const YamlNode list = match.lookup(model::keys::triggers);
            for (int k = 0; k < list.count(); ++k)
                triggers.add(list.element(k).utf8());
        }
    }
    return triggers;
}

// Where a trigger text was first seen, and which files define it again.
struct TriggerEntry {
    // file indexes the file list and ref indexes that file's refs, which is all textOf needs to
    // find the text again.
    std::size_t hash = 0;
    std::uint32_t file = 0;
    std::uint32_t ref = 0;
    std::int32_t repeats = -1; // index into the list of repeated texts, or -1
};

// The trigger map: every distinct text once, in an open-addressing table sized up front.
class TriggerMap {
public:
    // The table has at least twice as many slots as expected triggers, rounded up to a power of
    // two so a mask replaces a modulo; e.g. 100 triggers give 200, then 256 slots, and 0 gives 16.
    // Distinct texts never exceed the triggers counted, so at least half the slots stay free and
    // every probe ends.
    TriggerMap(const std::vector<FileRead<FileTriggers>>& files, std::size_t expected)
        : files_(files), slots_(std::bit_ceil(std::max<std::size_t>(16, expected * 2)), -1) {
        entries_.reserve(expected);
    }

    // Records one definition of the file's `ref`-th trigger.
    void add(std::uint32_t file, std::uint32_t ref) {
        const FileTriggers& triggers = *files_[file];
        const TriggerRef& trigger = triggers.refs[ref];
        const std::string_view text = triggers.text(trigger);
        const std::size_t mask = slots_.size() - 1;
        // Linear probing starts from the hash's low bits. The hash is compared before the text, so
        // most mismatches skip the string comparison.
        for (std::size_t at = trigger.hash & mask;; at = (at + 1) & mask) {
            std::int32_t& slot = slots_[at];
            if (slot < 0) {
                slot = static_cast<std::int32_t>(entries_.size());
                entries_.push_back({trigger.hash, file, ref, -1});
                return;
            }
            TriggerEntry& entry = entries_[static_cast<std::size_t>(slot)];
            if (entry.hash != trigger.hash || textOf(entry) != text)
                continue;
            // On the second definition the text gets its list, seeded with the first file; each
            // later definition appends its own file. A file defining a text twice therefore
            // appears twice.
            if (entry.repeats < 0) {
                entry.repeats = static_cast<std::int32_t>(repeated_.size());
                repeated_.push_back({static_cast<std::uint32_t>(slot), {entry.file}});
            }
            repeated_[static_cast<std::size_t>(entry.repeats)].files.push_back(file);
            return;
        }
    }

    std::size_t distinctCount() const { return entries_.size(); }
    const TriggerEntry& entry(std::uint32_t index) const { return entries_[index]; }

    std::string_view textOf(const TriggerEntry& entry) const {
        const FileTriggers& triggers = *files_[entry.file];
        return triggers.text(triggers.refs[entry.ref]);
    }

    struct Repeated {
        std::uint32_t entry;
        std::vector<std::uint32_t> files;
    };
    // The texts defined more than once with their files, ordered by text in code-unit order.
    struct Duplicate {
        std::string_view text;
        const std::vector<std::uint32_t>* files;
    };
    // The text views point into the files' arenas and the files pointers point into repeated_. The
    // result is usable only while both the map and the collected files live.
    std::vector<Duplicate> duplicatesInTextOrder() const {
        std::vector<Duplicate> sorted;
        sorted.reserve(repeated_.size());
        for (const Repeated& repeated : repeated_)
            sorted.push_back({textOf(entries_[repeated.entry]), &repeated.files});
        // Distinct texts: comparing them is a total order.
        parallelSort(sorted, [](const Duplicate& a, const Duplicate& b) {
            return text::compareInUtf16Order(a.text, b.text) < 0;
        });
        return sorted;
    }

private:
    // Borrowed from the caller: the map must not outlive the collected files.
    const std::vector<FileRead<FileTriggers>>& files_;
    std::vector<std::int32_t> slots_; // entry index per slot, -1 when free
    std::vector<TriggerEntry> entries_;
    std::vector<Repeated> repeated_;
};

QString fromUtf8(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

QString DuplicateCheckResult::statusText() const {
    if (errors.isEmpty())
        return {};
    if (errors.count() == 0)
        return QStringLiteral("Report excludes the files of folders that could not be read");
    return QStringLiteral("Report excludes any file affected by YAML parser error");
}

QString duplicateCheckIntroText() {
    return QStringLiteral("This function will generate a report on\r\n"
                          "duplicate triggers in matches from the\r\n"
                          "match files in the active folder. \r\n\r\n");
}

DuplicateCheckResult runDuplicateCheck(const QString& folder, RunProgress* progress) {
    DuplicateCheckResult result;
    result.folder = folder;
    const model::FileSet set = model::listActiveFolderSet(folder);
    model::reportUnreadableFolders(set, result.errors);
    const QStringList& files = set.files;
    const std::function<FileTriggers(const yaml::YamlDocument&)> read = triggersOf;
    // collected is indexed like files, so position i below pairs each result with files[i].
    const auto collected = readFilesInOrder(files, read, progress);
    // A cancelled run returns only the folder and any unreadable-folder errors, with no counts and
    // no report.
    if (progress && progress->cancelled()) {
        result.cancelled = true;
        return result;
    }

    // Counting every ref first sizes the table. Repeats make it larger than needed, never smaller.
    std::size_t triggerCount = 0;
    for (const auto& file : collected)
        if (file)
            triggerCount += file->refs.size();
    TriggerMap map(collected, triggerCount);
    int failed = 0;
    // Files are added in list order, so the first definition and the order of names in each
    // duplicate follow the file list. Files that failed are reported and contribute no triggers.
    for (qsizetype i = 0; i < files.size(); ++i) {
        const auto& file = collected[static_cast<std::size_t>(i)];
        if (!file) {
            result.errors.add(files[i], file.error());
            ++failed;
            continue;
        }
        for (std::size_t k = 0; k < file->refs.size(); ++k)
            map.add(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(k));
    }
    result.validFileCount = static_cast<int>(files.size()) - failed;
    result.uniqueTriggers = static_cast<int>(map.distinctCount());

    QStringList names;
    std::vector<QByteArray> utf8Names;
    names.reserve(files.size());
    utf8Names.reserve(static_cast<std::size_t>(files.size()));
    // Display names are converted to UTF-8 once here, so the report loop appends bytes without
    // converting on every line.
    for (const QString& file : files) {
        names.append(text::displayFileName(QFileInfo(file).fileName()));
        utf8Names.push_back(names.back().toUtf8());
    }
    const std::vector<TriggerMap::Duplicate> duplicates = map.duplicatesInTextOrder();
    // The report and the list of duplicates are made side by side.
    const auto writeReport = [&] {
        QByteArray& report = result.reportUtf8;
        report += "DUPLICATE TRIGGER REPORT\r\nFolder:\r\n" + folder.toUtf8() + "\r\n";
        report += "Number of valid match files: " + QByteArray::number(result.validFileCount) +
                  "\r\n\r\n";
        for (const TriggerMap::Duplicate& duplicate : duplicates) {
            report.append("Trigger \"")
                .append(duplicate.text.data(), static_cast<qsizetype>(duplicate.text.size()))
                .append("\" appears in:\r\n");
            for (const std::uint32_t index : *duplicate.files) // U+2022 in front of each name
                report.append("  \xE2\x80\xA2 ").append(utf8Names[index]).append("\r\n");
            report.append("\r\n");
        }
        // The duplicate count is the number of distinct repeated texts; e.g. one text found in
        // three files counts once.
        report += "SUMMARY\r\nUnique triggers: " + QByteArray::number(result.uniqueTriggers) +
                  "\r\nDuplicate triggers: " + QByteArray::number(duplicates.size()) + "\r\n";
    };
    const auto listDuplicates = [&] {
        result.duplicates.reserve(duplicates.size());
        for (const TriggerMap::Duplicate& duplicate : duplicates) {
            QStringList fileNames;
            fileNames.reserve(static_cast<qsizetype>(duplicate.files->size()));
            for (const std::uint32_t index : *duplicate.files)
                fileNames.append(names[index]);
            result.duplicates.push_back({fromUtf8(duplicate.text), std::move(fileNames)});
        }
    };
    platform::runOnTwoCores(listDuplicates, writeReport);
    return result;
}

} // namespace mw::analysis
