#pragma once

#include "core/analysis/RunProgress.h"
#include "core/model/ParserErrorReport.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mw::analysis {

// Which matches a label filter lets into the list (the List tab's three radio buttons).
enum class LabelFilter {
    All,          // "Include with or without labels"
    WithLabel,    // "Only matches with labels"
    WithoutLabel, // "Only matches without labels"
};

// The List tab's options, one member per control.
struct MatchListOptions {
    bool byFile = false;         // "List matches by file with filenames"
    bool includeImports = false; // "Include imported matches"
    bool standard = false;       // "Include standard triggers"
    bool multi = false;          // "Include multi triggers"
    bool regex = false;          // "Include regex triggers"
    LabelFilter labels = LabelFilter::All;

    // The state "Select all" sets: every box checked and every label accepted.
    void selectAll();
    // "Select all" is enabled unless the options already are that state.
    bool isAllSelected() const;
    bool anyKind() const { return standard || multi || regex; }
};

enum class MatchListOutcome {
    Listed,             // `text` is the list for a new tab
    NoTriggersIncluded, // no trigger kind checked: message, nothing else
    NoMatchesFound,     // nothing to list: message, no tab, the error report is not shown
    Cancelled,
};

struct MatchListResult {
    MatchListOutcome outcome = MatchListOutcome::Listed;
    QByteArray utf8;    // the whole text of the new tab (CR LF between lines, no final break)
    int matchCount = 0; // as printed on the "Match count" line
    int fileCount = 0;  // folder files plus gathered imported files, loaded or not
    // Shown only when the outcome is Listed.
    model::ParserErrorReport errors{model::ReportReader::MatchList};

    QString text() const { return QString::fromUtf8(utf8); }
};

// Makes the match list of the match files directly in `activeFolder` (and of the files they
// import, when asked). Sorted mode orders the entries with `locale`'s case-insensitive
// collation. Files load in parallel; `progress`, when given, counts them and can cancel.
MatchListResult makeMatchList(const QString& activeFolder, const MatchListOptions& options,
                              const QLocale& locale = QLocale(), RunProgress* progress = nullptr);

// The three entry kinds of a list, in the order a sorted list groups them.
enum class ListEntryKind : std::uint8_t { Multi, Regex, Trigger };

// Appends one list entry: the kind's label and the trigger, " Replace = " and the replace text
// on the next line, and the label line when `label` is not empty (CR LF between the lines).
void appendListEntry(std::string& out, ListEntryKind kind, std::string_view trigger,
                     std::string_view replace, std::string_view label);

// Removes headings with nothing under them: a heading directly followed by another heading, and
// a heading at the end. Only the first and last three characters of an item are looked at, so an
// entry ending in "---" before a heading goes too.
void removeEmptyHeadings(std::vector<std::string_view>& items);

// Title and text of the message box for NoTriggersIncluded and NoMatchesFound.
QString matchListMessageTitle(MatchListOutcome outcome);
QString matchListMessageText(MatchListOutcome outcome);

} // namespace mw::analysis
