/*
 * Runs the "sort" subcommand. It parses the options and loads optional sort settings from an INI
 * file. It then either rewrites or checks each named file through rewriteFiles, or prints the
 * sorted matches of one file. Both paths call sortMatches with the same settings and with the
 * file's folder and name. The command is registered during static initialisation, through the
 * registered constant.
 */
#include "cli/CommandRegistry.h"
#include "cli/RewriteInPlace.h"
#include "cli/SettingsArgument.h"
#include "cli/TransformOutput.h"
#include "core/settings/IniFile.h"
#include "core/text/TextFile.h"
#include "core/transforms/SortMatches.h"

#include <QFileInfo>

namespace mw::cli {

namespace {

int runSort(const QStringList& args, const CliOptions& options) {
    QString settingsPath;
    RewriteArgs rewriteArgs;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // A trailing "--settings" with no value is not taken here; it goes to rewriteArgs.take
        // like any other argument. Every argument either belongs to RewriteArgs or ends the run
        // with kExitUsage.
        if (args[i] == QStringLiteral("--settings") && i + 1 < args.size())
            settingsPath = args[++i];
        else if (!rewriteArgs.take(args[i]))
            return printErr(QStringLiteral("sort: unknown option %1\n").arg(args[i]), options),
                   kExitUsage;
    }
    if (!rewriteArgs.valid()) {
        printErr(QStringLiteral("usage: matchwright-cli sort [--write|--check] FILE... "
                                "[--settings INI]\n"),
                 options);
        return kExitUsage;
    }
    // Default-constructed settings are used unless --settings names an INI. An unreadable INI is a
    // usage error, not a findings exit.
    transforms::SortSettings sortSettings;
    if (!settingsPath.isEmpty()) {
        auto ini = openSettingsArgument(settingsPath);
        if (!ini) {
            printErr(QStringLiteral("sort: %1\n").arg(ini.error()), options);
            return kExitUsage;
        }
        sortSettings = transforms::SortSettings::fromIni(*ini);
    }
    if (rewriteArgs.mode != RewriteMode::Print)
        return rewriteFiles(
            QStringLiteral("sort"), rewriteArgs,
            [&sortSettings](const transforms::SourceFile& file) {
                const QFileInfo info(file.path);
                return transforms::sortMatches(text::decodeTextBytes(file.bytes), sortSettings,
                                               info.absolutePath(), info.fileName());
            },
            true, options);
    // Print mode reads only the first file named. When transformInputPath returns empty, it has
    // already printed why.
    const QString path =
        transformInputPath(QStringLiteral("sort"), rewriteArgs.files.front(), options);
    if (path.isEmpty())
        return kExitUsage;
    // The sort reads lines with any line break, as the editor's text has them.
    const auto text = text::readTextFile(path);
    if (!text) {
        printErr(QStringLiteral("sort: %1: %2\n").arg(path, text.error()), options);
        return kExitUsage;
    }
    const QFileInfo info(path);
    return printTransformResult(
        transforms::sortMatches(*text, sortSettings, info.absolutePath(), info.fileName()),
        options);
}

const bool registered = registerCommand(
    {QStringLiteral("sort"), QStringLiteral("sort [--write|--check] FILE... [--settings INI]"),
     QStringLiteral("print the matches of FILE sorted by trigger (sort settings from the "
                    "Yaml section of INI); --write sorts each FILE in place, --check shows "
                    "what it would change"),
     runSort, QStringLiteral("matchwright-cli sort base.yml > sorted.yml")});

} // namespace

} // namespace mw::cli
