/*
 * Implements the list command. It reads its flags into MatchListOptions, requires exactly one
 * folder argument, asks makeMatchList for the listing, and prints either the listing or a message
 * depending on the outcome. All three trigger kinds are on by default, and --kinds replaces that
 * set rather than adding to it. After anything is printed, the parser errors collected during
 * listing decide the exit code through printErrorReport.
 */
#include "cli/AnalysisCliSupport.h"
#include "cli/CommandRegistry.h"

#include "core/analysis/MatchList.h"

#include <utility>

namespace mw::cli {

namespace {

const QString kName = QStringLiteral("list");

// "--kinds standard,multi,regex": which trigger kinds to include.
bool parseKinds(const QString& value, analysis::MatchListOptions& options) {
    // Clears all three kinds first, so only the names given count: "regex,standard" leaves multi
    // off. Any piece that is not one of the three names fails the whole option, including the
    // empty piece a trailing comma produces, as in "standard,".
    options.standard = options.multi = options.regex = false;
    for (const QString& kind : value.split(u',')) {
        if (kind == QStringLiteral("standard"))
            options.standard = true;
        else if (kind == QStringLiteral("multi"))
            options.multi = true;
        else if (kind == QStringLiteral("regex"))
            options.regex = true;
        else
            return false;
    }
    return true;
}

// Any text other than these three words is a usage error, the empty text included.
bool parseLabels(const QString& value, analysis::MatchListOptions& options) {
    if (value == QStringLiteral("all"))
        options.labels = analysis::LabelFilter::All;
    else if (value == QStringLiteral("with"))
        options.labels = analysis::LabelFilter::WithLabel;
    else if (value == QStringLiteral("without"))
        options.labels = analysis::LabelFilter::WithoutLabel;
    else
        return false;
    return true;
}

int runList(const QStringList& args, const CliOptions& cliOptions) {
    analysis::MatchListOptions options;
    options.standard = options.multi = options.regex = true;
    QStringList folders;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Checked before matching, so an option that needs a value but comes last is a usage error
        // instead of an index past the list.
        const bool hasValue = i + 1 < args.size();
        if (arg == QStringLiteral("--by-file")) {
            options.byFile = true;
        } else if (arg == QStringLiteral("--imports")) {
            options.includeImports = true;
        } else if (arg == QStringLiteral("--kinds")) {
            // args[++i] consumes the value so the loop skips it. Because of the short-circuit, i
            // only advances when a value exists.
            if (!hasValue || !parseKinds(args[++i], options))
                return usageError(kName, QStringLiteral("--kinds takes standard,multi,regex"),
                                  cliOptions);
        } else if (arg == QStringLiteral("--labels")) {
            if (!hasValue || !parseLabels(args[++i], options))
                return usageError(kName, QStringLiteral("--labels takes all, with or without"),
                                  cliOptions);
        } else if (arg.startsWith(u'-')) {
            // Any other argument starting with '-' is rejected, so a folder whose name begins with
            // '-' cannot be named.
            return usageError(kName, QStringLiteral("unknown option ") + arg, cliOptions);
        } else {
            folders.append(arg);
        }
    }
    // Folders are collected instead of taken on sight, so zero or several folders get the same
    // message once all options have been checked.
    if (folders.size() != 1)
        return usageError(kName, QStringLiteral("name one folder"), cliOptions);
    const auto folder = folderArgument(kName, folders.front(), cliOptions);
    // Nothing is printed here; only kExitUsage is returned when folderArgument yields nothing.
    if (!folder)
        return kExitUsage;

    analysis::MatchListResult result = analysis::makeMatchList(*folder, options);
    switch (result.outcome) {
    case analysis::MatchListOutcome::Listed:
        printOutUtf8(std::move(result.utf8), cliOptions);
        // The listing is followed by CR LF, the line end every message of this command uses.
        printOut(QStringLiteral("\r\n"), cliOptions);
        break;
    case analysis::MatchListOutcome::NoMatchesFound:
        printOut(analysis::matchListMessageTitle(result.outcome) + QStringLiteral("\r\n") +
                     analysis::matchListMessageText(result.outcome) + QStringLiteral("\r\n"),
                 cliOptions);
        break;
    // An empty kind selection and a cancelled run are both usage errors, and they return before
    // the parser error report.
    case analysis::MatchListOutcome::NoTriggersIncluded:
    case analysis::MatchListOutcome::Cancelled:
        return usageError(kName, analysis::matchListMessageText(result.outcome), cliOptions);
    }
    // Reached only for Listed and NoMatchesFound; the collected parser errors decide the exit
    // code.
    return printErrorReport(result.errors, cliOptions);
}

const bool registered = registerCommand(
    {kName,
     QStringLiteral("list [--by-file] [--imports] [--kinds standard,multi,regex] "
                    "[--labels all|with|without] FOLDER"),
     QStringLiteral("list the matches of a folder, one entry per trigger, sorted by trigger or "
                    "by file (exit 1: parser errors, reported on standard error)"),
     runList,
     QStringLiteral(
         "matchwright-cli list --by-file --kinds standard,regex ~/.config/espanso/match")});

} // namespace

} // namespace mw::cli
