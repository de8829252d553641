/*
 * Checks describeStartFolder. From the active folder and the default match folder it reports
 * whether the active one is usable, how many .yml files it holds, whether to offer a choice of
 * folders, and the message to show.
 */
#include "core/workspace/StartFolderState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using mw::test::TempDir;
using mw::workspace::describeStartFolder;

TEST(StartFolderState, TellsWhatTheActiveFolderIsAndWhenToOfferChoices) {
    TempDir dir;
    const QString espanso = dir.mkdir(u"espanso/match"_s);
    dir.write(u"espanso/match/base.yml"_s, "matches: []\n");
    dir.write(u"espanso/match/extra.yaml"_s, "matches: []\n");
    dir.write(u"espanso/match/notes.txt"_s, "x");
    const QString other = dir.mkdir(u"other"_s);
    dir.write(u"other/one.yml"_s, "matches: []\n");
    const QString file = dir.write(u"file.yml"_s, "matches: []\n");
    const QString missingEspanso = dir.filePath(u"none/espanso/match"_s);

    // Only .yml files are counted, so extra.yaml and notes.txt leave two. Choices are offered when
    // the default match folder is missing or the active folder is unusable, and a missing or
    // non-folder active path counts zero files.
    const struct {
        QString active;
        QString espanso;
        bool usable;
        int count;
        bool choices;
        QString message;
    } cases[] = {
        {espanso, espanso, true, 2, false,
         u"Active folder: %1, with 2 match files."_s.arg(espanso)},
        {other, espanso, true, 1, false, u"Active folder: %1, with 1 match file."_s.arg(other)},
        {other, missingEspanso, true, 1, true,
         u"Active folder: %1, with 1 match file. Espanso's own match folder %2 was not found."_s
             .arg(other, missingEspanso)},
        {missingEspanso, missingEspanso, false, 0, true,
         u"Espanso's match folder %1 was not found: Espanso may not be installed yet, or keeps "
         "its files elsewhere. Choose a folder:"_s.arg(missingEspanso)},
        {dir.filePath(u"gone"_s), espanso, false, 0, true,
         u"The active folder %1 does not exist. Choose a folder:"_s.arg(dir.filePath(u"gone"_s))},
        {file, espanso, false, 0, true,
         u"The active folder %1 is not a folder. Choose a folder:"_s.arg(file)},
    };
    for (const auto& c : cases) {
        const auto state = describeStartFolder(c.active, c.espanso);
        EXPECT_EQ(state.usable, c.usable) << c.active.toStdString();
        EXPECT_EQ(state.matchFileCount, c.count) << c.active.toStdString();
        EXPECT_EQ(state.offerFolderChoices, c.choices) << c.active.toStdString();
        EXPECT_EQ(state.message, c.message);
    }
}
