/*
 * Checks the settings schema, the table of every known section and key with its default, which
 * reads by Keys constant fall back to. It also checks obsolete-key removal, erasing the Update
 * section, and settingsFilePathFor, which chooses where the settings file lives.
 */
#include "core/settings/IniFile.h"
#include "core/settings/RecentList.h"
#include "core/settings/SettingsLocation.h"
#include "core/settings/SettingsSchema.h"
#include "support/TempDir.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace mw::settings;
using mw::test::TempDir;

TEST(SettingsSchema, EveryKeyIsListedOnce) {
    QSet<QString> seen;
    for (const SchemaEntry& row : settingsSchema()) {
        // Ids are compared in lower case because IniFile ignores case in names, so two rows
        // differing only in case would name the same key.
        const QString id = (row.section + u'/' + row.name).toLower();
        EXPECT_FALSE(seen.contains(id)) << id.toStdString();
        seen.insert(id);
    }
    EXPECT_TRUE(seen.contains(u"componentprops/activefolder"_s));
    // Numbered keys such as the recent files are listed once, with a %d placeholder in the name.
    EXPECT_TRUE(seen.contains(u"mrufiles/mrufile%d"_s));
    // No obsolete key may also appear in the schema.
    for (const SettingKey& key : obsoleteKeys())
        EXPECT_FALSE(seen.contains((QString(key.section) + u'/' + key.name).toLower()));
}

TEST(SettingsSchema, AnEmptyFileGivesTheDefaults) {
    const IniFile ini = IniFile::fromBytes(QByteArray());
    // The ActiveFolder default is built from userConfigFolder, which the next line checks is not
    // empty.
    EXPECT_EQ(ini.readText(Keys::ActiveFolder), userConfigFolder() + u"/espanso/match"_s);
    EXPECT_FALSE(userConfigFolder().isEmpty());
    EXPECT_EQ(ini.readInt(Keys::AppTheme), 0);
    EXPECT_TRUE(ini.readBool(Keys::TBCaptions));
    EXPECT_TRUE(ini.readBool(Keys::TBStdIcons));
    EXPECT_EQ(ini.readInt(Keys::ZoomLevel), 2);
    EXPECT_EQ(ini.readInt(Keys::FilePanelWidth), 256);
    EXPECT_EQ(ini.readText(Keys::TabSize), u"4"_s);
    EXPECT_EQ(ini.readText(Keys::EditorFontName), u"Consolas"_s);
    EXPECT_EQ(ini.readText(Keys::PkgFolder), QString());
    EXPECT_EQ(ini.readInt(Keys::SortRegex), 3);
    EXPECT_TRUE(ini.readBool(Keys::ConvertDeDup));
    // The LastDate default is today's date.
    EXPECT_EQ(ini.readDate(Keys::LastDate), QDate::currentDate());
    RecentList files;
    files.load(ini, Keys::MRUFile);
    // With no stored MRUFile keys, load gives an empty list.
    EXPECT_TRUE(files.isEmpty());
}

TEST(SettingsSchema, StoredValuesOverrideTheDefaults) {
    // The [YAML] section name differs in case from the schema's and is still found.
    const IniFile ini = IniFile::fromBytes("[ComponentProps]\nShowLineNum=0\nLineNumEvery=0\n"
                                           "TabSize=8\nEditorFontSize=14\nActiveFolder=/m\n"
                                           "[YAML]\nSortMulti=0\n");
    EXPECT_FALSE(ini.readBool(Keys::ShowLineNum));
    EXPECT_FALSE(ini.readBool(Keys::LineNumEvery));
    EXPECT_EQ(ini.readText(Keys::TabSize), u"8"_s);
    EXPECT_EQ(ini.readText(Keys::EditorFontSize), u"14"_s);
    EXPECT_EQ(ini.readText(Keys::ActiveFolder), u"/m"_s);
    EXPECT_EQ(ini.readInt(Keys::SortMulti), 0);
}

TEST(SettingsSchema, ChoosingNeverErasesTheUpdateSection) {
    IniFile ini = IniFile::fromBytes("[Update]\r\nCheckInterval=7\r\nLastDate=1/2/2024\r\n\r\n"
                                     "[Yaml]\r\nSortTypes=1\r\n");
    // Erasing the section also removes its blank separator line, and CheckInterval then falls back
    // to its default of 0.
    ini.eraseSection(Sections::Update);
    EXPECT_FALSE(ini.hasSection(Sections::Update));
    EXPECT_EQ(ini.readInt(Keys::CheckInterval), 0);
    EXPECT_EQ(ini.toBytes(), QByteArray("\xEF\xBB\xBF[Yaml]\r\nSortTypes=1\r\n"));
}

TEST(SettingsSchema, RemovingObsoleteKeysChangesNothingElse) {
    const QByteArray before = "\xEF\xBB\xBF[ComponentProps]\r\nAppTheme=4\r\nBgColor=16777215\r\n"
                              "bgcolorx=1\r\n\r\n[Yaml]\r\nBgColor=1\r\nSortTypes=0\r\n";
    IniFile ini = IniFile::fromBytes(before);
    // removeObsoleteKeys returns true when it removed a line and false on a second run with
    // nothing left. Only BgColor under ComponentProps goes: "bgcolorx" is a different key, and
    // BgColor under Yaml is not obsolete there, so every other byte stays.
    EXPECT_TRUE(removeObsoleteKeys(ini));
    QByteArray expected = before;
    expected.replace("BgColor=16777215\r\n", "");
    EXPECT_EQ(ini.toBytes(), expected);
    EXPECT_FALSE(removeObsoleteKeys(ini));
}

TEST(SettingsSchema, RemovesEveryObsoleteKey) {
    IniFile ini = IniFile::fromBytes("[ComponentProps]\nActiveFlr=a\nSingleInstance=1\nBgColor=0\n"
                                     "[Yaml]\nIndent=2\nShowNote=1\nSortTypes=1\n");
    // ActiveFlr, SingleInstance and BgColor under ComponentProps, and Indent and ShowNote under
    // Yaml, are all removed, leaving only SortTypes.
    EXPECT_TRUE(removeObsoleteKeys(ini));
    EXPECT_EQ(ini.sectionLines(Sections::ComponentProps), QStringList());
    EXPECT_EQ(ini.sectionLines(Sections::Yaml), QStringList{u"SortTypes=1"_s});
}

TEST(SettingsLocation, PortableFileBesideTheProgramWins) {
    TempDir dir;
    const QString exeDir = dir.mkdir(u"bin"_s);
    const QString configDir = dir.mkdir(u"config"_s);
    // With no file beside the program, the path is a fixed file name in a subfolder of the config
    // folder.
    EXPECT_EQ(settingsFilePathFor(exeDir, configDir),
              configDir + u"/matchwright/Matchwright.ini"_s);
    dir.write(u"bin/Matchwright.ini"_s, "");
    // Once a file of that name exists beside the program, even an empty one, it is chosen.
    EXPECT_EQ(settingsFilePathFor(exeDir, configDir), exeDir + u"/Matchwright.ini"_s);
    // A folder of that name is not a settings file.
    dir.mkdir(u"bin2/Matchwright.ini"_s);
    EXPECT_EQ(settingsFilePathFor(dir.filePath(u"bin2"_s), configDir),
              configDir + u"/matchwright/Matchwright.ini"_s);
}
