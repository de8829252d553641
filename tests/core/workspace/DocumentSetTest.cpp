/*
 * Tests DocumentSet, the list of open editor tabs with an active index, untitled numbering and
 * close commands. A ScriptedHost takes the place of the user interface. The close operations ask
 * it about modified documents and have it save the ones the answer calls for. The host records
 * each question and save, so the tests can check what was asked, whether All was offered and what
 * was saved.
 */
#include "core/workspace/DocumentSet.h"
#include "support/Printers.h"

#include <deque>
#include <gtest/gtest.h>

using namespace mw::workspace;

namespace {

// Answers save questions from a script and records what happened.
struct ScriptedHost : DocumentHost {
    // Answers are taken from the front; once the queue is empty, every question gets No.
    std::deque<SaveAnswer> answers;
    std::vector<std::pair<QString, bool>> asked; // caption, All offered
    QStringList saved;
    QStringList destroyed;
    // Must point at the set under test before any question, because both callbacks look the
    // caption up through it.
    DocumentSet* set = nullptr;

    SaveAnswer askSaveChanges(DocumentId id, bool offerAll) override {
        asked.emplace_back(set->find(id)->caption, offerAll);
        const SaveAnswer answer = answers.empty() ? SaveAnswer::No : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return answer;
    }
    // Clears the modified flag but keeps the caption, so the saved list holds the starred captions
    // the tests set.
    void saveDocument(DocumentId id) override {
        saved.append(set->find(id)->caption);
        set->setModified(id, false, set->find(id)->caption);
    }
    void destroyDocument(DocumentId id) override { destroyed.append(QString::number(id)); }
};

QStringList captions(const DocumentSet& set) {
    QStringList result;
    for (const auto& entry : set.entries())
        result.append(entry.caption);
    return result;
}

} // namespace

// Closing Untitled02 frees number 2, which the next new tab takes before the counter grows.
// captionAfterNew still reads Untitled03 after that reuse. After closeAll, numbering starts again
// at 01.
TEST(DocumentSet, UntitledNumberingReusesFreedNumbers) {
    DocumentSet set;
    ScriptedHost host;
    host.set = &set;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(set.addUntitled());
    EXPECT_EQ(captions(set), (QStringList{"Untitled01", "Untitled02", "Untitled03"}));
    EXPECT_EQ(set.captionAfterNew(true), QStringLiteral("Matchwright - Untitled03"));

    set.setActiveIndex(1);
    ASSERT_TRUE(set.closeActive(host));
    set.addUntitled();
    EXPECT_EQ(set.entries().back().caption, QStringLiteral("Untitled02"));
    EXPECT_EQ(set.captionAfterNew(true), QStringLiteral("Matchwright - Untitled03"));
    set.addUntitled();
    EXPECT_EQ(set.entries().back().caption, QStringLiteral("Untitled04"));

    set.closeAll(host);
    EXPECT_EQ(set.count(), 0);
    set.addUntitled();
    EXPECT_EQ(captions(set), (QStringList{"Untitled01"}));
}

// At 99 tabs addUntitled returns no id and adds nothing.
TEST(DocumentSet, NewRefusesAtNinetyNineTabs) {
    DocumentSet set;
    for (int i = 0; i < 99; ++i)
        set.addDocument(QStringLiteral("/f%1.yml").arg(i), QStringLiteral("f%1.yml").arg(i));
    EXPECT_FALSE(set.addUntitled().has_value());
    EXPECT_EQ(set.count(), 99);
}

// Cancel keeps the tab and does not free its number; No closes it without saving.
TEST(DocumentSet, CloseActiveCancelKeepsTabAndNumberNoClosesWithoutSaving) {
    DocumentSet set;
    ScriptedHost host;
    host.set = &set;
    const auto id = *set.addUntitled();
    set.setModified(id, true, QStringLiteral("Untitled01*"));
    host.answers = {SaveAnswer::Cancel};
    EXPECT_FALSE(set.closeActive(host));
    EXPECT_EQ(set.count(), 1);
    EXPECT_TRUE(set.freeNumbers().isEmpty());
    ASSERT_EQ(host.asked.size(), 1u);
    EXPECT_FALSE(host.asked[0].second) << "a single close never offers All";

    host.answers = {SaveAnswer::No};
    EXPECT_TRUE(set.closeActive(host));
    EXPECT_EQ(set.count(), 0);
    EXPECT_TRUE(host.saved.isEmpty());
    // After its only untitled tab closes, the counter still reads 1.
    EXPECT_EQ(set.untitledCounter(), 1);
}

// With three modified files, one question offers All, and All saves every file in tab order
// without asking again. With a single modified file All is not offered, and Cancel stops the close
// and keeps the document.
TEST(DocumentSet, CloseQueryOffersAllOnlyWithSeveralModified) {
    DocumentSet set;
    ScriptedHost host;
    host.set = &set;
    for (const char* name : {"a.yml", "b.yml", "c.yml"}) {
        const auto id = set.addDocument(QStringLiteral("/m/") + QString::fromUtf8(name),
                                        QString::fromUtf8(name));
        set.setModified(id, true, QString::fromUtf8(name) + QStringLiteral("*"));
    }
    host.answers = {SaveAnswer::All};
    EXPECT_TRUE(set.closeQuery(host, {}));
    ASSERT_EQ(host.asked.size(), 1u);
    EXPECT_TRUE(host.asked[0].second);
    EXPECT_EQ(host.saved, (QStringList{"a.yml*", "b.yml*", "c.yml*"}));

    DocumentSet one;
    ScriptedHost oneHost;
    oneHost.set = &one;
    const auto id = one.addDocument(QStringLiteral("/m/a.yml"), QStringLiteral("a.yml"));
    one.setModified(id, true, QStringLiteral("a.yml*"));
    oneHost.answers = {SaveAnswer::Cancel};
    EXPECT_FALSE(one.closeQuery(oneHost, {}));
    EXPECT_FALSE(oneHost.asked[0].second);
    EXPECT_EQ(one.count(), 1);
}

// closeRight from index 1 leaves tabs 1 and 2, with index 0 active. closeLeft from index 2 leaves
// tabs 3 and 4, with the former active tab still active. closeOthers asks only about the modified
// kept tab, and the answer No leaves it open.
TEST(DocumentSet, CloseOthersLeftAndRight) {
    auto fourTabs = [](DocumentSet& set) {
        for (const char* name : {"1.yml", "2.yml", "3.yml", "4.yml"})
            set.addDocument(QStringLiteral("/m/") + QString::fromUtf8(name),
                            QString::fromUtf8(name));
    };
    {
        DocumentSet set;
        ScriptedHost host;
        host.set = &set;
        fourTabs(set);
        set.setActiveIndex(1);
        EXPECT_TRUE(set.closeRight(host));
        EXPECT_EQ(captions(set), (QStringList{"1.yml", "2.yml"}));
        EXPECT_EQ(set.activeIndex(), 0) << "ends with tab 1 active";
    }
    {
        DocumentSet set;
        ScriptedHost host;
        host.set = &set;
        fourTabs(set);
        set.setActiveIndex(2);
        EXPECT_TRUE(set.closeLeft(host));
        EXPECT_EQ(captions(set), (QStringList{"3.yml", "4.yml"}));
        EXPECT_EQ(set.active()->caption, QStringLiteral("3.yml"));
        EXPECT_EQ(set.untitledCounter(), 3);
    }
    {
        DocumentSet set;
        ScriptedHost host;
        host.set = &set;
        fourTabs(set);
        set.setActiveIndex(1);
        set.setModified(set.entries()[1].id, true, QStringLiteral("2.yml*"));
        host.answers = {SaveAnswer::No};
        EXPECT_TRUE(set.closeOthers(host));
        EXPECT_EQ(captions(set), (QStringList{"2.yml*"})) << "kept tab asked about, not closed";
        EXPECT_EQ(host.asked.size(), 1u);
    }
}

// Natural order ranks b9 before b10, and the active tab follows its document to its new place.
// move takes a tab from one index to another and shifts the tabs between them.
TEST(DocumentSet, SortByCaptionUsesNaturalOrderAndKeepsActive) {
    DocumentSet set;
    for (const char* name : {"b10.yml", "b9.yml", "a.yml"})
        set.addDocument(QStringLiteral("/m/") + QString::fromUtf8(name), QString::fromUtf8(name));
    set.setActiveIndex(0);
    set.sortByCaption();
    EXPECT_EQ(captions(set), (QStringList{"a.yml", "b9.yml", "b10.yml"}));
    EXPECT_EQ(set.active()->caption, QStringLiteral("b10.yml"));
    set.move(2, 0);
    EXPECT_EQ(captions(set), (QStringList{"b10.yml", "a.yml", "b9.yml"}));
}

// The window caption shows a file's path, or the tab caption when there is no path; passing false
// gives only the program name. lastFileSet lists one path per tab, empty for untitled and pathless
// tabs. indexOfFile finds a path in any letter case.
TEST(DocumentSet, CaptionsAndLastFileSet) {
    DocumentSet set;
    set.addDocument(QStringLiteral("/m/a.yml"), QStringLiteral("a.yml"));
    set.addUntitled();
    set.addDocument(QString(), QStringLiteral("Espanso log (read-only)"), true);
    EXPECT_EQ(set.windowCaption(true), QStringLiteral("Matchwright - Espanso log (read-only)"));
    EXPECT_EQ(set.windowCaption(false), QStringLiteral("Matchwright"));
    set.setActiveIndex(0);
    EXPECT_EQ(set.windowCaption(true), QStringLiteral("Matchwright - /m/a.yml"));
    EXPECT_EQ(set.lastFileSet(), (QStringList{"/m/a.yml", "", ""}));
    EXPECT_EQ(set.indexOfFile(QStringLiteral("/M/A.YML")), 0);
}
