/*
 * Checks how the portable folders are worked out and how all folder paths are printed.
 * portablePaths derives the portable default and config folders either from a packages path in
 * portable mode or from the folder of a running process. allPathsText and
 * allPathsWithSubfoldersText render a FolderPathList as CRLF text. The second also lists one level
 * of subfolders and fails with a message when a folder cannot be listed.
 */
#include "core/workspace/FolderPaths.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace mw;
using namespace Qt::Literals::StringLiterals;
using mw::test::TempDir;

namespace {

// Fills the five fields in order: active folder, installed default folder, installed config
// folder, no portable folders, and a packages folder inside the installed default folder. None of
// them exists until a test creates it.
workspace::FolderPathList pathsIn(const TempDir& dir) {
    return {dir.filePath(u"active"_s), dir.filePath(u"config/espanso/match"_s),
            dir.filePath(u"config/espanso/config"_s), std::nullopt,
            dir.filePath(u"config/espanso/match/packages"_s)};
}

} // namespace

TEST(FolderPaths, PortableFoldersFromPortableModeOrTheRunningEspanso) {
    TempDir dir;
    // Portable mode: the folders around the packages folder.
    const auto fromPackages =
        workspace::portablePaths(true, u"/tools/.espanso/match/packages"_s, std::nullopt);
    // In portable mode the packages path is enough. Its parent is the default folder and config
    // sits beside that, so /tools/.espanso/match/packages gives /tools/.espanso/match and
    // /tools/.espanso/config, and a trailing slash gives the same.
    ASSERT_TRUE(fromPackages);
    EXPECT_EQ(fromPackages->defaultFolder, u"/tools/.espanso/match"_s);
    EXPECT_EQ(fromPackages->configFolder, u"/tools/.espanso/config"_s);
    EXPECT_EQ(workspace::portablePaths(true, u"/tools/.espanso/match/packages/"_s, std::nullopt)
                  ->configFolder,
              u"/tools/.espanso/config"_s);

    // A running Espanso counts only when its folder holds ".espanso/match".
    const workspace::PortableFolders running{dir.mkdir(u"espanso-portable"_s)};
    EXPECT_FALSE(workspace::portablePaths(false, QString(), running));
    dir.mkdir(u"espanso-portable/.espanso/match"_s);
    const auto fromProcess = workspace::portablePaths(false, QString(), running);
    ASSERT_TRUE(fromProcess);
    EXPECT_EQ(fromProcess->defaultFolder, dir.filePath(u"espanso-portable/.espanso/match"_s));
    EXPECT_EQ(fromProcess->configFolder, dir.filePath(u"espanso-portable/.espanso/config"_s));

    // Without portable mode, a missing or empty running-process folder yields nothing.
    EXPECT_FALSE(workspace::portablePaths(false, QString(), std::nullopt));
    EXPECT_FALSE(workspace::portablePaths(false, QString(), workspace::PortableFolders{}));
}

TEST(FolderPaths, AllPathsTextWithAndWithoutSubfolders) {
    TempDir dir;
    workspace::FolderPathList paths = pathsIn(dir);
    const QString base = dir.path();
    // Sections are separated by an empty line with CRLF line ends, the unset portable pair reads
    // Not assigned, and the last line has no line end.
    EXPECT_EQ(workspace::allPathsText(paths),
              u"* Matchwright active folder:\r\n"_s + base + u"/active\r\n\r\n"_s +
                  u"* Installed Espanso default folder:\r\n"_s + base +
                  u"/config/espanso/match\r\n\r\n"_s + u"* Installed Espanso config folder:\r\n"_s +
                  base + u"/config/espanso/config\r\n\r\n"_s +
                  u"* Portable Espanso default folder:\r\nNot assigned\r\n\r\n"_s +
                  u"* Portable Espanso config folder:\r\nNot assigned\r\n\r\n"_s +
                  u"* Espanso packages folder:\r\n"_s + base + u"/config/espanso/match/packages"_s);

    // Missing folders cannot be listed; the message names the folder.
    auto failed = workspace::allPathsWithSubfoldersText(paths);
    // The first failure names the missing installed default folder; once that has subfolders, the
    // next failure concerns the missing packages folder.
    ASSERT_FALSE(failed);
    EXPECT_TRUE(failed.error().contains(base + u"/config/espanso/match"_s));
    dir.mkdir(u"config/espanso/match/work"_s);
    dir.mkdir(u"config/espanso/match/home"_s);
    failed = workspace::allPathsWithSubfoldersText(paths);
    ASSERT_FALSE(failed);
    EXPECT_TRUE(failed.error().contains(u"packages"_s));
    dir.mkdir(u"config/espanso/match/packages/dates"_s);
    dir.write(u"config/espanso/match/base.yml"_s, "matches:\n"); // files are not listed

    // Portable folders are printed as given: these paths do not exist, yet the call below
    // succeeds.
    paths.portable = workspace::PortablePaths{u"/p/.espanso/match"_s, u"/p/.espanso/config"_s};
    const auto text = workspace::allPathsWithSubfoldersText(paths);
    ASSERT_TRUE(text) << text.error().toStdString();
    const QString match = base + u"/config/espanso/match"_s;
    // Subfolders follow their folder in name order, one level deep: packages is listed under the
    // default folder, but packages/dates only in the packages section, and the file base.yml
    // nowhere.
    EXPECT_EQ(*text, u"* Matchwright active folder:\r\n"_s + base + u"/active\r\n\r\n"_s +
                         u"* Installed Espanso default folder and subfolders:\r\n"_s + match +
                         u"\r\n"_s + match + u"/home\r\n"_s + match + u"/packages\r\n"_s + match +
                         u"/work\r\n\r\n"_s + u"* Installed Espanso config folder:\r\n"_s + base +
                         u"/config/espanso/config\r\n\r\n"_s +
                         u"* Portable Espanso default folder:\r\n/p/.espanso/match\r\n\r\n"_s +
                         u"* Portable Espanso config folder:\r\n/p/.espanso/config\r\n\r\n"_s +
                         u"* Espanso packages folder and subfolders:\r\n"_s + match +
                         u"/packages\r\n"_s + match + u"/packages/dates"_s);

    // An empty packages path fails with a message saying it is not assigned.
    paths.packagesFolder.clear();
    failed = workspace::allPathsWithSubfoldersText(paths);
    ASSERT_FALSE(failed);
    EXPECT_TRUE(failed.error().contains(u"not assigned"_s));
}
