// Reloading a document from its file never loses unsaved edits without the user's say, and
// even then Undo brings them back.
#include "MainWindowHarness.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "support/Printers.h"

#include <QApplication>
#include <Qsci/qsciscintilla.h>
#include <gtest/gtest.h>

using mw::gui::EditorView;
using mw::test::MainWindowHarness;

namespace {

// The text every reload should bring back; onDisk() turns it into a QString for comparing with the
// document's text.
constexpr const char* kOnDisk = "matches:\n  - trigger: \":curlpost:\"\n    replace: post\n";

// base.yml open in a tab, with `edit` typed at its start (an undoable edit), so the tab is
// modified.
EditorView* editedDocument(MainWindowHarness& h, const QString& edit) {
    // Writing base.yml overwrites it, so each test starts from kOnDisk.
    const QString path = h.dir.write(QStringLiteral("match/base.yml"), kOnDisk);
    EditorView* document = h.window->documents().openFile(path);
    // An empty edit leaves the tab unmodified, which the test on unmodified tabs relies on.
    if (document != nullptr && !edit.isEmpty())
        document->editor()->insertAt(edit, 0, 0);
    return document;
}

QString onDisk() {
    return QString::fromUtf8(kOnDisk);
}

// One way to reach a reload of an open file, together with the question it is expected to ask; the
// parameterised suite runs once per case.
struct ReloadCase {
    const char* name;
    // Runs the reload path under test on base.yml (already open).
    void (*run)(MainWindowHarness& h, const QString& path);
    const char* title;
    const char* lead; // the question's text before the unsaved-changes line
};

// OpenAgain opens the already open path a second time; ReloadFile fires the iReload command, which
// does not use the path. Both leads end in "\r\n", the line break the question texts use.
const ReloadCase kCases[] = {
    {"OpenAgain",
     [](MainWindowHarness& h, const QString& path) { h.window->documents().openFile(path); },
     "File already open", "base.yml is already open \r\n"},
    {"ReloadFile",
     [](MainWindowHarness& h, const QString&) { h.trigger(QStringLiteral("iReload")); },
     "Reload file", "base.yml\r\n"},
};

class ReloadOfModifiedTab : public ::testing::TestWithParam<ReloadCase> {};

TEST_P(ReloadOfModifiedTab, AsksWithNoAsDefaultAndYesIsUndoable) {
    const ReloadCase& c = GetParam();
    MainWindowHarness h;
    // Typing "# mine\n" at the start marks the tab as modified, shown by the trailing * in its
    // caption.
    EditorView* document = editedDocument(h, QStringLiteral("# mine\n"));
    ASSERT_NE(document, nullptr);
    const QString edited = document->text();
    ASSERT_EQ(h.tabCaptions(), (QStringList{"base.yml*"}));

    // Each question takes the next prepared answer; a No must leave the text and the modified
    // state untouched.
    h.prompts.answers = {mw::gui::No};
    c.run(h, document->fileName());
    ASSERT_EQ(h.prompts.questions.size(), 1u);
    const auto& question = h.prompts.questions[0];
    EXPECT_EQ(question.title, QString::fromUtf8(c.title));
    EXPECT_EQ(question.text, QString::fromUtf8(c.lead) +
                                 QStringLiteral("It has unsaved changes, which a reload replaces "
                                                "(Undo brings them back)\r\n"
                                                "Do you want to reload it?"));
    EXPECT_EQ(question.buttons, unsigned{mw::gui::Yes | mw::gui::No});
    // No is the default here because a reload would replace the unsaved edits.
    EXPECT_EQ(question.defaultButton, unsigned{mw::gui::No});
    EXPECT_EQ(document->text(), edited);
    EXPECT_TRUE(document->isModified());

    // Yes replaces the text with the file and clears the modified flag, and the replacement stays
    // on the undo stack.
    h.prompts.answers = {mw::gui::Yes};
    c.run(h, document->fileName());
    EXPECT_EQ(document->text(), onDisk());
    EXPECT_FALSE(document->isModified());
    EXPECT_EQ(h.tabCaptions(), (QStringList{"base.yml"}));
    EXPECT_EQ(document->title(), QStringLiteral("base.yml"));

    // Undo restores the edited text, the modified state and the star in the caption; redo brings
    // back the file's text and the plain caption.
    document->editor()->undo();
    EXPECT_EQ(document->text(), edited);
    EXPECT_TRUE(document->isModified());
    EXPECT_EQ(h.tabCaptions(), (QStringList{"base.yml*"}));
    document->editor()->redo();
    EXPECT_EQ(document->text(), onDisk());
    EXPECT_EQ(h.tabCaptions(), (QStringList{"base.yml"}));
}

INSTANTIATE_TEST_SUITE_P(Paths, ReloadOfModifiedTab, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// On a tab without edits, iReload asks nothing and takes the changed file. Opening the file again
// still asks, but with the short text and Yes as the default.
TEST(Reload, UnmodifiedTabKeepsThePlainQuestionAndReloadsWithoutOne) {
    MainWindowHarness h;
    EditorView* document = editedDocument(h, {});
    ASSERT_NE(document, nullptr);
    // The file changes on disk after it is opened, so the reload visibly changes the text.
    h.dir.write(QStringLiteral("match/base.yml"), "matches: []\n");

    // Reload file on an unmodified tab asks nothing.
    h.trigger(QStringLiteral("iReload"));
    EXPECT_TRUE(h.prompts.questions.empty());
    EXPECT_EQ(document->text(), QStringLiteral("matches: []\n"));
    EXPECT_EQ(h.tabCaptions(), (QStringList{"base.yml"}));

    h.dir.write(QStringLiteral("match/base.yml"), kOnDisk);
    h.prompts.answers = {mw::gui::Yes};
    h.window->documents().openFile(document->fileName());
    ASSERT_EQ(h.prompts.questions.size(), 1u);
    EXPECT_EQ(h.prompts.questions[0].text,
              QStringLiteral("base.yml is already open \r\nDo you want to reload it?"));
    EXPECT_EQ(h.prompts.questions[0].defaultButton, unsigned{mw::gui::Yes});
    EXPECT_EQ(document->text(), onDisk());
    EXPECT_EQ(h.tabCaptions(), (QStringList{"base.yml"}));
}

TEST(Reload, KeepsTheCaretAndTheViewAndAFailureChangesNothing) {
    MainWindowHarness h;
    QByteArray many = "matches:\n";
    for (int i = 0; i < 200; ++i)
        many += "  - trigger: t" + QByteArray::number(i) + "\n    replace: r\n";
    const QString path = h.dir.write(QStringLiteral("match/long.yml"), many);
    EditorView* document = h.window->documents().openFile(path);
    ASSERT_NE(document, nullptr);
    QsciScintilla* editor = document->editor();
    editor->setCursorPosition(120, 4);
    editor->setFirstVisibleLine(100);
    // An edit makes the tab modified, so iReload asks first; the prepared Yes answer lets it go
    // on.
    editor->insertAt(QStringLiteral("x"), 0, 0);
    h.prompts.answers = {mw::gui::Yes};
    h.trigger(QStringLiteral("iReload"));
    int line = 0;
    int index = 0;
    editor->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 120);
    EXPECT_EQ(editor->firstVisibleLine(), 100);

    // The file is gone: the reload fails with the system's message, the edits stay.
    editor->insertAt(QStringLiteral("y"), 0, 0);
    const QString edited = document->text();
    // With the file removed, the reload fails after the user has already answered Yes.
    QFile::remove(path);
    h.prompts.questions.clear();
    h.prompts.answers = {mw::gui::Yes};
    h.trigger(QStringLiteral("iReload"));
    // Both questions share the title: one is the reload confirmation and the other reports the
    // failure, after which the edited text and the modified flag must remain.
    ASSERT_EQ(h.prompts.titles(), (QStringList{"Reload file", "Reload file"}));
    EXPECT_EQ(document->text(), edited);
    EXPECT_TRUE(document->isModified());
}

} // namespace
