/*
 * Runs the lint command in a child process through runCli on YAML files written to a scratch
 * folder, and checks its exit code, standard output and standard error. Exit code 0 means no
 * finding at or above the severity threshold, 1 means at least one, and 2 means a usage error
 * reported on standard error. The tests also pin the text, JSON and GitHub annotation formats, and
 * show that linting the folder leaves out _off.yml.
 */
#include "CliRun.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using mw::test::runCli;
using mw::test::TempDir;

namespace {
// Puts the subcommand in front, so each call lists only its files and options.
QStringList lintArgs(const QStringList& rest) {
    return QStringList{QStringLiteral("lint")} + rest;
}
} // namespace

TEST(CliLint, ExitCodesFollowTheSeverityThreshold) {
    TempDir dir;
    const QString clean =
        dir.write(QStringLiteral("clean.yml"), "matches:\n  - trigger: :a\n    replace: x\n");
    // Only an info finding: clean at the default threshold, a finding at info.
    const QString info = dir.write(QStringLiteral("info.yml"),
                                   "name: old\nmatches:\n  - trigger: :b\n    replace: y\n");
    const QString broken =
        dir.write(QStringLiteral("broken.yml"), "matches:\n  - trigger: :c\n    replace:\n");

    EXPECT_EQ(runCli(lintArgs({clean})).exitCode, 0);
    // Passing clean and info together shows that a hidden finding leaves standard output empty,
    // not only the exit code at 0.
    const auto atDefault = runCli(lintArgs({clean, info}));
    EXPECT_EQ(atDefault.exitCode, 0);
    EXPECT_EQ(atDefault.out, QByteArray());
    EXPECT_EQ(
        runCli(lintArgs({info, QStringLiteral("--severity"), QStringLiteral("info")})).exitCode, 1);
    // The threshold is given here as --severity=error and above as a separate value; both forms
    // are accepted.
    const auto errors = runCli(lintArgs({QStringLiteral("--severity=error"), broken, clean}));
    EXPECT_EQ(errors.exitCode, 1);
    EXPECT_EQ(errors.out, broken.toUtf8() +
                              ":2:5: error: `replace` has no value, which Espanso reads as "
                              "missing: it drops the match; write \"\" for an empty "
                              "replacement [no-content]\n");
}

TEST(CliLint, FormatsJsonAndGitHubAnnotations) {
    TempDir dir;
    const QString file = dir.write(QStringLiteral("m/base.yml"),
                                   "matches:\n  - trigger: :a\n    replace: x\n    wrod: true\n");
    dir.write(QStringLiteral("m/_off.yml"), "matches:\n  - trigger: :a\n    replace: y\n");

    const auto json = runCli(lintArgs(
        {QStringLiteral("--format"), QStringLiteral("json"), dir.filePath(QStringLiteral("m"))}));
    // A single warning is enough for exit 1 at the default threshold, while the info finding in
    // the test above was not.
    EXPECT_EQ(json.exitCode, 1);
    const QJsonArray array = QJsonDocument::fromJson(json.out).array();
    ASSERT_EQ(array.size(), 1); // _off.yml is not loaded, so :a is no duplicate
    const QJsonObject finding = array[0].toObject();
    EXPECT_EQ(finding[QStringLiteral("file")].toString(), file);
    EXPECT_EQ(finding[QStringLiteral("line")].toInt(), 4);
    EXPECT_EQ(finding[QStringLiteral("column")].toInt(), 5);
    EXPECT_EQ(finding[QStringLiteral("rule")].toString(), QStringLiteral("unknown-key"));
    EXPECT_EQ(finding[QStringLiteral("severity")].toString(), QStringLiteral("warning"));
    EXPECT_TRUE(finding[QStringLiteral("message")].toString().contains(QStringLiteral("`word`")));

    // The GitHub format prints a workflow annotation carrying file, line, col and the rule as its
    // title.
    const auto github = runCli(lintArgs({QStringLiteral("--format=github"), file}));
    EXPECT_EQ(github.exitCode, 1);
    EXPECT_TRUE(github.out.startsWith("::warning file=" + file.toUtf8() +
                                      ",line=4,col=5,title=unknown-key::unknown match key"));

    // Linted on its own, _off.yml has no findings, so the JSON output is an empty array and the
    // exit code is 0.
    const auto none = runCli(
        lintArgs({QStringLiteral("--format=json"), dir.filePath(QStringLiteral("m/_off.yml"))}));
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_TRUE(QJsonDocument::fromJson(none.out).array().isEmpty());
}

TEST(CliLint, UsageErrorsExitTwo) {
    TempDir dir;
    const QString file = dir.write(QStringLiteral("a.yml"), "matches: []\n");
    // The cases, in order, are no files, an unknown format, an unknown severity, the --fix option,
    // and a file that does not exist.
    for (const QStringList& args :
         {QStringList{}, QStringList{QStringLiteral("--format"), QStringLiteral("xml"), file},
          QStringList{QStringLiteral("--severity=fatal"), file},
          QStringList{QStringLiteral("--fix"), file},
          QStringList{dir.filePath(QStringLiteral("missing.yml"))}}) {
        const auto result = runCli(lintArgs(args));
        EXPECT_EQ(result.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_FALSE(result.err.isEmpty());
    }
}
