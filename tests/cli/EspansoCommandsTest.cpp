/*
 * Checks the backup, package-list and imports commands, partly against the hub corpus. Python
 * scripts serve as a second opinion that reads the files without the program. runPython runs an
 * inline script through python3; kCompareArchive checks a backup zip against the .yml files on
 * disk, and kCountPackageEntries counts package entries, with the tests parsing the words each
 * prints. Backups are expected to follow a name pattern and to leave nothing behind on failure.
 * package-list must agree with the independent count, and imports must list links sorted without
 * duplicates.
 */
#include "CliRun.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using mw::test::runCli;
using mw::test::TempDir;

namespace {

// Root of the package hub corpus used by the backup and package-list tests.
const QString kHub = QStringLiteral(MATCHWRIGHT_CORPUS "/espanso-hub");

struct PythonResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The script follows -c, so the extra arguments land in sys.argv from index 1; the run is given up
// to two minutes.
PythonResult runPython(const QString& script, const QStringList& args) {
    const QString python = QStandardPaths::findExecutable(u"python3"_s);
    EXPECT_FALSE(python.isEmpty()) << "python3 is needed (scripts/bootstrap installs it)";
    QProcess process;
    process.start(python, QStringList{u"-c"_s, script} + args);
    process.waitForFinished(120000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QStringList filesIn(const QString& folder) {
    // Hidden files are included so that any leftover temporary file in the output folder is
    // counted.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Compares an archive with the *.yml files under a folder, read independently of the program:
// the same names, byte for byte the same contents. Prints "equal N" or what differs.
const QString kCompareArchive =
    u"import os, sys, zipfile\n"
    u"archive, root, recursive = sys.argv[1], sys.argv[2], sys.argv[3] "
    u"== '1'\n"
    u"expected = {}\n"
    u"for folder, subfolders, names in os.walk(root):\n"
    u"    for name in names:\n"
    u"        path = os.path.join(folder, name)\n"
    u"        if name.lower().endswith('.yml') and os.path.isfile(path):\n"
    u"            expected[os.path.relpath(path, root)] = "
    u"open(path, 'rb').read()\n"
    u"    if not recursive: break\n"
    u"z = zipfile.ZipFile(archive)\n"
    u"assert z.testzip() is None\n"
    u"got = {n: z.read(n) for n in z.namelist()}\n"
    u"if got == expected: print('equal', len(got))\n"
    u"else: print('differ', sorted(set(got) ^ set(expected))[:5], "
    u"[n for n in got if n in expected and got[n] != expected[n]][:5])\n"_s;

// Counts the entries of the package match list from the YAML alone: per package.yml, per match,
// one for a `trigger` and one for a `regex` with text and one for a non-empty `triggers` list,
// keys capitalised where the file writes them so. Prints "matches M packages P failed F".
const QString kCountPackageEntries =
    u"import os, sys, yaml\n"
    u"loader = getattr(yaml, 'CBaseLoader', yaml.BaseLoader)\n"
    u"matches = packages = failed = 0\n"
    u"def text(v): return v if isinstance(v, str) else ''\n"
    u"for folder, subfolders, names in os.walk(sys.argv[1], followlinks=True):\n"
    u"    if 'package.yml' not in names: continue\n"
    u"    packages += 1\n"
    u"    try:\n"
    u"        with open(os.path.join(folder, 'package.yml'), 'rb') as f:\n"
    u"            doc = next(yaml.load_all(f, Loader=loader))\n"
    u"    except Exception:\n"
    u"        failed += 1\n"
    u"        continue\n"
    u"    if not isinstance(doc, dict): continue\n"
    u"    items = doc['Matches'] if 'Matches' in doc else doc.get('matches')\n"
    u"    if not isinstance(items, list): continue\n"
    u"    for m in items:\n"
    u"        if not isinstance(m, dict): continue\n"
    u"        key = lambda c, l: c if c in m else l\n"
    u"        matches += bool(text(m.get(key('Trigger', 'trigger'))))\n"
    u"        matches += bool(text(m.get(key('Regex', 'regex'))))\n"
    u"        t = m.get(key('Triggers', 'triggers'))\n"
    u"        matches += isinstance(t, list) and len(t) > 0\n"
    u"print('matches', matches, 'packages', packages, 'failed', failed)\n"_s;

} // namespace

TEST(CliBackup, TheHubCorpusArchiveHoldsTheFilesOnDisk) {
    TempDir out;
    // Both runs write into the same output folder, so the second archive needs a distinct name.
    for (const bool recursive : {true, false}) {
        QStringList args = {u"backup"_s, kHub, u"--out"_s, out.path()};
        if (recursive)
            args.append(u"--recursive"_s);
        const auto result = runCli(args);
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        const QString archive = QString::fromUtf8(result.out).trimmed();
        EXPECT_TRUE(QFileInfo(archive).isFile());
        // The expected name is six digits, an underscore, four digits and an optional -N suffix.
        EXPECT_TRUE(QFileInfo(archive).fileName().contains(
            QRegularExpression(u"^espanso_backup_\\d{6}_\\d{4}(-\\d+)?\\.zip$"_s)));
        const PythonResult compared =
            runPython(kCompareArchive, {archive, kHub, recursive ? u"1"_s : u"0"_s});
        ASSERT_EQ(compared.exitCode, 0) << compared.err.toStdString();
        // Recursively the archive holds all 567 .yml files under the hub. Without recursion the
        // hub's top level has none, so the archive is empty yet still created.
        if (recursive)
            EXPECT_EQ(compared.out, "equal 567\n");
        else
            EXPECT_EQ(compared.out, "equal 0\n");
    }
    // Exactly two archives are expected, one per run, and nothing else.
    EXPECT_EQ(filesIn(out.path()).size(), 2);
}

TEST(CliBackup, FailuresExitNonZeroAndLeaveNothing) {
    TempDir dir;
    // Bytes that do not compress, so the archive outgrows the limit.
    QByteArray noise(200000, '\0');
    // A fixed seed keeps the noise identical on every run.
    QRandomGenerator random(15);
    for (char& byte : noise)
        byte = static_cast<char>(random.generate());
    dir.write(u"match/big.yml"_s, noise);
    const QString out = dir.mkdir(u"out"_s);
    // A file size limit below the archive's size: the write fails, the program goes on to clean up.
    QProcess limited;
    // With sh -c, the words after the script become $0, $1 and $2, so the tool path and both
    // folders pass through without quoting inside the script.
    limited.start(u"/bin/sh"_s, {u"-c"_s, u"ulimit -f 8; exec \"$0\" backup \"$1\" --out \"$2\""_s,
                                 QStringLiteral(MATCHWRIGHT_CLI), dir.filePath(u"match"_s), out});
    limited.waitForFinished(60000);
    EXPECT_EQ(limited.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(limited.exitCode(), 1);
    EXPECT_TRUE(limited.readAllStandardError().startsWith("backup: "));
    EXPECT_TRUE(limited.readAllStandardOutput().isEmpty());
    // After the failed write, no partial archive may remain in the output folder.
    EXPECT_TRUE(filesIn(out).isEmpty()) << filesIn(out).join(u' ').toStdString();

    // A missing --out and a missing source folder are usage errors with exit 2.
    const auto usage = runCli({u"backup"_s, dir.filePath(u"match"_s)});
    EXPECT_EQ(usage.exitCode, 2);
    const auto noFolder = runCli({u"backup"_s, dir.filePath(u"none"_s), u"--out"_s, out});
    EXPECT_EQ(noFolder.exitCode, 2);
}

TEST(CliPackageList, HubPackagesCountAsAnIndependentCountSays) {
    // The hub's smaller packages, linked into a packages folder of their own, so the independent
    // count stays quick.
    TempDir dir;
    const QString root = dir.mkdir(u"packages"_s);
    int linked = 0;
    QDirIterator it(kHub + u"/packages"_s, {u"package.yml"_s}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        // Packages of 64 KiB or more are skipped. Each link is named from the parent folder and
        // the package.yml folder, joined with a hyphen.
        if (file.size() >= 64 * 1024)
            continue;
        const QString name = file.dir().dirName();
        const QString package = QFileInfo(file.absolutePath()).dir().dirName();
        ASSERT_TRUE(QFile::link(file.absolutePath(), root + u'/' + package + u'-' + name));
        ++linked;
    }
    // More than a hundred links must be made, so an absent corpus fails here instead of passing
    // with empty counts.
    ASSERT_GT(linked, 100);
    const PythonResult counted = runPython(kCountPackageEntries, {root});
    ASSERT_EQ(counted.exitCode, 0) << counted.err.toStdString();
    // The script prints six words, "matches M packages P failed F", so indices 1, 3 and 5 hold the
    // three numbers.
    const QList<QByteArray> words = counted.out.trimmed().split(' ');
    ASSERT_EQ(words.size(), 6);
    const auto result = runCli({u"package-list"_s, root});
    EXPECT_TRUE(result.out.startsWith("Match list for packages\n---\nPackage folder: \n"));
    EXPECT_TRUE(result.out.endsWith("---\nMatch count: " + words[1] +
                                    "; package count: " + words[3] + "\n---\n"))
        << result.out.right(80).toStdString();
    // Exit 1 is expected exactly when some package.yml failed to load.
    EXPECT_EQ(result.exitCode, words[5].toInt() > 0 ? 1 : 0) << result.err.toStdString();

    // The whole hub, against the same count made once with this script (PyYAML 6.0 over the
    // corpus): 294532 entries in 230 packages, 3 of which fail to load.
    const auto hub = runCli({u"package-list"_s, kHub + u"/packages"_s});
    EXPECT_TRUE(hub.out.endsWith("---\nMatch count: 294532; package count: 230\n---\n"));
    EXPECT_EQ(hub.exitCode, 1);
    EXPECT_TRUE(hub.err.endsWith("YAML parser errors encountered in 3 package files\n"));
}

TEST(CliPackageList, TextsAndMessages) {
    TempDir dir;
    // Package a uses capitalised keys, while package b is broken YAML.
    dir.write(u"packages/a/package.yml"_s, "Matches:\n  - Trigger: ':a'\n    Replace: A\n");
    dir.write(u"packages/b/package.yml"_s, "matches: [\n");
    const QString root = dir.filePath(u"packages"_s);
    const auto listed = runCli({u"package-list"_s, root});
    EXPECT_EQ(listed.exitCode, 1);
    // The broken package still counts toward the package count of 2, while only a's match is
    // listed and its error goes to stderr.
    EXPECT_EQ(listed.out, "Match list for packages\n---\nPackage folder: \n" + root.toUtf8() +
                              "/a\n---\nTrigger  = :a\n Replace = A\n---\n"
                              "Match count: 1; package count: 2\n---\n");
    EXPECT_TRUE(listed.err.startsWith("YAML parser error on loading file:\n"));
    EXPECT_TRUE(listed.err.endsWith("YAML parser error encountered in package file\n"));

    const auto none = runCli({u"package-list"_s, dir.mkdir(u"empty"_s)});
    EXPECT_EQ(none.exitCode, 0);
    // An empty folder is not an error: exit 0 and a fixed three-line message.
    EXPECT_EQ(none.out, "No matches found\nUsing the currently selected options\n"
                        "no matches found in package folders\n");
    EXPECT_EQ(runCli({u"package-list"_s}).exitCode, 2);
}

TEST(CliImports, SortedLinksOrTheNoLinksText) {
    TempDir dir;
    dir.write(u"m/a.yml"_s, "imports: ['/x/b.yml', '/x/A.yml']\n");
    dir.write(u"m/b.yml"_s, "imports: ['/x/b.yml', '/x/c.yml']\n");
    const auto links = runCli({u"imports"_s, dir.filePath(u"m"_s)});
    EXPECT_EQ(links.exitCode, 0);
    // Links from both files are merged, the repeated /x/b.yml appears once, and the result is
    // sorted.
    EXPECT_EQ(links.out, "/x/A.yml\n/x/b.yml\n/x/c.yml\n");

    dir.write(u"n/a.yml"_s, "matches: []\n");
    dir.write(u"n/bad.yml"_s, "imports: [\n");
    const auto none = runCli({u"imports"_s, dir.filePath(u"n"_s)});
    // A broken file makes the run exit 1 even though the other file is read, and with no links the
    // fixed text is printed.
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out, "No links found\n");
    EXPECT_TRUE(none.err.startsWith("YAML parser error on checking for imports in file:\n"));
    EXPECT_TRUE(none.err.endsWith("YAML parser error encountered in imported file\n"));
    EXPECT_EQ(runCli({u"imports"_s, dir.filePath(u"missing"_s)}).exitCode, 2);
}
