#pragma once

#include "core/analysis/MatchCounts.h"
#include "core/analysis/RunProgress.h"
#include "core/model/ParserErrorReport.h"

#include <QString>

namespace mw::analysis {

// The four scopes of the Stats page ("Recheck" menu).
enum class StatsScope {
    ActiveFolder,     // "Active folder": the active folder set
    ActiveFolderTree, // "Active folder plus subfolders", without anything under `packages`
    ImportedFiles,    // "Imported files": the gathered imported files only
    PackagesFolder,   // "Packages folder": every `*.yml` under the packages folder
};

struct StatsResult {
    QString text;      // the Stats box's text, trimmed
    int fileCount = 0; // as printed on "YML file count"
    MatchCounts counts;
    model::ParserErrorReport errors{model::ReportReader::MatchFiles};
    bool cancelled = false;
};

// Counts match files, triggers by kind, forms and scripts over one scope. `packagesFolder` is
// read only for PackagesFolder. Failing files are reported and left out of the counts (and out
// of the file count, except for ActiveFolder, which counts every file of its set).
StatsResult computeStats(StatsScope scope, const QString& activeFolder,
                         const QString& packagesFolder, RunProgress* progress = nullptr);

// The header lines of a scope (CR LF between them).
QString statsHeader(StatsScope scope, const QString& activeFolder, const QString& packagesFolder);

} // namespace mw::analysis
