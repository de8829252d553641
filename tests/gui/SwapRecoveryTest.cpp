// Swap copies of unsaved edits: taken while typing pauses, gone when the changes are saved or
// dropped, and offered back by the next start after a crash.
#include "MainWindowHarness.h"
#include "core/recovery/SwapFolder.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/recovery/RecoveryDialog.h"
#include "gui/recovery/SwapKeeper.h"
#include "gui/shell/CommandRegistry.h"
#include "support/Printers.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <Qsci/qsciscintilla.h>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using mw::gui::EditorView;
using mw::gui::RecoveryDialog;
using mw::test::MainWindowHarness;

namespace {

void type(EditorView* document, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent event(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(document->editor(), &event);
    }
}

bool waitUntil(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    return done();
}

QStringList swapFiles(const MainWindowHarness& h) {
    return QDir(h.swapFolder()).entryList({u"*.swap"_s}, QDir::Files);
}

// What the recovery dialog showed, row by row ("document | folder | state").
struct Offer {
    bool shown = false;
    QStringList rows;
    bool changedNoteShown = false;
};

// Answers the recovery dialog of the next start by clicking `buttons` in turn while it stays
// open (none: closes it).
void answerRecovery(Offer& offer, QStringList buttons, int tries = 300) {
    QTimer::singleShot(tries == 300 ? 0 : 10, [&offer, buttons, tries] {
        auto* dialog = qobject_cast<RecoveryDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr && tries > 0)
            return answerRecovery(offer, buttons, tries - 1);
        ASSERT_NE(dialog, nullptr) << "no recovery offered";
        offer.shown = true;
        EXPECT_EQ(dialog->windowTitle(), u"Recover unsaved changes"_s);
        for (int i = 0; i < dialog->list()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = dialog->list()->topLevelItem(i);
            offer.rows.append(item->text(0) + u" | "_s + item->text(1) + u" | "_s + item->text(3));
        }
        offer.changedNoteShown = !dialog->findChild<QLabel*>(u"LblChanged"_s)->isHidden();
        for (const QString& button : buttons)
            if (dialog->isVisible())
                dialog->findChild<QPushButton*>(button)->click();
        if (dialog->isVisible())
            dialog->reject();
    });
}

// A window with base.yml edited and an untitled tab typed into, whose copies are on disk.
struct EditedWindow : MainWindowHarness {
    QString base;
    EditedWindow() {
        base = dir.write(u"match/base.yml"_s, "matches:\n  - trigger: \":a\"\n    replace: A\n");
        restart();
        EditorView* file = window->documents().openFile(base);
        file->editor()->setCursorPosition(3, 0);
        type(file, u"  - trigger: \":b\""_s);
        EditorView* untitled = window->documents().newDocument();
        type(untitled, u"notes"_s);
        window->swapKeeper().flush();
    }
};

} // namespace

TEST(SwapRecovery, AfterACrashRecoverBringsTheTextBackAndSavingWritesIt) {
    EditedWindow h;
    ASSERT_EQ(swapFiles(h).size(), 2);
    h.crash();

    Offer offer;
    answerRecovery(offer, {u"BtnRecover"_s});
    h.restart();
    ASSERT_TRUE(offer.shown);
    EXPECT_EQ(offer.rows,
              (QStringList{u"base.yml | "_s + QDir::toNativeSeparators(h.matchFolder()) +
                               u" | unchanged"_s,
                           u"Untitled01 |  | never saved"_s}));
    EXPECT_FALSE(offer.changedNoteShown);
    ASSERT_EQ(h.tabCaptions(), (QStringList{u"base.yml*"_s, u"Untitled01*"_s}));

    mw::gui::DocumentTabs& documents = h.window->documents();
    const QString edited = u"matches:\n  - trigger: \":a\"\n    replace: A\n  - trigger: \":b\""_s;
    EXPECT_EQ(documents.frame(0)->text(), edited);
    EXPECT_EQ(documents.frame(1)->text(), u"notes"_s);
    // The file on disk is untouched until the user saves.
    EXPECT_EQ(mw::test::readAll(h.base), "matches:\n  - trigger: \":a\"\n    replace: A\n");
    // The copies moved to this run: no other start is offered them, and saving removes one.
    EXPECT_TRUE(mw::recovery::OrphanedSwaps::claim(h.swapFolder()).empty());
    EXPECT_EQ(swapFiles(h).size(), 2);

    documents.saveFrame(documents.frame(0), false);
    h.window->swapKeeper().flush();
    EXPECT_EQ(QString::fromUtf8(mw::test::readAll(h.base)), edited);
    EXPECT_EQ(swapFiles(h).size(), 1);

    // A recovered document is modified: closing asks, and "No" drops its copy with it.
    h.prompts.answers = {mw::gui::No};
    h.window->close();
    EXPECT_EQ(h.prompts.questions.back().title, u"Save changes?"_s);
    EXPECT_TRUE(QDir(h.swapFolder()).entryList(QDir::Files).isEmpty())
        << QDir(h.swapFolder()).entryList(QDir::Files).join(u' ').toStdString();
}

TEST(SwapRecovery, DiscardAsksAndDeletesTheCopies) {
    EditedWindow h;
    h.crash();
    Offer first;
    // The first "Discard" is answered No: the dialog stays; the second Yes.
    h.prompts.answers = {mw::gui::No, mw::gui::Yes};
    answerRecovery(first, {u"BtnDiscard"_s, u"BtnDiscard"_s});
    h.restart();
    ASSERT_TRUE(first.shown);
    ASSERT_EQ(h.prompts.questions.size(), 2u);
    for (const auto& question : h.prompts.questions) {
        EXPECT_EQ(question.text, u"Delete the unsaved changes of these documents?"_s);
        EXPECT_EQ(question.buttons, unsigned{mw::gui::Yes | mw::gui::No});
        EXPECT_EQ(question.defaultButton, unsigned{mw::gui::No});
    }
    EXPECT_TRUE(h.tabCaptions().isEmpty());
    EXPECT_TRUE(swapFiles(h).isEmpty());
    EXPECT_TRUE(mw::recovery::OrphanedSwaps::claim(h.swapFolder()).empty());
}

TEST(SwapRecovery, ChangedFilesAreSaidUnreadableCopiesKeptAndClosingDecidesNothing) {
    EditedWindow h;
    h.crash();
    // Someone else wrote base.yml meanwhile, and a copy was damaged.
    h.dir.write(u"match/base.yml"_s, "matches: []\n");
    const QString damaged = swapFiles(h).filter(u"-2.swap"_s).front();
    QFile::resize(h.swapFolder() + u'/' + damaged, 60);

    Offer later;
    answerRecovery(later, {});
    h.restart();
    ASSERT_TRUE(later.shown);
    EXPECT_TRUE(h.tabCaptions().isEmpty());

    Offer offer;
    answerRecovery(offer, {u"BtnRecover"_s});
    h.restart();
    ASSERT_TRUE(offer.shown);
    EXPECT_EQ(offer.rows, later.rows);
    ASSERT_EQ(offer.rows.size(), 2);
    EXPECT_TRUE(offer.rows[1].startsWith(damaged + u" | "_s +
                                         QDir::toNativeSeparators(h.swapFolder()) +
                                         u" | unreadable (truncated swap copy"_s))
        << offer.rows[1].toStdString();
    EXPECT_TRUE(offer.rows[1].endsWith(u"), kept"_s));
    EXPECT_TRUE(offer.rows[0].endsWith(u"base.yml | "_s +
                                       QDir::toNativeSeparators(h.matchFolder()) +
                                       u" | changed on disk since"_s));
    EXPECT_TRUE(offer.changedNoteShown);

    // Both kept: the recovered text in the tab, the disk's file as it is.
    ASSERT_EQ(h.tabCaptions(), QStringList{u"base.yml*"_s});
    EXPECT_TRUE(h.window->documents().frame(0)->text().contains(u":b"_s));
    EXPECT_EQ(mw::test::readAll(h.base), "matches: []\n");
    EXPECT_TRUE(swapFiles(h).contains(damaged));

    // The recovered text is one undoable step over the file as it is on disk now.
    EditorView* recovered = h.window->documents().frame(0);
    recovered->editor()->undo();
    EXPECT_EQ(recovered->text(), u"matches: []\n"_s);
    EXPECT_FALSE(recovered->isModified());
    recovered->editor()->redo();
    EXPECT_TRUE(recovered->text().contains(u":b"_s));
    EXPECT_TRUE(recovered->isModified());
}

TEST(SwapRecovery, CopiesGoWhenTheChangesDo) {
    const struct {
        const char* name;
        std::function<void(MainWindowHarness&)> act;
    } cases[] = {
        {"save",
         [](MainWindowHarness& h) {
             h.trigger(u"actSave"_s);
         }},
        {"reload",
         [](MainWindowHarness& h) {
             h.prompts.answers = {mw::gui::Yes};
             h.window->documents().reloadActive();
         }},
        {"close without saving",
         [](MainWindowHarness& h) {
             h.prompts.answers = {mw::gui::No};
             h.trigger(u"actClose"_s);
         }},
        {"undo to the saved text",
         [](MainWindowHarness& h) {
             h.window->documents().active()->editor()->undo();
         }},
        {"clean exit",
         [](MainWindowHarness& h) {
             h.prompts.answers = {mw::gui::No};
             h.window->close();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindowHarness h;
        const QString base = h.dir.write(u"match/base.yml"_s, "matches: []\n");
        EditorView* document = h.window->documents().openFile(base);
        document->editor()->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1UL);
        type(document, u"x"_s);
        h.window->swapKeeper().flush();
        ASSERT_EQ(swapFiles(h).size(), 1);
        c.act(h);
        h.window->swapKeeper().flush();
        EXPECT_TRUE(swapFiles(h).isEmpty()) << swapFiles(h).join(u' ').toStdString();
    }
}

TEST(SwapRecovery, CopiesWaitForAPauseOrTheLongestInterval) {
    MainWindowHarness h;
    h.window->swapKeeper().setTiming(mw::recovery::SwapTiming{true, 150, 500});
    EditorView* document = h.window->documents().newDocument();
    type(document, u"a"_s);
    // Not while the key is handled: the copy waits for the pause.
    EXPECT_TRUE(swapFiles(h).isEmpty());
    EXPECT_TRUE(waitUntil([&] { return swapFiles(h).size() == 1; }));

    // Typing that never pauses long enough still gets a copy within the longest interval.
    const QString path = h.window->swapKeeper().swapPathOf(document);
    QElapsedTimer typing;
    typing.start();
    bool copiedWhileTyping = false;
    while (typing.elapsed() < 1500 && !copiedWhileTyping) {
        type(document, u"b"_s);
        waitUntil([] { return false; }, 40);
        const auto copy = mw::recovery::readSwapFile(path);
        copiedWhileTyping = copy && copy->text.contains("bbb");
    }
    EXPECT_TRUE(copiedWhileTyping);

    // Off in the settings: no copies, and the one there goes.
    h.window->swapKeeper().setTiming(mw::recovery::SwapTiming{false, 150, 500});
    type(document, u"c"_s);
    h.window->swapKeeper().flush();
    EXPECT_TRUE(swapFiles(h).isEmpty());
}

TEST(SwapRecovery, TheSettingTurnsCopiesOff) {
    MainWindowHarness h("SwapCopies=0\n");
    EditorView* document = h.window->documents().newDocument();
    type(document, u"text"_s);
    h.window->swapKeeper().flush();
    EXPECT_TRUE(swapFiles(h).isEmpty());
    EXPECT_TRUE(h.window->swapKeeper().swapPathOf(document).isEmpty());
}
