/*
 * Registers "find", which lists the match files in a folder, or in its whole tree with
 * --recursive, that hold TEXT. The matches are printed one path per line with native separators.
 * The exit code is 0 when some file matches and 1 when none does.
 */
#include "cli/AnalysisCliSupport.h"
#include "cli/CommandRegistry.h"

#include "core/workspace/FindInFiles.h"

#include <QDir>
#include <QFileInfo>

namespace mw::cli {

namespace {

using namespace Qt::Literals::StringLiterals;

int runFind(const QStringList& args, const CliOptions& options) {
    workspace::FileFindOptions find;
    bool recursive = false;
    QStringList operands;
    for (const QString& arg : args) {
        // Options may come anywhere. Only arguments starting with "--" are checked as options, so
        // "-x" becomes an operand, while "-r" is the short form of --recursive.
        if (arg == u"--case"_s)
            find.caseSensitive = true;
        else if (arg == u"--word"_s)
            find.wholeWord = true;
        else if (arg == u"--recursive"_s || arg == u"-r"_s)
            recursive = true;
        else if (arg.startsWith(u"--"_s))
            return printErr(u"find: unknown option %1\n"_s.arg(arg), options), kExitUsage;
        else
            operands.append(arg);
    }
    // The operands must be exactly TEXT and FOLDER, and an empty TEXT, as in find '' dir, is
    // refused.
    if (operands.size() != 2 || operands[0].isEmpty()) {
        printErr(u"usage: matchwright-cli find TEXT FOLDER [--case] [--word] [--recursive]\n"_s,
                 options);
        return kExitUsage;
    }
    const auto checked = folderArgument(u"find"_s, operands[1], options);
    if (!checked)
        return kExitUsage;
    // cleanPath drops "." segments and trailing slashes, so "match/./sub/" becomes "match/sub".
    const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(*checked));
    const QStringList found = recursive ? workspace::findInTree(folder, operands[0], find)
                                        : workspace::findInFolder(folder, operands[0], find);
    QString text;
    const QDir root(folder);
    // filePath leaves an absolute name as it is and joins a relative one to the folder.
    for (const QString& name : found)
        text += QDir::toNativeSeparators(root.filePath(name)) + u"\r\n"_s;
    printOut(text, options);
    // An empty result still prints an empty text before returning exit 1.
    return found.isEmpty() ? kExitFindings : kExitOk;
}

const bool registered =
    registerCommand({u"find"_s, u"find TEXT FOLDER [--case] [--word] [--recursive]"_s,
                     u"list the match files holding TEXT as Windows-1252, UTF-16 LE or UTF-8 "
                     u"(exit 0: some, 1: none, 2: usage error)"_s,
                     runFind, u"matchwright-cli find Straße ~/.config/espanso/match --word"_s});

} // namespace

} // namespace mw::cli
