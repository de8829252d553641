/*
 * Checks RecentList, a list of up to nine paths kept newest first, in which paths that differ only
 * in case count as one. load reads numbered keys from the settings file, and store writes them
 * back renumbered from 1.
 */
#include "core/settings/RecentList.h"
#include "core/settings/IniFile.h"
#include "core/settings/SettingsSchema.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace mw::settings;

namespace {

// Gives the paths "/f<from>" through "/f<to>", both ends included.
QStringList numbered(int from, int to) {
    QStringList result;
    for (int i = from; i <= to; ++i)
        result.append(u"/f%1"_s.arg(i));
    return result;
}

} // namespace

TEST(RecentList, AddMovesAnEntryOfOtherCaseToTheFrontOnce) {
    RecentList list;
    list.add(u"/a/One.yml"_s);
    list.add(u"/a/two.yml"_s);
    // The same path in a different case replaces the first entry, moves it to the front and takes
    // the new spelling. The empty path after it is not added.
    list.add(u"/A/ONE.YML"_s);
    list.add(QString());
    EXPECT_EQ(list.entries(), (QStringList{u"/A/ONE.YML"_s, u"/a/two.yml"_s}));
    // remove also matches without regard to case.
    list.remove(u"/a/one.yml"_s);
    EXPECT_EQ(list.entries(), QStringList{u"/a/two.yml"_s});
}

TEST(RecentList, KeepsTheNineNewest) {
    RecentList list;
    for (const QString& path : numbered(1, 11))
        list.add(path);
    // Of the eleven paths added, the two oldest, /f1 and /f2, fall off, and the rest come newest
    // first.
    QStringList expected = numbered(3, 11);
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(list.entries(), expected);
}

TEST(RecentList, LoadAndStoreKeepTheOrderAndDeleteUnusedKeys) {
    IniFile ini = IniFile::fromBytes("[MRUFiles]\nMRUFile1=/new\nMRUFile2=\nMRUFile3=/old\n"
                                     "MRUFile4=/NEW\nMRUFile9=/oldest\n");
    RecentList list;
    // The empty MRUFile2 value is skipped, and the missing numbers 5 to 8 leave no gap.
    list.load(ini, Keys::MRUFile);
    // Key 4 repeats key 1 in other case: the newer one (key 1) wins its place.
    EXPECT_EQ(list.entries(), (QStringList{u"/new"_s, u"/old"_s, u"/oldest"_s}));

    list.add(u"/newest"_s);
    // store renumbers from 1 and deletes MRUFile9 from the load, since only four entries remain.
    list.store(ini, Keys::MRUFile);
    EXPECT_EQ(ini.sectionLines(Sections::MRUFiles),
              (QStringList{u"MRUFile1=/newest"_s, u"MRUFile2=/new"_s, u"MRUFile3=/old"_s,
                           u"MRUFile4=/oldest"_s}));

    RecentList folders;
    folders.add(u"/m"_s);
    // The MRUFolder keys land in a section that sectionLines finds under the lower-case name.
    folders.store(ini, Keys::MRUFolder);
    EXPECT_EQ(ini.sectionLines(u"mrufolders"_s), QStringList{u"MRUFolder1=/m"_s});
}
