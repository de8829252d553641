#include "cli/CommandRegistry.h"
#include "cli/TransformOutput.h"
#include "core/text/TextFile.h"
#include "core/transforms/TabsToSpaces.h"

namespace mw::cli {

namespace {

int runTabsToSpaces(const QStringList& args, const CliOptions& options) {
    int tabSize = 4;
    QStringList files;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--tab-size") && i + 1 < args.size()) {
            bool ok = false;
            tabSize = args[++i].toInt(&ok);
            if (!ok || tabSize < 1 || tabSize > 64) {
                printErr(QStringLiteral("tabs-to-spaces: --tab-size must be 1 to 64\n"), options);
                return kExitUsage;
            }
        } else if (args[i].startsWith(u'-')) {
            printErr(QStringLiteral("tabs-to-spaces: unknown option %1\n").arg(args[i]), options);
            return kExitUsage;
        } else {
            files.append(args[i]);
        }
    }
    if (files.size() != 1) {
        printErr(QStringLiteral("usage: matchwright-cli tabs-to-spaces [--tab-size N] FILE\n"),
                 options);
        return kExitUsage;
    }
    auto loaded = text::loadTextFile(files.front());
    if (!loaded) {
        printErr(QStringLiteral("tabs-to-spaces: %1: %2\n").arg(files.front(), loaded.error()),
                 options);
        return kExitUsage;
    }
    QString textCrLf = loaded->lines.join(QStringLiteral("\r\n"));
    if (!loaded->lines.isEmpty())
        textCrLf += QStringLiteral("\r\n");
    printTransformText(transforms::tabsToSpaces(textCrLf, 0, textCrLf.size(), tabSize), options);
    return kExitOk;
}

const bool registered = registerCommand(
    {QStringLiteral("tabs-to-spaces"), QStringLiteral("tabs-to-spaces [--tab-size N] FILE"),
     QStringLiteral("print FILE with its tabs expanded to the next tab stop (default every 4 "
                    "columns)"),
     runTabsToSpaces, QStringLiteral("matchwright-cli tabs-to-spaces --tab-size 2 base.yml")});

} // namespace

} // namespace mw::cli
