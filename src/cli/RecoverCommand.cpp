/*
 * Implements recover, which either lists every swap copy in the default swap folder or prints the
 * text kept in one copy. printCopy accepts either a swap file path or a document name; for a name
 * it takes the copies from copiesOf and prints the first. runRecover picks between the two forms
 * from the flags present and the number of remaining arguments.
 */
#include "cli/AnalysisCliSupport.h"
#include "cli/CommandRegistry.h"

#include "core/recovery/SwapFolder.h"
#include "core/recovery/SwapListing.h"

#include <QDir>
#include <QFileInfo>

namespace mw::cli {

namespace {

const QString kName = QStringLiteral("recover");

int listCopies(const CliOptions& options) {
    QString text;
    // Each entry ends with a plain LF, not the CR LF other commands use. An empty folder prints
    // empty text and still exits with kExitOk.
    for (const recovery::SwapEntry& entry : recovery::listSwaps(recovery::defaultSwapFolder()))
        text += recovery::swapListLine(entry) + QStringLiteral("\n");
    printOut(text, options);
    return kExitOk;
}

// FILE is a swap file itself, or the document a copy belongs to (a file or an untitled name).
int printCopy(const QString& name, const CliOptions& options) {
    // Only an existing file ending in .swap is read directly. Any other name, including a .swap
    // path that does not exist, is looked up as a document name.
    if (name.endsWith(QStringLiteral(".swap")) && QFileInfo(name).isFile()) {
        const auto record = recovery::readSwapFile(name);
        if (!record) {
            printErr(kName + QStringLiteral(": ") + name + QStringLiteral(": ") + record.error() +
                         QStringLiteral("\n"),
                     options);
            return kExitFindings;
        }
        writeOutRaw(record->text);
        return kExitOk;
    }
    const auto entries = recovery::listSwaps(recovery::defaultSwapFolder());
    const auto copies = recovery::copiesOf(entries, name);
    if (copies.empty()) {
        printErr(kName + QStringLiteral(": no swap copy of ") + name +
                     QStringLiteral(" (see recover --list)\n"),
                 options);
        return kExitFindings;
    }
    // With several copies, the first is printed and the message calls it the newest. The remaining
    // swap paths go to standard error, so standard output holds only the text.
    if (copies.size() > 1) {
        QString note = QStringLiteral("%1: printing the newest of %2 copies of %3; the others:\n")
                           .arg(kName)
                           .arg(copies.size())
                           .arg(name);
        for (std::size_t i = 1; i < copies.size(); ++i)
            note += QStringLiteral("  ") + QDir::toNativeSeparators(copies[i]->swapPath) +
                    QStringLiteral("\n");
        printErr(note, options);
    }
    writeOutRaw(copies.front()->record->text);
    return kExitOk;
}

int runRecover(const QStringList& args, const CliOptions& options) {
    QStringList rest = args;
    // removeAll drops every occurrence, so repeating --list or --print is accepted.
    const bool list = rest.removeAll(QStringLiteral("--list")) > 0;
    const bool print = rest.removeAll(QStringLiteral("--print")) > 0;
    for (const QString& arg : rest)
        if (arg.startsWith(u'-'))
            return usageError(kName, QStringLiteral("unknown option ") + arg, options);
    // Exactly one form must fit: --list with nothing else, or --print with one name. For example,
    // "recover --list base.yml" falls through to the usage error.
    if (list && !print && rest.isEmpty())
        return listCopies(options);
    if (print && !list && rest.size() == 1)
        return printCopy(rest.front(), options);
    return usageError(kName, QStringLiteral("use recover --list or recover FILE --print"), options);
}

const bool registered = registerCommand(
    {kName, QStringLiteral("recover --list | recover FILE --print"),
     QStringLiteral("list the unsaved changes kept in swap copies (file or untitled name, time, "
                    "size, swap file), or print the text kept for FILE"),
     runRecover,
     QStringLiteral("matchwright-cli recover ~/.config/espanso/match/base.yml --print")});

} // namespace

} // namespace mw::cli
