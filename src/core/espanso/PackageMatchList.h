#pragma once

#include "core/analysis/RunProgress.h"
#include "core/model/ParserErrorReport.h"

#include <QString>

// "List matches in packages": every match of every package definition file as a list entry,
// under a heading per package folder.
namespace mw::espanso {

enum class PackageListOutcome {
    Listed,         // `text` is the list for a new tab
    NoMatchesFound, // message, no tab
    Cancelled,
};

struct PackageListResult {
    PackageListOutcome outcome = PackageListOutcome::Listed;
    QString text;         // CR LF between lines, no final break
    int matchCount = 0;   // entries listed
    int packageCount = 0; // package definition files found, loaded or not
    model::ParserErrorReport errors{model::ReportReader::PackageMatchList};
};

// Lists the `package.yml` files under `packagesFolder` (none when it is empty). Keys are read
// capitalised where a file writes them so (`Matches`, `Trigger`, ...). Files load in parallel;
// `progress`, when given, counts them and can cancel.
PackageListResult makePackageMatchList(const QString& packagesFolder,
                                       analysis::RunProgress* progress = nullptr);

// The message box of NoMatchesFound.
QString packageListMessageTitle();
QString packageListMessageText();

} // namespace mw::espanso
