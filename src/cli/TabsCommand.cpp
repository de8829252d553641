/*
 * Runs "tabs-to-spaces". It checks --tab-size, then either rewrites or checks each file in place,
 * or prints one file with its tabs expanded. The rewrite path expands the decoded text as it is.
 * The print path first rebuilds the text from the loaded lines, ending each with CR LF.
 */
#include "cli/CommandRegistry.h"
#include "cli/RewriteInPlace.h"
#include "cli/TransformOutput.h"
#include "core/text/TextFile.h"
#include "core/transforms/TabsToSpaces.h"

namespace mw::cli {

namespace {

int runTabsToSpaces(const QStringList& args, const CliOptions& options) {
    int tabSize = 4;
    RewriteArgs rewriteArgs;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--tab-size") && i + 1 < args.size()) {
            bool ok = false;
            // toInt fails on non-numbers, so both "--tab-size x" and "--tab-size 0" stop here. A
            // trailing "--tab-size" with no value goes to rewriteArgs.take instead.
            tabSize = args[++i].toInt(&ok);
            if (!ok || tabSize < 1 || tabSize > 64) {
                printErr(QStringLiteral("tabs-to-spaces: --tab-size must be 1 to 64\n"), options);
                return kExitUsage;
            }
        } else if (!rewriteArgs.take(args[i])) {
            printErr(QStringLiteral("tabs-to-spaces: unknown option %1\n").arg(args[i]), options);
            return kExitUsage;
        }
    }
    if (!rewriteArgs.valid()) {
        printErr(QStringLiteral("usage: matchwright-cli tabs-to-spaces [--tab-size N] "
                                "[--write|--check] FILE...\n"),
                 options);
        return kExitUsage;
    }
    if (rewriteArgs.mode != RewriteMode::Print)
        // Only blanks change, so nothing can be lost: no guard (it would take the tabs expanded
        // inside comments for dropped comments).
        return rewriteFiles(
            QStringLiteral("tabs-to-spaces"), rewriteArgs,
            [tabSize](const transforms::SourceFile& file) {
                const QString text = text::decodeTextBytes(file.bytes);
                // The whole text, from 0 to its end, is expanded and written back as UTF-8.
                return transforms::TransformResult(transforms::TransformedText{
                    transforms::tabsToSpaces(text, 0, text.size(), tabSize).toUtf8()});
            },
            false, options);
    const QString file = rewriteArgs.files.front();
    auto loaded = text::loadTextFile(file);
    if (!loaded) {
        printErr(QStringLiteral("tabs-to-spaces: %1: %2\n").arg(file, loaded.error()), options);
        return kExitUsage;
    }
    // Lines ["a\tb", "c"] give "a\tb\r\nc\r\n". An empty file gives an empty text rather than a
    // lone CR LF. Print mode uses only the first file named.
    QString textCrLf = loaded->lines.join(QStringLiteral("\r\n"));
    if (!loaded->lines.isEmpty())
        textCrLf += QStringLiteral("\r\n");
    printTransformText(transforms::tabsToSpaces(textCrLf, 0, textCrLf.size(), tabSize), options);
    return kExitOk;
}

const bool registered = registerCommand(
    {QStringLiteral("tabs-to-spaces"),
     QStringLiteral("tabs-to-spaces [--tab-size N] [--write|--check] FILE..."),
     QStringLiteral("print FILE with its tabs expanded to the next tab stop (default every 4 "
                    "columns)") +
         inPlaceSummary(),
     runTabsToSpaces, QStringLiteral("matchwright-cli tabs-to-spaces --tab-size 2 base.yml")});

} // namespace

} // namespace mw::cli
