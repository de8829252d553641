/*
 * Registers "lint", which collects match files from the given paths as Espanso loads them and
 * lints them. It keeps the findings at or above the severity threshold and writes them unchanged
 * in text, JSON or GitHub form. The exit code is 0 when no finding is shown, 1 when some are, and
 * 2 for usage errors.
 */
#include "cli/AnalysisCliSupport.h"
#include "cli/CommandRegistry.h"

#include "core/analysis/LintRun.h"

namespace mw::cli {

namespace {

const QString kName = QStringLiteral("lint");

// "--name VALUE" or "--name=VALUE" at args[i]; advances i past what it took.
std::optional<QString> optionValue(const QStringList& args, qsizetype& i, const QString& name) {
    // "--format=json" gives "json" without moving i. "--format json" gives "json" and moves i onto
    // the value. A bare "--format" at the end, or "--formatx", gives nullopt.
    const QString& arg = args[i];
    if (arg.startsWith(name + u'='))
        return arg.mid(name.size() + 1);
    if (arg == name && i + 1 < args.size())
        return args[++i];
    return std::nullopt;
}

int runLint(const QStringList& args, const CliOptions& options) {
    analysis::LintFormat format = analysis::LintFormat::Text;
    analysis::Severity threshold = analysis::Severity::Warning;
    QStringList paths;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // The prefix test catches both spellings. A look-alike such as "--formatting" also lands
        // here, gets nullopt, matches no format name and ends in the usage error.
        if (arg.startsWith(QStringLiteral("--format"))) {
            const auto value = optionValue(args, i, QStringLiteral("--format"));
            if (value == QStringLiteral("text"))
                format = analysis::LintFormat::Text;
            else if (value == QStringLiteral("json"))
                format = analysis::LintFormat::Json;
            else if (value == QStringLiteral("github"))
                format = analysis::LintFormat::GitHub;
            else
                return usageError(kName, QStringLiteral("--format takes text, json or github"),
                                  options);
        } else if (arg.startsWith(QStringLiteral("--severity"))) {
            const auto value = optionValue(args, i, QStringLiteral("--severity"));
            // A missing value and an unknown name both end in the same usage error.
            const auto severity = value ? analysis::parseSeverity(*value) : std::nullopt;
            if (!severity)
                return usageError(kName, QStringLiteral("--severity takes error, warning or info"),
                                  options);
            // A repeated --severity keeps the last value, and the same holds for --format.
            threshold = *severity;
        } else if (arg.startsWith(u'-') && arg != QStringLiteral("-")) {
            return usageError(kName, QStringLiteral("unknown option ") + arg, options);
        } else {
            paths.append(arg);
        }
    }
    if (paths.isEmpty())
        return usageError(kName, QStringLiteral("name at least one match file or folder"), options);
    QStringList missing;
    // Paths that do not exist are collected in missing, but only the first one is reported.
    const QStringList files = analysis::espansoFileSet(paths, &missing);
    if (!missing.isEmpty())
        return usageError(kName, QStringLiteral("no such file or folder: ") + missing.front(),
                          options);

    std::vector<analysis::LintFinding> shown;
    // With the default threshold of warning, errors and warnings are shown and info findings are
    // dropped.
    for (analysis::LintFinding& finding : analysis::lintFiles(files))
        if (finding.severity >= threshold)
            shown.push_back(std::move(finding));
    // The formatted output is written even when no finding is shown.
    writeOutRaw(analysis::formatLint(shown, format));
    return shown.empty() ? kExitOk : kExitFindings;
}

const bool registered = registerCommand(
    {kName,
     QStringLiteral("lint PATH... [--format text|json|github] [--severity error|warning|info]"),
     QStringLiteral("check match files and folders (as Espanso loads them) for what Espanso "
                    "rejects or likely misreads (exit 0: clean, 1: findings at or above the "
                    "severity, default warning; 2: usage)"),
     runLint, QStringLiteral("matchwright-cli lint --format github ~/.config/espanso/match")});

} // namespace

} // namespace mw::cli
