/*
 * Checks the helpers that turn stored settings into editor choices. lineNumberEntry maps the
 * ShowLineNum and LineNumEvery flags to a choice from 0 to 2, and writeLineNumberEntry maps a
 * choice back. sortKindOrder reads four positions from the Yaml section into an order of match
 * kinds, and writeSortOrder stores one. isDefaultStyle and styleSampleText describe the editor
 * font.
 */
#include "core/settings/Preferences.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"

#include <gtest/gtest.h>

using namespace mw::settings;
using namespace Qt::Literals::StringLiterals;

TEST(Preferences, LineNumberEntryAndItsKeys) {
    // Hidden numbers give 0 whatever the second flag says. Shown numbers give 1 when LineNumEvery
    // is set and 2 when it is not.
    EXPECT_EQ(lineNumberEntry(false, true), 0);
    EXPECT_EQ(lineNumberEntry(false, false), 0);
    EXPECT_EQ(lineNumberEntry(true, true), 1);
    EXPECT_EQ(lineNumberEntry(true, false), 2);
    IniFile ini = IniFile::fromBytes("[ComponentProps]\r\nLineNumEvery=0\r\n");
    writeLineNumberEntry(ini, 0); // leaves the numbering choice for when numbers come back
    // Choice 0 stores ShowLineNum as false, and LineNumEvery keeps the 0 the file already held.
    EXPECT_FALSE(ini.readBool(Keys::ShowLineNum));
    EXPECT_FALSE(ini.readBool(Keys::LineNumEvery));
    writeLineNumberEntry(ini, 1);
    EXPECT_TRUE(ini.readBool(Keys::ShowLineNum));
    EXPECT_TRUE(ini.readBool(Keys::LineNumEvery));
}

TEST(Preferences, SortOrderFromStoredPositions) {
    struct Case {
        QByteArray stored;
        QStringList order;
    };
    const Case cases[] = {
        {"",
         {"Single-line matches", "Basic (standard) matches", "Multi-trigger matches",
          "Regex matches"}},
        {"SortSingle=3\r\nSortBasic=0\r\nSortMulti=1\r\nSortRegex=2\r\n",
         {"Basic (standard) matches", "Multi-trigger matches", "Regex matches",
          "Single-line matches"}},
        // A position outside 0 to 3 leaves that kind where it is.
        {"SortSingle=0\r\nSortBasic=7\r\nSortMulti=1\r\nSortRegex=3\r\n",
         {"Single-line matches", "Multi-trigger matches", "Basic (standard) matches",
          "Regex matches"}},
    };
    // In the third case the valid positions 0, 1 and 3 place Single, Multi and Regex, and Basic
    // fills the free slot 2.
    for (const Case& c : cases) {
        const IniFile ini = IniFile::fromBytes("[Yaml]\r\n" + c.stored);
        EXPECT_EQ(sortKindOrder(ini), c.order) << c.stored.toStdString();
        // Written back, the order reads the same.
        IniFile copy = IniFile::fromBytes(QByteArray());
        writeSortOrder(copy, c.order, true);
        EXPECT_EQ(sortKindOrder(copy), c.order);
        EXPECT_FALSE(copy.readBool(Keys::SortTypes));
    }
}

TEST(Preferences, DefaultStyleIsConsolasAtEleven) {
    // The font family is compared with case, and only size 11 matches.
    EXPECT_TRUE(isDefaultStyle(u"Consolas"_s, 11));
    EXPECT_FALSE(isDefaultStyle(u"Consolas"_s, 12));
    EXPECT_FALSE(isDefaultStyle(u"consolas"_s, 11));
    EXPECT_EQ(styleSampleText(u"DejaVu Sans Mono"_s, 14),
              u"Sample - DejaVu Sans Mono 14 point size"_s);
}
