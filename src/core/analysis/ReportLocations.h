#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Where a line of a report points: the reports list files, and a double click on a line takes
// the user to the file and line it is about.
namespace mw::analysis {

struct ReportLocation {
    QString file;
    int line = 1;   // from 1
    int column = 1; // from 1
};

// A line of a parser error report (any line of an entry: heading, path, message) gives the
// entry's file and the position of its "(line:column)" message (the column there counts from
// 0); line 1 when the message has none. Nothing for lines outside entries.
std::optional<ReportLocation> parserReportLocation(const QStringList& reportLines, int lineIndex);

// A "  • file" line of the duplicate trigger report gives that file of `folder` and the line of
// the trigger's definition that the line stands for: the n-th bullet of a file under a trigger
// is the n-th definition in that file, counted as the check counts them (trigger, regex, then
// each element of triggers, match by match). Nothing for other lines, or when the file no
// longer holds that definition.
std::optional<ReportLocation>
duplicateReportLocation(const QString& folder, const QStringList& reportLines, int lineIndex);

} // namespace mw::analysis
