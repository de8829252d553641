#pragma once

#include "core/analysis/RunProgress.h"
#include "core/model/ParserErrorReport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace mw::analysis {

// A trigger text defined more than once, with the file name of every definition in the order
// found (a file defining it twice is named twice).
struct DuplicateTrigger {
    QString trigger;
    QStringList files;
};

struct DuplicateCheckResult {
    QString folder;
    int validFileCount = 0; // files in the set minus those that failed to load
    int uniqueTriggers = 0; // distinct trigger texts found
    // Ordered by trigger text (exact, code-unit order); case-sensitive, so ":Hi" and ":hi" are
    // different triggers.
    std::vector<DuplicateTrigger> duplicates;
    QByteArray reportUtf8; // the report in UTF-8: every line followed by CR LF
    model::ParserErrorReport errors{model::ReportReader::MatchFiles};
    bool cancelled = false;

    // The report (what "Copy" puts on the clipboard).
    QString text() const { return QString::fromUtf8(reportUtf8); }
    // The dialog's status bar: "Report excludes any file affected by YAML parser error" after a
    // run with parser errors, else empty.
    QString statusText() const;
    // A report of a run with parser errors cannot be copied.
    bool canCopy() const { return errors.isEmpty(); }
};

// Collects the triggers (`trigger` and `regex` when scalar, every element of `triggers`) of the
// match files directly in `folder` and reports the texts defined more than once.
DuplicateCheckResult runDuplicateCheck(const QString& folder, RunProgress* progress = nullptr);

// The memo's text before the check.
QString duplicateCheckIntroText();

} // namespace mw::analysis
