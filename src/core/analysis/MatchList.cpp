#include "core/analysis/MatchList.h"

#include "core/analysis/FolderRead.h"
#include "core/model/FileSets.h"
#include "core/model/MatchFile.h"

#include <QCollator>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

namespace mw::analysis {

using yaml::YamlNode;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kRule = QStringLiteral("---");

// The entries of one file, before headings and sorting.
struct ListedFile {
    std::vector<QString> entries;
    // Sort keys of the entries, made on the worker thread in sorted mode: collation keys in a
    // real locale, case-folded texts in the C locale.
    std::vector<QCollatorSortKey> keys;
    std::vector<QString> folded;
    int matched = 0;
    int labelled = 0;
    int unlabelled = 0;
};

QString entryText(const QString& kindLabel, const QString& trigger, const QString& replace,
                  const QString* label) {
    static const QString replaceLine = QStringLiteral("\r\n Replace = ");
    static const QString labelLine = QStringLiteral("\r\n   Label = ");
    QString text;
    text.reserve(kindLabel.size() + trigger.size() + replaceLine.size() + replace.size() +
                 (label ? labelLine.size() + label->size() : 0));
    text.append(kindLabel).append(trigger).append(replaceLine).append(replace);
    if (label)
        text.append(labelLine).append(*label);
    return text;
}

// The case-folded first line of an entry, with its CR. Every entry has a second line, so two
// entries whose keys differ compare as their keys do, and equal keys leave the rest to decide.
QString foldedFirstLine(const QString& entry) {
    return QStringView(entry).left(entry.indexOf(u'\r') + 1).toString().toCaseFolded();
}

ListedFile listFile(const yaml::YamlDocument& document, const MatchListOptions& options) {
    ListedFile file;
    const YamlNode matches = model::matchesOf(document);
    const int count = matches.count();
    for (int i = 0; i < count; ++i) {
        const YamlNode match = matches.element(i);
        const QString label = match.lookup(model::keys::label).text();
        std::optional<QString> replace;
        auto add = [&](const QString& kindLabel, const QString& trigger) {
            ++file.matched;
            if (!replace)
                replace = match.lookup(model::keys::replace).text();
            const bool hasLabel = !label.isEmpty();
            if (options.labels == LabelFilter::WithLabel && !hasLabel)
                return;
            if (options.labels == LabelFilter::WithoutLabel && hasLabel)
                return;
            file.entries.push_back(
                entryText(kindLabel, trigger, *replace, hasLabel ? &label : nullptr));
            ++(hasLabel ? file.labelled : file.unlabelled);
        };
        if (options.standard && model::hasText(match, model::keys::trigger))
            add(QStringLiteral("Trigger  = "), match.lookup(model::keys::trigger).text());
        if (options.regex && model::hasText(match, model::keys::regex))
            add(QStringLiteral("Regex    = "), match.lookup(model::keys::regex).text());
        if (options.multi && model::hasAnyMultiTrigger(match))
            add(QStringLiteral("Multi    = "), model::multiTriggerText(match));
    }
    return file;
}

QString folderHeading(const QString& path) {
    // The file shell's display name; on this platform the file name.
    return kRule + kCrLf + QStringLiteral("Match file: ") + kCrLf + QFileInfo(path).fileName() +
           kCrLf + kRule;
}

QString importedHeading(const QString& path) {
    return kRule + kCrLf + QStringLiteral("Imported match file: ") + kCrLf + path + kCrLf + kRule;
}

// Removes headings with nothing under them: a heading directly followed by another heading, and
// a heading at the end. Only the first and last three characters of an item are looked at, so an
// entry ending in "---" before a heading goes too.
void removeEmptyHeadings(QStringList& items) {
    for (qsizetype i = items.size() - 1; i >= 1; --i)
        if (items[i].startsWith(kRule) && items[i - 1].endsWith(kRule))
            items.removeAt(i - 1);
    if (!items.isEmpty() && items.last().startsWith(kRule))
        items.removeLast();
}

bool isCLocale(const QLocale& locale) {
    return locale.language() == QLocale::C;
}

// The folder path of the path that failed, from an entry's second line.
QString entryPath(const QString& entry) {
    return entry.section(kCrLf, 1, 1);
}

} // namespace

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
    QStringList files = model::activeFolderSet(activeFolder);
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
    }

    const bool sorted = !options.byFile;
    const bool collate = sorted && !isCLocale(locale);
    const std::function<ListedFile(const yaml::YamlDocument&)> read =
        [&options, &locale, collate, sorted](const yaml::YamlDocument& document) {
            ListedFile file = listFile(document, options);
            if (collate) {
                QCollator collator(locale);
                collator.setCaseSensitivity(Qt::CaseInsensitive);
                file.keys.reserve(file.entries.size());
                for (const QString& entry : file.entries)
                    file.keys.push_back(collator.sortKey(entry));
            } else if (sorted) {
                file.folded.reserve(file.entries.size());
                for (const QString& entry : file.entries)
                    file.folded.push_back(foldedFirstLine(entry));
            }
            return file;
        };
    std::vector<FileRead<ListedFile>> listed = readFilesInOrder(readPaths, read, progress);
    if (progress && progress->cancelled()) {
        result.outcome = MatchListOutcome::Cancelled;
        return result;
    }

    QStringList items;
    std::vector<QCollatorSortKey> keys;
    std::vector<QString> folded;
    int matched = 0;
    int labelled = 0;
    int unlabelled = 0;
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (options.byFile)
            items.append(i >= folderFileCount ? importedHeading(files[i])
                                              : folderHeading(files[i]));
        FileRead<ListedFile>& file = listed[static_cast<std::size_t>(i)];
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
        for (QString& entry : file->entries)
            items.append(std::move(entry));
        for (QCollatorSortKey& key : file->keys)
            keys.push_back(std::move(key));
        for (QString& key : file->folded)
            folded.push_back(std::move(key));
    }
    listed.clear();

    if (matched == 0 && !items.isEmpty())
        items.removeLast();
    if (items.isEmpty()) {
        result.outcome = MatchListOutcome::NoMatchesFound;
        return result;
    }
    if (options.byFile) {
        removeEmptyHeadings(items);
    } else {
        std::vector<qsizetype> order(static_cast<std::size_t>(items.size()));
        std::iota(order.begin(), order.end(), qsizetype{0});
        if (collate) {
            std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) {
                return keys[static_cast<std::size_t>(a)].compare(
                           keys[static_cast<std::size_t>(b)]) < 0;
            });
        } else {
            // Comparing case-folded texts is the case-insensitive comparison.
            std::stable_sort(
                order.begin(), order.end(), [&folded, &items](qsizetype a, qsizetype b) {
                    const int first = QString::compare(folded[static_cast<std::size_t>(a)],
                                                       folded[static_cast<std::size_t>(b)]);
                    if (first != 0)
                        return first < 0;
                    return QString::compare(items[a], items[b], Qt::CaseInsensitive) < 0;
                });
        }
        QStringList ordered;
        ordered.reserve(items.size());
        for (qsizetype index : order)
            ordered.append(std::move(items[index]));
        items = std::move(ordered);
    }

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

    qsizetype length = 256 + activeFolder.size();
    for (const QString& item : std::as_const(items))
        length += item.size() + 2;
    QString& text = result.text;
    text.reserve(length);
    text += options.byFile ? QStringLiteral("Match list sorted by YML file for folder: ")
                           : QStringLiteral("Match list sorted by trigger for folder: ");
    text += kCrLf + activeFolder + kCrLf;
    if (sorted)
        text += kRule + kCrLf;
    for (const QString& item : std::as_const(items)) {
        text += item;
        text += kCrLf;
    }
    text += kRule + kCrLf + QStringLiteral("Match count: ") + QString::number(result.matchCount) +
            (options.byFile ? QStringLiteral("; ") : QStringLiteral(": ")) +
            QStringLiteral("YML file count: ") + QString::number(result.fileCount) + kCrLf + kRule;
    return result;
}

} // namespace mw::analysis
