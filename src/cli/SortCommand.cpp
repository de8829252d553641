#include "cli/CommandRegistry.h"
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
    QStringList files;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--settings") && i + 1 < args.size())
            settingsPath = args[++i];
        else if (args[i].startsWith(u'-'))
            return printErr(QStringLiteral("sort: unknown option %1\n").arg(args[i]), options),
                   kExitUsage;
        else
            files.append(args[i]);
    }
    if (files.size() != 1) {
        printErr(QStringLiteral("usage: matchwright-cli sort FILE [--settings INI]\n"), options);
        return kExitUsage;
    }
    const QString path = transformInputPath(QStringLiteral("sort"), files.front(), options);
    if (path.isEmpty())
        return kExitUsage;
    transforms::SortSettings sortSettings;
    if (!settingsPath.isEmpty()) {
        auto ini = openSettingsArgument(settingsPath);
        if (!ini) {
            printErr(QStringLiteral("sort: %1\n").arg(ini.error()), options);
            return kExitUsage;
        }
        sortSettings = transforms::SortSettings::fromIni(*ini);
    }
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
    {QStringLiteral("sort"), QStringLiteral("sort FILE [--settings INI]"),
     QStringLiteral("print the matches of FILE sorted by trigger (sort settings from the "
                    "Yaml section of INI)"),
     runSort, QStringLiteral("matchwright-cli sort base.yml > sorted.yml")});

} // namespace

} // namespace mw::cli
