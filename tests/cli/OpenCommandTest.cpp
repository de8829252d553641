/*
 * Runs the open command with XDG_RUNTIME_DIR pointed at an empty scratch folder, so no running
 * window can be reached there. With valid arguments the command exits 1 with a message on standard
 * error and nothing on standard output. Malformed arguments, a missing file or a folder give exit
 * 2.
 */
#include "CliRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using mw::test::runCli;
using mw::test::TempDir;

namespace {

// An environment whose runtime folder is an empty scratch folder: no window listens there.
QProcessEnvironment withRuntimeFolder(const QString& folder) {
    // Starts from the full environment so the child keeps everything else it needs, and changes
    // only the runtime folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_RUNTIME_DIR"_s, folder);
    return environment;
}

} // namespace

TEST(OpenCommand, NoRunningWindowIsExitOne) {
    TempDir runtime;
    TempDir files;
    const QString file = files.write(u"base.yml"_s, "matches: []\n");
    for (const QStringList& args :
         {QStringList{u"open"_s, file}, QStringList{u"open"_s, file, u"--search"_s, u"x"_s}}) {
        const auto result = runCli(args, {}, withRuntimeFolder(runtime.path()));
        EXPECT_EQ(result.exitCode, 1) << args.join(u' ').toStdString();
        EXPECT_TRUE(result.err.contains("No running Matchwright window"))
            << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty());
    }
}

TEST(OpenCommand, UsageErrorsAreExitTwo) {
    TempDir runtime;
    TempDir files;
    const QString file = files.write(u"base.yml"_s, "matches: []\n");
    // The cases are no file, two files, --search without its value, an unknown option, a file that
    // does not exist, and a folder given in place of a file.
    const QStringList cases[] = {
        {u"open"_s},
        {u"open"_s, file, file},
        {u"open"_s, file, u"--search"_s},
        {u"open"_s, file, u"--frobnicate"_s},
        {u"open"_s, files.filePath(u"missing.yml"_s)},
        {u"open"_s, files.path()},
    };
    for (const QStringList& args : cases) {
        // This is the same environment as in the exit 1 test, so only the arguments differ between
        // the two.
        const auto result = runCli(args, {}, withRuntimeFolder(runtime.path()));
        EXPECT_EQ(result.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_FALSE(result.err.isEmpty()) << args.join(u' ').toStdString();
    }
}
