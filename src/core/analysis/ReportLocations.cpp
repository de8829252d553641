/*
 * Turns a clicked report line into a file position. For a parser error report it walks up to the
 * entry's heading, takes the path on the next line and reads "(line:column)" from the message two
 * lines below the heading. For a duplicate trigger report it walks up over the bullet lines to the
 * "Trigger ... appears in:" line and counts the earlier bullets of the same file. It then parses
 * that file with marks kept and returns the position of the definition at that count. Both return
 * nothing when the lines around the click do not have the expected shape.
 */
#include "core/analysis/ReportLocations.h"

#include "core/model/MatchFile.h"
#include "core/model/ParserErrorReport.h"
#include "core/yaml/YamlLoader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace mw::analysis {

namespace {

// True only for the three error heading texts that can start an entry; a path, title or message
// line is never a heading.
bool isHeading(const QString& line) {
    for (const auto heading :
         {model::ErrorHeading::LoadingFile, model::ErrorHeading::PackageNotLoaded,
          model::ErrorHeading::CheckingImports})
        if (line == model::errorHeadingText(heading))
            return true;
    return false;
}

// The prefix of each file line in the duplicate report; its length is cut off to get the file
// name.
const QString kBullet = QStringLiteral("  \u2022 ");

} // namespace

std::optional<ReportLocation> parserReportLocation(const QStringList& reportLines, int lineIndex) {
    if (lineIndex < 0 || lineIndex >= reportLines.size())
        return std::nullopt;
    // An entry is the heading, the path, the message title, the message and "---".
    int heading = lineIndex;
    // Walks up to the nearest heading. A "---" met above the clicked line means the click lies
    // after an entry's end. A "---" on the clicked line itself is still part of its entry.
    while (heading >= 0 && !isHeading(reportLines[heading])) {
        if (heading < lineIndex && reportLines[heading] == QStringLiteral("---"))
            return std::nullopt; // below the end of an entry
        --heading;
    }
    if (heading < 0 || heading + 1 >= reportLines.size() || lineIndex > heading + 4)
        return std::nullopt;
    ReportLocation location;
    location.file = reportLines[heading + 1];
    if (location.file.isEmpty())
        return std::nullopt;
    if (heading + 3 < reportLines.size()) {
        static const QRegularExpression position(QStringLiteral("^\\((\\d+):(\\d+)\\) "));
        const QRegularExpressionMatch match = position.match(reportLines[heading + 3]);
        if (match.hasMatch()) {
            location.line = std::max(1, match.captured(1).toInt());
            location.column = match.captured(2).toInt() + 1;
        }
    }
    return location;
}

std::optional<ReportLocation>
duplicateReportLocation(const QString& folder, const QStringList& reportLines, int lineIndex) {
    if (lineIndex < 0 || lineIndex >= reportLines.size() ||
        !reportLines[lineIndex].startsWith(kBullet))
        return std::nullopt;
    const QString fileName = reportLines[lineIndex].mid(kBullet.size());
    // The trigger's heading above, and how many bullets of the same file come before this one.
    int nth = 0;
    int heading = lineIndex - 1;
    // Each earlier bullet naming the same file raises nth. So the second "a.yml" bullet under one
    // trigger has nth 1 and stands for the second definition of that trigger in a.yml.
    for (; heading >= 0 && reportLines[heading].startsWith(kBullet); --heading)
        nth += reportLines[heading].mid(kBullet.size()) == fileName;
    static const QString prefix = QStringLiteral("Trigger \"");
    static const QString suffix = QStringLiteral("\" appears in:");
    // The first non-bullet line above must be the trigger line. The trigger is the text between
    // its prefix and suffix, so 'Trigger ":hi" appears in:' gives :hi.
    if (heading < 0 || !reportLines[heading].startsWith(prefix) ||
        !reportLines[heading].endsWith(suffix))
        return std::nullopt;
    const QString trigger = reportLines[heading].mid(
        prefix.size(), reportLines[heading].size() - prefix.size() - suffix.size());

    // The file is read from disk now, so a file edited since the report may no longer hold the
    // definition, and then nothing is returned.
    const QString path = QDir(folder).filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    yaml::ParseOptions options;
    // Marks give each node its 0-based line and column, which the match below turns into a 1-based
    // location.
    options.keepMarks = true;
    const auto document = yaml::parseYaml(file.readAll(), options);
    if (!document)
        return std::nullopt;
    const QByteArray wanted = trigger.toUtf8();
    const std::string_view text(wanted.constData(), static_cast<std::size_t>(wanted.size()));
    const yaml::YamlNode matches = model::matchesOf(*document);
    int seen = 0;
    // Because && short-circuits, seen rises only for scalars equal to the trigger. The equal
    // scalar at index nth is the answer.
    auto at = [&](const yaml::YamlNode& node) -> std::optional<ReportLocation> {
        if (node.utf8() != text || seen++ != nth)
            return std::nullopt;
        return ReportLocation{path, static_cast<int>(node.mark().line) + 1,
                              static_cast<int>(node.mark().column) + 1};
    };
    // Visits definitions in the order the check counts them: for each match, its scalar trigger,
    // then its regex, then each element of triggers.
    for (int i = 0; i < matches.count(); ++i) {
        const yaml::YamlNode match = matches.element(i);
        for (const std::string_view key : {model::keys::trigger, model::keys::regex})
            if (model::hasScalarTrigger(match, key))
                if (auto found = at(match.lookup(key)))
                    return found;
        if (model::isPresent(match, model::keys::triggers)) {
            const yaml::YamlNode list = match.lookup(model::keys::triggers);
            for (int k = 0; k < list.count(); ++k)
                if (auto found = at(list.element(k)))
                    return found;
        }
    }
    return std::nullopt;
}

} // namespace mw::analysis
