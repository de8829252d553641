#include "core/analysis/DuplicateCheck.h"

#include "core/analysis/FolderRead.h"
#include "core/model/FileSets.h"
#include "core/model/MatchFile.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace mw::analysis {

using yaml::YamlNode;

namespace {

QStringList triggersOf(const yaml::YamlDocument& document) {
    QStringList triggers;
    const YamlNode matches = model::matchesOf(document);
    const int count = matches.count();
    for (int i = 0; i < count; ++i) {
        const YamlNode match = matches.element(i);
        if (model::hasScalarTrigger(match, model::keys::trigger))
            triggers.append(match.lookup(model::keys::trigger).text());
        if (model::hasScalarTrigger(match, model::keys::regex))
            triggers.append(match.lookup(model::keys::regex).text());
        if (model::isPresent(match, model::keys::triggers)) {
            const YamlNode list = match.lookup(model::keys::triggers);
            for (int k = 0; k < list.count(); ++k)
                triggers.append(list.element(k).text());
        }
    }
    return triggers;
}

} // namespace

QString DuplicateCheckResult::text() const {
    QString result;
    for (const QString& line : lines)
        result += line + QStringLiteral("\r\n");
    return result;
}

QString DuplicateCheckResult::statusText() const {
    return errors.isEmpty() ? QString()
                            : QStringLiteral("Report excludes any file affected by YAML parser "
                                             "error");
}

QString duplicateCheckIntroText() {
    return QStringLiteral("This function will generate a report on\r\n"
                          "duplicate triggers in matches from the\r\n"
                          "match files in the active folder. \r\n\r\n");
}

DuplicateCheckResult runDuplicateCheck(const QString& folder, RunProgress* progress) {
    DuplicateCheckResult result;
    result.folder = folder;
    const QStringList files = model::activeFolderSet(folder);
    const std::function<QStringList(const yaml::YamlDocument&)> read = triggersOf;
    const auto collected = readFilesInOrder(files, read, progress);
    if (progress && progress->cancelled()) {
        result.cancelled = true;
        return result;
    }

    // The trigger map: trigger text -> the file of each definition, in the order found. Most
    // texts are defined once, so the map holds the first file's index and only texts seen again
    // get a list.
    QHash<QString, qsizetype> first;
    QHash<QString, std::vector<qsizetype>> repeated;
    int failed = 0;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const auto& file = collected[static_cast<std::size_t>(i)];
        if (!file) {
            result.errors.add(files[i], file.error());
            ++failed;
            continue;
        }
        for (const QString& trigger : *file) {
            const auto it = first.constFind(trigger);
            if (it == first.cend()) {
                first.insert(trigger, i);
                continue;
            }
            std::vector<qsizetype>& list = repeated[trigger];
            if (list.empty())
                list.push_back(it.value());
            list.push_back(i);
        }
    }
    result.validFileCount = static_cast<int>(files.size()) - failed;
    result.uniqueTriggers = static_cast<int>(first.size());
    QStringList names;
    names.reserve(files.size());
    for (const QString& file : files)
        names.append(QFileInfo(file).fileName());
    for (auto it = repeated.cbegin(); it != repeated.cend(); ++it) {
        DuplicateTrigger duplicate{it.key(), {}};
        for (qsizetype index : it.value())
            duplicate.files.append(names[index]);
        result.duplicates.push_back(std::move(duplicate));
    }
    std::sort(
        result.duplicates.begin(), result.duplicates.end(),
        [](const DuplicateTrigger& a, const DuplicateTrigger& b) { return a.trigger < b.trigger; });

    QStringList& lines = result.lines;
    lines.append(QStringLiteral("DUPLICATE TRIGGER REPORT"));
    lines.append(QStringLiteral("Folder:\r\n") + folder);
    lines.append(QStringLiteral("Number of valid match files: %1").arg(result.validFileCount));
    lines.append(QString());
    for (const DuplicateTrigger& duplicate : result.duplicates) {
        lines.append(QStringLiteral("Trigger \"") + duplicate.trigger +
                     QStringLiteral("\" appears in:"));
        for (const QString& name : duplicate.files)
            lines.append(QStringLiteral("  \u2022 ") + name);
        lines.append(QString());
    }
    lines.append(QStringLiteral("SUMMARY"));
    lines.append(QStringLiteral("Unique triggers: %1").arg(result.uniqueTriggers));
    lines.append(QStringLiteral("Duplicate triggers: %1").arg(result.duplicates.size()));
    return result;
}

} // namespace mw::analysis
