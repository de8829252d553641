#include "core/analysis/MatchList.h"

#include "core/analysis/FolderRead.h"
#include "core/analysis/ParallelSort.h"
#include "core/model/FileSets.h"
#include "core/model/MatchFile.h"
#include "core/platform/TwoCores.h"
#include "core/text/FileNames.h"
#include "core/text/Utf16Order.h"

#include <QCollator>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace mw::analysis {

using yaml::YamlNode;

namespace {

constexpr std::string_view kCrLf8 = "\r\n";
constexpr std::string_view kRule8 = "---";
const QString kCrLf = QStringLiteral("\r\n");

// How many leading characters of a trigger the packed sort key holds.
constexpr std::size_t kKeyChars = 14;
// Three 21-bit character ranks per word; the first rank is the entry kind.
using SortKey = std::array<std::uint64_t, (kKeyChars + 1) / 3>;

// One entry of a file's list: its UTF-8 text in the file's arena and, in sorted mode without a
// collation, a key of its kind and first folded characters that decides most comparisons.
struct ListedEntry {
    // Full-width: aliases can repeat one long replace text any number of times.
    std::size_t offset = 0;
    std::size_t length = 0;
    std::size_t firstLine = 0; // length of the part up to and with the first CR
    SortKey key{};
};

// The entries of one file, before headings and sorting, made on a loading thread.
struct ListedFile {
    std::string arena;
    std::vector<ListedEntry> entries;
    // Collation keys of the entries, in sorted mode with a real locale.
    std::vector<QCollatorSortKey> collationKeys;
    int matched = 0;
    int labelled = 0;
    int unlabelled = 0;

    std::string_view text(const ListedEntry& entry) const {
        return std::string_view(arena).substr(entry.offset, entry.length);
    }
};

// The entry kinds' labels have the same length and sort in the kinds' order.
using EntryKind = ListEntryKind;
constexpr std::string_view kKindLabels[] = {"Multi    = ", "Regex    = ", "Trigger  = "};
constexpr std::size_t kLabelLength = 11;

void addEntry(ListedFile& file, EntryKind kind, std::string_view trigger, std::string_view replace,
              std::string_view label, bool keyed) {
    ListedEntry entry;
    entry.offset = file.arena.size();
    appendListEntry(file.arena, kind, trigger, replace, label);
    entry.length = file.arena.size() - entry.offset;
    const std::string_view text = file.text(entry);
    entry.firstLine = text.find('\r', kLabelLength) + 1;
    if (keyed) {
        std::uint32_t ranks[kKeyChars + 1];
        ranks[0] = static_cast<std::uint32_t>(kind);
        text::foldedUtf16Ranks(text.substr(kLabelLength, entry.firstLine - kLabelLength), ranks + 1,
                               kKeyChars);
        for (std::size_t k = 0; k < entry.key.size(); ++k)
            entry.key[k] = std::uint64_t{ranks[3 * k]} << 42 |
                           std::uint64_t{ranks[3 * k + 1]} << 21 | ranks[3 * k + 2];
    }
    file.entries.push_back(entry);
}

ListedFile listFile(const yaml::YamlDocument& document, const MatchListOptions& options,
                    bool keyed) {
    ListedFile file;
    const YamlNode matches = model::matchesOf(document);
    const int count = matches.count();
    std::string multi;
    for (int i = 0; i < count; ++i) {
        const YamlNode match = matches.element(i);
        const std::string_view label = match.lookup(model::keys::label).utf8();
        const std::string_view replace = match.lookup(model::keys::replace).utf8();
        auto add = [&](EntryKind kind, std::string_view trigger) {
            ++file.matched;
            const bool hasLabel = !label.empty();
            if (options.labels == LabelFilter::WithLabel && !hasLabel)
                return;
            if (options.labels == LabelFilter::WithoutLabel && hasLabel)
                return;
            addEntry(file, kind, trigger, replace, label, keyed);
            ++(hasLabel ? file.labelled : file.unlabelled);
        };
        if (options.standard && model::hasText(match, model::keys::trigger))
            add(EntryKind::Trigger, match.lookup(model::keys::trigger).utf8());
        if (options.regex && model::hasText(match, model::keys::regex))
            add(EntryKind::Regex, match.lookup(model::keys::regex).utf8());
        if (options.multi && model::hasAnyMultiTrigger(match)) {
            multi.clear();
            model::appendMultiTriggerUtf8(match, multi);
            add(EntryKind::Multi, multi);
        }
    }
    return file;
}

std::string folderHeading(const QString& path) {
    // The file shell's display name; on this platform the file name.
    return "---\r\nMatch file: \r\n" +
           text::displayFileName(QFileInfo(path).fileName()).toStdString() + "\r\n---";
}

std::string importedHeading(const QString& path) {
    return "---\r\nImported match file: \r\n" + path.toStdString() + "\r\n---";
}

bool isCLocale(const QLocale& locale) {
    return locale.language() == QLocale::C;
}

// The folder path of the path that failed, from an entry's second line.
QString entryPath(const QString& entry) {
    return entry.section(kCrLf, 1, 1);
}

// An entry of the whole list: which file, which of its entries.
struct EntryAt {
    SortKey key; // a copy, so that most comparisons touch nothing else
    std::uint32_t file;
    std::uint32_t entry;
};

// Case-insensitive order of the first lines (with their CR), then of the whole entries; equal
// entries keep the order they were found in.
void sortByFoldedText(std::vector<EntryAt>& order,
                      const std::vector<FileRead<ListedFile>>& listed) {
    // First by the packed keys alone, then each run of equal keys by the texts: the costly
    // comparisons stay among entries that need them.
    parallelSort(order, [](const EntryAt& a, const EntryAt& b) {
        if (a.key != b.key)
            return a.key < b.key;
        return a.file != b.file ? a.file < b.file : a.entry < b.entry;
    });
    const auto byText = [&listed](const EntryAt& a, const EntryAt& b) {
        const ListedFile& fa = *listed[a.file];
        const ListedFile& fb = *listed[b.file];
        const ListedEntry& ea = fa.entries[a.entry];
        const ListedEntry& eb = fb.entries[b.entry];
        const std::string_view ta = fa.text(ea);
        const std::string_view tb = fb.text(eb);
        int compared =
            text::compareFoldedInUtf16Order(ta.substr(0, ea.firstLine), tb.substr(0, eb.firstLine));
        if (compared == 0)
            compared =
                text::compareFoldedInUtf16Order(ta.substr(ea.firstLine), tb.substr(eb.firstLine));
        // Equal texts keep the order they were found in, which the first sort left them in.
        return compared < 0;
    };
    const auto sortRuns = [&byText](std::vector<EntryAt>::iterator first,
                                    std::vector<EntryAt>::iterator last) {
        for (auto run = first; run != last;) {
            const auto end = std::find_if(run + 1, last,
                                          [&run](const EntryAt& at) { return at.key != run->key; });
            if (end - run > 1)
                std::stable_sort(run, end, byText);
            run = end;
        }
    };
    // Two halves split where a run starts, one of them on a second thread.
    auto middle = order.begin() + static_cast<std::ptrdiff_t>(order.size() / 2);
    while (middle != order.begin() && middle != order.end() && (middle - 1)->key == middle->key)
        ++middle;
    platform::runOnTwoCores([&] { sortRuns(order.begin(), middle); },
                            [&] { sortRuns(middle, order.end()); });
}

void sortByCollation(std::vector<EntryAt>& order, const std::vector<FileRead<ListedFile>>& listed) {
    std::stable_sort(order.begin(), order.end(), [&listed](const EntryAt& a, const EntryAt& b) {
        return listed[a.file]->collationKeys[a.entry].compare(
                   listed[b.file]->collationKeys[b.entry]) < 0;
    });
}

// `heading`, every item followed by CR LF, and `footer`, copied into place on two cores: a list
// runs to tens of megabytes.
QByteArray joinedText(const QByteArray& heading, const std::vector<std::string_view>& items,
                      const QByteArray& footer) {
    std::size_t length = static_cast<std::size_t>(heading.size() + footer.size());
    for (const std::string_view item : items)
        length += item.size() + kCrLf8.size();
    QByteArray text(static_cast<qsizetype>(length), Qt::Uninitialized);
    char* const out = text.data();
    std::memcpy(out, heading.constData(), static_cast<std::size_t>(heading.size()));
    std::memcpy(out + length - static_cast<std::size_t>(footer.size()), footer.constData(),
                static_cast<std::size_t>(footer.size()));
    // The second half starts at the first item past half the text.
    std::size_t at = static_cast<std::size_t>(heading.size());
    std::size_t middle = 0;
    std::size_t middleAt = at;
    for (; middle < items.size() && middleAt < length / 2; ++middle)
        middleAt += items[middle].size() + kCrLf8.size();
    const auto copy = [&items, out](std::size_t first, std::size_t last, std::size_t to) {
        for (std::size_t i = first; i < last; ++i) {
            std::memcpy(out + to, items[i].data(), items[i].size());
            to += items[i].size();
            std::memcpy(out + to, kCrLf8.data(), kCrLf8.size());
            to += kCrLf8.size();
        }
    };
    platform::runOnTwoCores([&] { copy(0, middle, at); },
                            [&] { copy(middle, items.size(), middleAt); });
    return text;
}

} // namespace

void appendListEntry(std::string& out, ListEntryKind kind, std::string_view trigger,
                     std::string_view replace, std::string_view label) {
    out.append(kKindLabels[static_cast<int>(kind)]).append(trigger);
    out.append("\r\n Replace = ").append(replace);
    if (!label.empty())
        out.append("\r\n   Label = ").append(label);
}

void removeEmptyHeadings(std::vector<std::string_view>& items) {
    // Walking backwards, an item goes when the nearest item kept after it is a heading.
    std::vector<std::string_view> kept;
    kept.reserve(items.size());
    for (std::size_t i = items.size(); i-- > 0;)
        if (kept.empty() || !kept.back().starts_with(kRule8) || !items[i].ends_with(kRule8))
            kept.push_back(items[i]);
    std::reverse(kept.begin(), kept.end());
    items = std::move(kept);
    if (!items.empty() && items.back().starts_with(kRule8))
        items.pop_back();
}

void MatchListOptions::selectAll() {
    standard = multi = regex = byFile = includeImports = true;
    labels = LabelFilter::All;
}

bool MatchListOptions::isAllSelected() const {
    return standard && multi && regex && byFile && includeImports && labels == LabelFilter::All;
}

QString matchListMessageTitle(MatchListOutcome outcome) {
    switch (outcome) {
    case MatchListOutcome::NoTriggersIncluded:
        return QStringLiteral("No triggers included");
    case MatchListOutcome::NoMatchesFound:
        return QStringLiteral("No matches found");
    default:
        return {};
    }
}

QString matchListMessageText(MatchListOutcome outcome) {
    switch (outcome) {
    case MatchListOutcome::NoTriggersIncluded:
        return QStringLiteral("Select at least one type of trigger");
    case MatchListOutcome::NoMatchesFound:
        return QStringLiteral("Using the currently selected options\r\n"
                              "no matches found in the active folder");
    default:
        return {};
    }
}

MatchListResult makeMatchList(const QString& activeFolder, const MatchListOptions& options,
                              const QLocale& locale, RunProgress* progress) {
    MatchListResult result;
    const model::FileSet folderSet = model::listActiveFolderSet(activeFolder);
    QStringList files = folderSet.files;
    QStringList readPaths = files;
    const qsizetype folderFileCount = files.size();
    if (!options.anyKind()) {
        result.outcome = MatchListOutcome::NoTriggersIncluded;
        return result;
    }
    // Each failing file is reported once per run, also when it already failed while the
    // imports were gathered.
    QSet<QString> reported;
    if (options.includeImports) {
        model::ImportedFileList imported = model::gatherImportedFileList(activeFolder);
        files = imported.files();
        readPaths = imported.folderFiles + importReadPaths(activeFolder, imported.gathered);
        result.errors.append(imported.errors);
        for (const QString& entry : imported.errors.entries())
            reported.insert(entryPath(entry));
    } else {
        model::reportUnreadableFolders(folderSet, result.errors);
    }

    const bool sorted = !options.byFile;
    const bool collate = sorted && !isCLocale(locale);
    const bool keyed = sorted && !collate;
    const std::function<ListedFile(const yaml::YamlDocument&)> read =
        [&options, &locale, collate, keyed](const yaml::YamlDocument& document) {
            ListedFile file = listFile(document, options, keyed);
            if (collate) {
                QCollator collator(locale);
                collator.setCaseSensitivity(Qt::CaseInsensitive);
                file.collationKeys.reserve(file.entries.size());
                for (const ListedEntry& entry : file.entries) {
                    const std::string_view text = file.text(entry);
                    file.collationKeys.push_back(collator.sortKey(
                        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))));
                }
            }
            return file;
        };
    const std::vector<FileRead<ListedFile>> listed = readFilesInOrder(readPaths, read, progress);
    if (progress && progress->cancelled()) {
        result.outcome = MatchListOutcome::Cancelled;
        return result;
    }

    // Items are views of the files' entries and of the headings, which live until the text is
    // made.
    std::deque<std::string> headings;
    std::size_t entryCount = 0;
    for (const FileRead<ListedFile>& file : listed)
        entryCount += file ? file->entries.size() : 0;
    std::vector<std::string_view> items;
    items.reserve(entryCount + (options.byFile ? static_cast<std::size_t>(files.size()) : 0));
    std::vector<EntryAt> order;
    order.reserve(sorted ? entryCount : 0);
    int matched = 0;
    int labelled = 0;
    int unlabelled = 0;
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (options.byFile) {
            headings.push_back(i >= folderFileCount ? importedHeading(files[i])
                                                    : folderHeading(files[i]));
            items.push_back(headings.back());
        }
        const FileRead<ListedFile>& file = listed[static_cast<std::size_t>(i)];
        if (!file) {
            if (!reported.contains(files[i])) {
                reported.insert(files[i]);
                result.errors.add(files[i], file.error());
            }
            continue;
        }
        matched += file->matched;
        labelled += file->labelled;
        unlabelled += file->unlabelled;
        for (std::size_t k = 0; k < file->entries.size(); ++k) {
            if (options.byFile)
                items.push_back(file->text(file->entries[k]));
            else
                order.push_back({file->entries[k].key, static_cast<std::uint32_t>(i),
                                 static_cast<std::uint32_t>(k)});
        }
    }

    if (sorted) {
        if (collate)
            sortByCollation(order, listed);
        else
            sortByFoldedText(order, listed);
        for (const EntryAt& at : order)
            items.push_back(listed[at.file]->text(listed[at.file]->entries[at.entry]));
    }
    if (matched == 0 && !items.empty())
        items.pop_back();
    if (items.empty()) {
        result.outcome = MatchListOutcome::NoMatchesFound;
        return result;
    }
    if (options.byFile)
        removeEmptyHeadings(items);

    switch (options.labels) {
    case LabelFilter::WithLabel:
        result.matchCount = labelled;
        break;
    case LabelFilter::WithoutLabel:
        result.matchCount = unlabelled;
        break;
    case LabelFilter::All:
        result.matchCount = matched;
        break;
    }
    result.fileCount = static_cast<int>(files.size());

    const QByteArray heading =
        (options.byFile ? QStringLiteral("Match list sorted by YML file for folder: ")
                        : QStringLiteral("Match list sorted by trigger for folder: "))
            .toUtf8() +
        "\r\n" + activeFolder.toUtf8() + "\r\n" + (sorted ? "---\r\n" : "");
    const QByteArray footer = "---\r\nMatch count: " + QByteArray::number(result.matchCount) +
                              (options.byFile ? "; " : ": ") +
                              "YML file count: " + QByteArray::number(result.fileCount) + "\r\n---";
    result.utf8 = joinedText(heading, items, footer);
    return result;
}

} // namespace mw::analysis
