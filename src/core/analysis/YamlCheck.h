#pragma once

#include "core/model/ParserErrorReport.h"

#include <QString>

namespace mw::analysis {

// The YAML check: loads every match file of a folder (its own files, or the whole tree) and
// reports the ones the YAML parser rejects, in folder order.
struct YamlCheckResult {
    QString folder;
    int fileCount = 0;
    model::ParserErrorReport report{model::ReportReader::MatchFiles};
};

YamlCheckResult runYamlCheck(const QString& folder, bool recursive = false);

// "No YAML parser errors in match files in:" and the folder, for a clean run.
QString yamlCheckCleanText(const QString& folder);
// The check dialog's status: "No errors found", "Parser error in one match file", or with N.
QString yamlCheckStatus(int errorCount);

} // namespace mw::analysis
