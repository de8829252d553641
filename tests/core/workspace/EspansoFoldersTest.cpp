/*
 * Tests how the start folders are chosen and checked. resolveStartActiveFolder falls back from a
 * stored folder to the install default and then to the program folder. resolveStartPackagesFolder
 * picks a packages folder and keeps the PkgFolder key of an IniFile in step with its choice.
 * runEspansoPath and packagesLineOf ask an installed program for its paths and pick out the
 * packages line. Each test works inside a TempDir, with the config folder placed there.
 */
#include "core/workspace/EspansoFolders.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"
#include "support/Printers.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace mw;
using namespace Qt::Literals::StringLiterals;
using mw::test::TempDir;

namespace {

// The installed flag only decides whether the program path is empty; that path is never run by
// these tests.
workspace::EspansoLocations locationsIn(const TempDir& dir, bool installed = false) {
    return {dir.filePath(u"config"_s), installed ? u"/usr/bin/espanso"_s : QString()};
}

} // namespace

TEST(StartActiveFolder, FollowsTheStoredThenTheInstallFolderThenTheProgramFolder) {
    TempDir dir;
    const auto where = locationsIn(dir);
    const QString install = where.installDefaultFolder();
    const QString program = dir.mkdir(u"bin"_s);
    const QString stored = dir.mkdir(u"mine"_s);

    // Stored folder present.
    EXPECT_EQ(workspace::resolveStartActiveFolder(stored, install, program), stored);
    // Neither exists and ~/.config/espanso is missing: only one level is created, so that fails.
    EXPECT_EQ(workspace::resolveStartActiveFolder(dir.filePath(u"gone"_s), install, program),
              program);
    // The failed attempt leaves no install folder behind.
    EXPECT_FALSE(QFileInfo::exists(install));
    // The parent exists: the install folder is created.
    dir.mkdir(u"config/espanso"_s);
    EXPECT_EQ(workspace::resolveStartActiveFolder(dir.filePath(u"gone"_s), install, program),
              install);
    EXPECT_TRUE(QFileInfo(install).isDir());
    // Stored folder deleted while the install folder exists.
    QDir(stored).removeRecursively();
    EXPECT_EQ(workspace::resolveStartActiveFolder(stored, install, program), install);
}

// The counter shows that the query runs only when a program is installed and no install packages
// folder exists.
TEST(StartPackagesFolder, StoredInstallEspansoOrNone) {
    TempDir dir;
    int asked = 0;
    const workspace::EspansoPathQuery answer = [&asked]() -> std::optional<QString> {
        ++asked;
        return u"Config: /x/espanso\nPackages: /x/espanso/match/packages\r\nRuntime: /r\n"_s;
    };
    settings::IniFile ini;

    // Not installed, nothing stored: no packages folder, the key removed.
    ini.writeText(settings::Keys::PkgFolder, dir.filePath(u"nowhere"_s));
    EXPECT_EQ(workspace::resolveStartPackagesFolder(ini, locationsIn(dir), answer), QString());
    EXPECT_FALSE(ini.hasKey(settings::Keys::PkgFolder.key));
    EXPECT_EQ(asked, 0);

    // Installed Espanso answers with its "Packages:" line, written even when not a folder here.
    EXPECT_EQ(workspace::resolveStartPackagesFolder(ini, locationsIn(dir, true), answer),
              u"/x/espanso/match/packages"_s);
    EXPECT_EQ(ini.readText(settings::Keys::PkgFolder), u"/x/espanso/match/packages"_s);
    EXPECT_EQ(asked, 1);

    // A failed or silent run: an empty value is written.
    EXPECT_EQ(workspace::resolveStartPackagesFolder(ini, locationsIn(dir, true),
                                                    [] { return std::optional<QString>(); }),
              QString());
    EXPECT_TRUE(ini.hasKey(settings::Keys::PkgFolder.key));

    // The install packages folder wins over asking, and is stored.
    const QString install = dir.mkdir(u"config/espanso/match/packages"_s);
    EXPECT_EQ(workspace::resolveStartPackagesFolder(ini, locationsIn(dir, true), answer), install);
    EXPECT_EQ(ini.readText(settings::Keys::PkgFolder), install);
    EXPECT_EQ(asked, 1);

    // A stored folder that exists is kept as it is.
    const QString own = dir.mkdir(u"own/packages"_s);
    ini.writeText(settings::Keys::PkgFolder, own);
    EXPECT_EQ(workspace::resolveStartPackagesFolder(ini, locationsIn(dir, true), answer), own);
}

TEST(EspansoPath, PackagesLineAndAHungOrMissingProgram) {
    // The first line that begins with the exact prefix wins, with lines split at either kind of
    // break; an indented line does not count.
    EXPECT_EQ(workspace::packagesLineOf(u"Packages: C:\\p\r\nPackages: second"_s), u"C:\\p"_s);
    EXPECT_EQ(workspace::packagesLineOf(u"Config: /c\n  Packages: /p\n"_s), QString());
    EXPECT_EQ(workspace::packagesLineOf(QString()), QString());
    EXPECT_FALSE(workspace::runEspansoPath(u"/nonexistent/espanso"_s, 2000).has_value());
    // A program that never ends is cut off by the limit.
    TempDir dir;
    const QString script = dir.write(u"espanso"_s, "#!/bin/sh\nexec sleep 30\n");
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    // A limit of 300 ends a script that would sleep for 30 seconds, and the call gives no output.
    EXPECT_FALSE(workspace::runEspansoPath(script, 300).has_value());
    const QString talker =
        dir.write(u"talker"_s, "#!/bin/sh\necho \"Config: /c\"\necho \"Packages: /p/q\"\n");
    QFile::setPermissions(talker, QFile::permissions(talker) | QFileDevice::ExeOwner);
    const auto said = workspace::runEspansoPath(talker, 5000);
    ASSERT_TRUE(said.has_value());
    EXPECT_EQ(workspace::packagesLineOf(*said), u"/p/q"_s);
}

// IsFolderWritable probes with a chk.tmp file and removes it again. When a chk.tmp is already
// there, the folder counts as not writable and the file is left in place. A missing folder is not
// writable either.
TEST(FolderWritable, NewFolderReadOnlyFolderAndLeftoverProbe) {
    TempDir dir;
    const QString open = dir.mkdir(u"open"_s);
    EXPECT_TRUE(workspace::IsFolderWritable(open));
    EXPECT_FALSE(QFileInfo::exists(open + u"/chk.tmp"_s));

    const QString taken = dir.mkdir(u"taken"_s);
    dir.write(u"taken/chk.tmp"_s, "");
    EXPECT_FALSE(workspace::IsFolderWritable(taken));
    EXPECT_TRUE(QFileInfo::exists(taken + u"/chk.tmp"_s));

    EXPECT_FALSE(workspace::IsFolderWritable(dir.filePath(u"missing"_s)));

    const QString locked = dir.mkdir(u"locked"_s);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // A folder without write permission must fail the probe, unless this process can still write
    // into it.
    if (QFile probe(locked + u"/x"_s); probe.open(QIODevice::WriteOnly)) {
        probe.remove(); // running as root: permissions do not bind
    } else {
        EXPECT_FALSE(workspace::IsFolderWritable(locked));
    }
    // Write permission is restored so the temporary folder can be removed.
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Only the last path component counts; a trailing slash is ignored and letter case does not
// matter.
TEST(PackagesFolderName, LastEightCharactersIgnoringCase) {
    for (const auto& [path, ok] :
         std::initializer_list<std::pair<QString, bool>>{{u"/a/packages"_s, true},
                                                         {u"/a/Packages/"_s, true},
                                                         {u"/a/PACKAGES"_s, true},
                                                         {u"/a/pkg"_s, false},
                                                         {u"/a/packages/x"_s, false}})
        EXPECT_EQ(workspace::isPackagesFolderName(path), ok) << path.toStdString();
}
