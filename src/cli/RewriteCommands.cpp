#include "cli/CommandRegistry.h"
#include "cli/TransformOutput.h"
#include "core/transforms/MatchOptions.h"
#include "core/transforms/Reindent.h"
#include "core/transforms/ReorderKeys.h"

namespace mw::cli {

namespace {

using Transform = std::function<transforms::TransformResult(const QString& path)>;

// A command over one saved file: FILE in, the rewritten text out.
int runFileTransform(const QString& name, const Transform& transform, const QStringList& args,
                     const CliOptions& options) {
    if (args.size() != 1 || args.front().startsWith(u'-')) {
        printErr(QStringLiteral("usage: matchwright-cli %1 FILE\n").arg(name), options);
        return kExitUsage;
    }
    const QString path = transformInputPath(name, args.front(), options);
    if (path.isEmpty())
        return kExitUsage;
    return printTransformResult(transform(path), options);
}

bool registerFileTransform(const char* name, const char* summary, Transform transform) {
    const QString command = QString::fromLatin1(name);
    return registerCommand(
        {command, command + QStringLiteral(" FILE"), QString::fromLatin1(summary),
         [command, transform](const QStringList& args, const CliOptions& o) {
             return runFileTransform(command, transform, args, o);
         },
         QStringLiteral("matchwright-cli %1 base.yml > base-%1.yml").arg(command)});
}

int runReorder(const QStringList& args, const CliOptions& options) {
    QList<transforms::KeyEntry> order = transforms::defaultKeyOrder();
    QStringList files;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--order") && i + 1 < args.size()) {
            const auto parsed = transforms::keyOrderFromTexts(args[++i].split(u','));
            if (!parsed) {
                QStringList names;
                for (const transforms::KeyEntry entry : transforms::defaultKeyOrder())
                    names.append(transforms::keyEntryText(entry));
                printErr(QStringLiteral("reorder: --order must name each of %1 once\n")
                             .arg(names.join(u',')),
                         options);
                return kExitUsage;
            }
            order = *parsed;
        } else if (args[i].startsWith(u'-')) {
            printErr(QStringLiteral("reorder: unknown option %1\n").arg(args[i]), options);
            return kExitUsage;
        } else {
            files.append(args[i]);
        }
    }
    if (files.size() != 1) {
        printErr(QStringLiteral("usage: matchwright-cli reorder FILE [--order LIST]\n"), options);
        return kExitUsage;
    }
    const QString path = transformInputPath(QStringLiteral("reorder"), files.front(), options);
    if (path.isEmpty())
        return kExitUsage;
    return printTransformResult(transforms::reorderKeys(path, order), options);
}

const bool registered =
    registerFileTransform("word", "print FILE with word: true added to every match",
                          [](const QString& path) {
                              return transforms::addOptionToAllMatches(
                                  path, transforms::MatchOption::Word);
                          }) &&
    registerFileTransform("case", "print FILE with propagate_case: true added to every match",
                          [](const QString& path) {
                              return transforms::addOptionToAllMatches(
                                  path, transforms::MatchOption::PropagateCase);
                          }) &&
    registerFileTransform("indent", "print FILE re-indented, items two columns in",
                          [](const QString& path) {
                              return transforms::reindentFile(path,
                                                              transforms::IndentMode::Standard);
                          }) &&
    registerFileTransform("flatten", "print FILE re-indented, items in column 1",
                          [](const QString& path) {
                              return transforms::reindentFile(path,
                                                              transforms::IndentMode::Flatten);
                          }) &&
    registerCommand({QStringLiteral("reorder"), QStringLiteral("reorder FILE [--order LIST]"),
                     QStringLiteral("print the matches section of FILE with every match's keys "
                                    "in LIST order (comma-separated, the seven entries)"),
                     runReorder,
                     QStringLiteral("matchwright-cli reorder base.yml --order replace,label,"
                                    "search_terms,word/left_word/right_word,propagate_case,"
                                    "uppercase_style,force_mode")});

} // namespace

} // namespace mw::cli
