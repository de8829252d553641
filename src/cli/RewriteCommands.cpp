/*
 * Registers the rewrite commands word, case, indent and flatten, plus reorder. The first four
 * share runFileRewrite, which parses --write, --check and the FILEs through RewriteArgs. It then
 * hands printOrRewrite two rewrites: a CommentPolicy::Exclude form for printing and a Keep form
 * for the in-place modes. reorder has its own loop because it also takes --order, and it builds
 * both of its rewrites from the parsed order.
 */
#include "cli/CommandRegistry.h"
#include "cli/RewriteInPlace.h"
#include "cli/TransformOutput.h"
#include "core/transforms/MatchOptions.h"
#include "core/transforms/Reindent.h"
#include "core/transforms/ReorderKeys.h"

namespace mw::cli {

namespace {

// A command over saved files: one FILE in and its rewritten text out, or each FILE rewritten in
// place (--write) or checked (--check).
int runFileRewrite(const QString& name, const FileRewrite& rewrite, const FileRewrite& inPlace,
                   const QStringList& args, const CliOptions& options) {
    RewriteArgs rewriteArgs;
    // The first argument take refuses ends parsing with a usage error, before any file is read.
    for (const QString& arg : args)
        if (!rewriteArgs.take(arg)) {
            printErr(QStringLiteral("%1: unknown option %2\n").arg(name, arg), options);
            return kExitUsage;
        }
    // valid rejects --write together with --check and a wrong FILE count, for example two FILEs
    // with neither mode.
    if (!rewriteArgs.valid()) {
        printErr(QStringLiteral("usage: matchwright-cli %1 [--write|--check] FILE...\n").arg(name),
                 options);
        return kExitUsage;
    }
    return printOrRewrite(name, rewriteArgs, rewrite, options, inPlace);
}

// `inPlace`, when set, is the form --write and --check use.
bool registerFileRewrite(const char* name, const char* summary, FileRewrite rewrite,
                         FileRewrite inPlace = {}) {
    // The lambda below captures command, rewrite and inPlace by value, so the registered command
    // holds its own copies whenever it runs.
    const QString command = QString::fromLatin1(name);
    return registerCommand(
        {command, command + QStringLiteral(" [--write|--check] FILE..."),
         QString::fromLatin1(summary) + inPlaceSummary(),
         [command, rewrite, inPlace](const QStringList& args, const CliOptions& o) {
             return runFileRewrite(command, rewrite, inPlace, args, o);
         },
         QStringLiteral("matchwright-cli %1 base.yml > base-%1.yml").arg(command)});
}

using transforms::CommentPolicy;

// Binds mode and comments into a FileRewrite, so one transform can be registered once per comment
// policy.
FileRewrite reindentAs(transforms::IndentMode mode, CommentPolicy comments) {
    return [mode, comments](const transforms::SourceFile& file) {
        return transforms::reindentFile(file, mode, comments);
    };
}

// Binds option and comments into a FileRewrite that adds the option to every match under that
// comment policy.
FileRewrite withOption(transforms::MatchOption option, CommentPolicy comments) {
    return [option, comments](const transforms::SourceFile& file) {
        return transforms::addOptionToAllMatches(file, option, comments);
    };
}

int runReorder(const QStringList& args, const CliOptions& options) {
    QList<transforms::KeyEntry> order = transforms::defaultKeyOrder();
    RewriteArgs rewriteArgs;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // "--order" as the last argument does not match here. It falls to take, which reports it
        // as an unknown option.
        if (args[i] == QStringLiteral("--order") && i + 1 < args.size()) {
            const auto parsed = transforms::keyOrderFromTexts(args[++i].split(u','));
            // The order must name each entry once. On failure, the message lists the entry texts
            // of the default order so every accepted name is shown.
            if (!parsed) {
                QStringList names;
                for (const transforms::KeyEntry entry : transforms::defaultKeyOrder())
                    names.append(transforms::keyEntryText(entry));
                printErr(QStringLiteral("reorder: --order must name each of %1 once\n")
                             .arg(names.join(u',')),
                         options);
                return kExitUsage;
            }
            // A later --order replaces an earlier one.
            order = *parsed;
        } else if (!rewriteArgs.take(args[i])) {
            printErr(QStringLiteral("reorder: unknown option %1\n").arg(args[i]), options);
            return kExitUsage;
        }
    }
    if (!rewriteArgs.valid()) {
        printErr(QStringLiteral(
                     "usage: matchwright-cli reorder [--write|--check] FILE... [--order LIST]\n"),
                 options);
        return kExitUsage;
    }
    // order is captured by reference, which holds because printOrRewrite runs both lambdas before
    // returning. The printed form uses reorderKeys' default comment policy, while the in-place
    // form passes Keep.
    return printOrRewrite(
        QStringLiteral("reorder"), rewriteArgs,
        [&order](const transforms::SourceFile& file) {
            return transforms::reorderKeys(file, order);
        },
        options,
        [&order](const transforms::SourceFile& file) {
            return transforms::reorderKeys(file, order, CommentPolicy::Keep);
        });
}

// Chained with &&, so registration stops at the first failure and registered is true only if all
// five commands registered.
const bool registered =
    registerFileRewrite("word", "print FILE with word: true added to every match",
                        withOption(transforms::MatchOption::Word, CommentPolicy::Exclude),
                        withOption(transforms::MatchOption::Word, CommentPolicy::Keep)) &&
    registerFileRewrite("case", "print FILE with propagate_case: true added to every match",
                        withOption(transforms::MatchOption::PropagateCase, CommentPolicy::Exclude),
                        withOption(transforms::MatchOption::PropagateCase, CommentPolicy::Keep)) &&
    registerFileRewrite("indent", "print FILE re-indented, items two columns in",
                        reindentAs(transforms::IndentMode::Standard, CommentPolicy::Exclude),
                        reindentAs(transforms::IndentMode::Standard, CommentPolicy::Keep)) &&
    registerFileRewrite("flatten", "print FILE re-indented, items in column 1",
                        reindentAs(transforms::IndentMode::Flatten, CommentPolicy::Exclude),
                        reindentAs(transforms::IndentMode::Flatten, CommentPolicy::Keep)) &&
    registerCommand({QStringLiteral("reorder"),
                     QStringLiteral("reorder [--write|--check] FILE... [--order LIST]"),
                     QStringLiteral("print the matches section of FILE with every match's keys "
                                    "in LIST order (comma-separated, the seven entries)") +
                         inPlaceSummary(),
                     runReorder,
                     QStringLiteral("matchwright-cli reorder base.yml --order replace,label,"
                                    "search_terms,word/left_word/right_word,propagate_case,"
                                    "uppercase_style,force_mode")});

} // namespace

} // namespace mw::cli
