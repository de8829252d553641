/*
 * Tests the Convert menu through MainWindowHarness. Each test queues the answers and file names
 * the harness prompts will hand back, fires a command by its id with h.trigger, then checks what
 * the harness recorded: questions, file dialogs, opened URLs, files shown in the file manager,
 * written files and tabs. Dialogs the command builds itself are driven by whenModal, which must be
 * armed before the trigger because its callback runs inside that dialog's event loop. Recordings
 * pile up across triggers in one harness, so tests clear them between steps. lf lets expected
 * editor text be written with plain \n line ends.
 */
#include "MainWindowHarness.h"
#include "core/convert/Converters.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/shell/ErrorWindow.h"
#include "support/Printers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

using mw::gui::PromptButton;
using mw::gui::PromptIcon;
using mw::test::MainWindowHarness;

namespace {

// Runs `act` on the modal dialog that the next command opens, from inside its event loop. A
// dialog that the action leaves open is rejected so that a failing test cannot hang.
void whenModal(std::function<void(QDialog&)> act) {
    // A zero-delay timer fires only when an event loop next runs. Here that is the loop of the
    // modal dialog the following trigger opens, so activeModalWidget finds that dialog.
    QTimer::singleShot(0, [act = std::move(act)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // An ASSERT in this lambda only leaves the lambda; the test goes on and must catch the
        // miss itself, as the `shown` flag does in the CSV test.
        ASSERT_NE(dialog, nullptr) << "no modal dialog open";
        act(*dialog);
        // Rejecting ends the dialog's loop, so the trigger call returns instead of waiting for a
        // user.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "dialog left open";
            dialog->reject();
        }
    });
}

// Finds the button by object name and prints that name if it is absent. The ASSERT leaves only
// this helper, not the calling test.
void click(QDialog& dialog, const char* button) {
    auto* widget = dialog.findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(widget, nullptr) << button;
    widget->click();
}

// Works on its own copy of the text. "a\r\nb" becomes "a\nb"; a lone \r is left as it is.
QString lf(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Dereferences active() without a check, so a tab must be open.
QString activeText(MainWindowHarness& h) {
    return lf(h.window->documents().active()->text());
}

} // namespace

// Finds the top menu by its caption, mnemonic ampersand included. Each item is recorded as
// objectName=text and each separator as "-", so one comparison covers the ids, the captions and
// their order.
TEST(ConvertCommands, MenuInItsOrder) {
    MainWindowHarness h;
    QMenu* menu = nullptr;
    for (QAction* top : h.window->menuBar()->actions())
        if (top->text() == QStringLiteral("&Convert"))
            menu = top->menu();
    // If no caption matched, menu is still null and the test stops here.
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (QAction* action : menu->actions())
        items.append(action->isSeparator() ? QStringLiteral("-")
                                           : action->objectName() + u'=' + action->text());
    EXPECT_EQ(items, (QStringList{"miCvAbv=From aBreevy8", "miCvAtx=From aText",
                                  "miCvAhk=From AutoHotKey", "miCvBtx=From Beeftext",
                                  "miCvPxp=From PhraseExpander", "miCvTxb=From TextBlaze",
                                  "miCvTxp=From TextExpander", "-", "miCsv=Current file to CSV",
                                  "-", "miCvSet=Convert settings", "miCvHlp=Help on conversion"}));
}

// Every converter asks its intro question and then for its file; cancelling either ends the
// command with nothing opened.
TEST(ConvertCommands, EachConverterAsksItsIntroAndFileAndCancelsCleanly) {
    MainWindowHarness h;
    // The converter table drives this loop. Each entry gives the command id, the intro question's
    // title and text, and the file dialog's title and filter, so a converter added to the table is
    // tested with no change here.
    for (const mw::convert::ConverterInfo& info : mw::convert::converters()) {
        SCOPED_TRACE(info.commandId.toStdString());
        // Recordings from the previous converter would otherwise shift the indexes checked below.
        h.prompts.questions.clear();
        h.prompts.dialogs.clear();
        // First run: Cancel on the intro question must end the command before any file dialog.
        h.prompts.answers = {mw::gui::Cancel};
        ASSERT_TRUE(h.trigger(info.commandId));
        ASSERT_EQ(h.prompts.questions.size(), 1u);
        EXPECT_EQ(h.prompts.questions[0].title, info.introTitle);
        EXPECT_EQ(h.prompts.questions[0].text, info.introText);
        EXPECT_EQ(h.prompts.questions[0].icon, PromptIcon::Information);
        EXPECT_EQ(h.prompts.questions[0].buttons, unsigned{mw::gui::Ok | mw::gui::Cancel});
        EXPECT_TRUE(h.prompts.dialogs.empty());

        // Second run: Ok on the intro, then std::nullopt as the file choice, which stands for a
        // cancelled file dialog.
        h.prompts.answers = {mw::gui::Ok};
        h.prompts.fileNames = {std::nullopt};
        ASSERT_TRUE(h.trigger(info.commandId));
        ASSERT_EQ(h.prompts.dialogs.size(), 1u);
        EXPECT_EQ(h.prompts.dialogs[0].title, info.dialogTitle);
        EXPECT_EQ(h.prompts.dialogs[0].filter, info.fileFilter);
        // Imports get no starting folder. The CSV export, by contrast, starts in the match file's
        // folder.
        EXPECT_TRUE(h.prompts.dialogs[0].folder.isEmpty());
        // Two questions: the cancelled intro and this run's intro. A cancelled file choice adds no
        // error box.
        EXPECT_EQ(h.prompts.questions.size(), 2u);
    }
    // Checked after every converter ran twice: no run left a document open.
    EXPECT_EQ(h.window->documents().count(), 0);
}

// An AutoHotKey script converted twice: the switches are read from the settings file at each
// run, the result opens in a new untitled tab with the caret at 1:1.
TEST(ConvertCommands, AutoHotKeyResultOpensInNewTabWithSettingsReadEachTime) {
    MainWindowHarness h;
    // Six CRLF lines give two matches. The btw and ty lines each appear twice and come out once.
    // The comment line and the :*:x::y line add nothing.
    const QString script = h.dir.write(QStringLiteral("hot.ahk"), "; greetings\r\n"
                                                                  "::ty::thank you ty\r\n"
                                                                  ":*:x::y\r\n"
                                                                  "  ::btw::by the way\r\n"
                                                                  "::btw::by the way\r\n"
                                                                  "::ty::thank you ty\r\n");
    h.prompts.answers = {mw::gui::Ok};
    h.prompts.fileNames = {script};
    ASSERT_TRUE(h.trigger(QStringLiteral("miCvAhk")));
    // One new untitled tab. The asterisk shows that its text is not saved.
    ASSERT_EQ(h.tabCaptions(), QStringList{QStringLiteral("Untitled01*")});
    // The path in the header uses native separators, so the expectation is built the same way.
    const QString header = QStringLiteral("# Converted 2 matches from file:\n# ") +
                           QDir::toNativeSeparators(script) +
                           QStringLiteral("\n# After review save as YML match file\n---\n");
    EXPECT_EQ(activeText(h), header + QStringLiteral("matches:\n"
                                                     "  - trigger: \"btw\"\n"
                                                     "    replace: \"by the way\"\n"
                                                     "  - trigger: \"ty\"\n"
                                                     "    replace: \"thank you ty\"\n"));
    // The caret pair is (1, 1), the start of the header.
    EXPECT_EQ(h.window->documents().active()->caretPosition(), std::make_pair(1, 1));
    EXPECT_EQ(h.prompts.questions.size(), 1u); // the intro alone: no error box

    // Appends a [Convert] section to the current settings text and writes it back, so the other
    // settings are kept. Only the next run of the command can pick it up, which shows the switches
    // are read again each time.
    h.dir.write(QStringLiteral("Matchwright.ini"),
                h.settingsText().toUtf8() + "\r\n[Convert]\r\nSort=0\r\nWord=1\r\n");
    h.prompts.answers = {mw::gui::Ok};
    h.prompts.fileNames = {script};
    ASSERT_TRUE(h.trigger(QStringLiteral("miCvAhk")));
    // The second result opens a further tab instead of replacing the first.
    ASSERT_EQ(h.tabCaptions().size(), 2);
    // With Sort=0 the order is still btw then ty, and Word=1 adds "word: true" to each match.
    EXPECT_EQ(activeText(h), header + QStringLiteral("matches:\n"
                                                     "  - trigger: \"btw\"\n"
                                                     "    replace: \"by the way\"\n"
                                                     "    word: true\n"
                                                     "  - trigger: \"ty\"\n"
                                                     "    replace: \"thank you ty\"\n"
                                                     "    word: true\n"));
}

// Each case pairs a command with export content that fails its format check, and gives the error
// box's expected title and text. For example, the TextExpander line has four quoted fields where
// three are expected.
TEST(ConvertCommands, FormatAndReadingErrorsShowErrorBoxAndOpenNothing) {
    struct Case {
        const char* command;
        QByteArray content;
        QString title;
        QString text;
    };
    const Case cases[] = {
        {"miCvTxp", "\"a\",\"b\",\"c\",\"d\"\r\n",
         QStringLiteral("Invalid TextExpander export file"),
         QStringLiteral("Selected file is not correctly formatted\r\n"
                        "It contains 4 fields but 3 are expected")},
        {"miCvAbv", "<abreevy8 version=\"1\">\r\n", QStringLiteral("Invalid aBreevy8 export file"),
         QStringLiteral("Selected file is not correctly formatted")},
        {"miCvTxb", "{\"folders\": []}", QStringLiteral("Invalid TextBlaze export file"),
         QStringLiteral(
             "Unable to find any triggers in file\r\nSelect a TextBlaze JSON export file")},
    };
    // One harness serves all cases. export.txt is overwritten for each case, and the questions are
    // cleared so that index 1 is always the error box.
    MainWindowHarness h;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        h.prompts.questions.clear();
        h.prompts.answers = {mw::gui::Ok};
        h.prompts.fileNames = {h.dir.write(QStringLiteral("export.txt"), c.content)};
        ASSERT_TRUE(h.trigger(QString::fromLatin1(c.command)));
        // Two questions: the intro, then the error box, which offers Ok alone.
        ASSERT_EQ(h.prompts.questions.size(), 2u);
        EXPECT_EQ(h.prompts.questions[1].title, c.title);
        EXPECT_EQ(h.prompts.questions[1].text, c.text);
        EXPECT_EQ(h.prompts.questions[1].icon, PromptIcon::Error);
        EXPECT_EQ(h.prompts.questions[1].buttons, unsigned{mw::gui::Ok});
    }
    // A CSV reading fault names the record and field where it happened.
    h.prompts.questions.clear();
    h.prompts.answers = {mw::gui::Ok};
    h.prompts.fileNames = {
        h.dir.write(QStringLiteral("beef.csv"), "\"a\",\"b\",\"c\"\r\n\r\n\"d\",\"e\",\"f\"\r\n")};
    ASSERT_TRUE(h.trigger(QStringLiteral("miCvBtx")));
    ASSERT_EQ(h.prompts.questions.size(), 2u);
    EXPECT_EQ(h.prompts.questions[1].icon, PromptIcon::Error);
    EXPECT_TRUE(h.prompts.questions[1].text.contains(QStringLiteral("Wrong number of fields.")));
    EXPECT_TRUE(h.prompts.questions[1].text.contains(QStringLiteral("Record #: 2; Field #: 1")));
    // None of the failing runs opened a tab.
    EXPECT_EQ(h.window->documents().count(), 0);
}

namespace {
// Writes the file into a match/ subfolder and opens it in a tab. EXPECT is used rather than ASSERT
// because the helper returns a value. processEvents lets the window finish reacting to the new
// active tab before the next trigger.
QString openMatchFile(MainWindowHarness& h, const QString& name, const QByteArray& text) {
    const QString path = h.dir.write(QStringLiteral("match/") + name, text);
    EXPECT_NE(h.window->documents().openFile(path), nullptr);
    QApplication::processEvents();
    return path;
}
} // namespace

// The whole export: the dialog's texts, "&Convert", the folder, the file and the question.
TEST(ConvertCommands, CurrentFileToCsvWritesTheFileAndOffersTheFolder) {
    MainWindowHarness h;
    // Three entries: a trigger whose replacement holds a comma and escaped quotes, a regex entry,
    // and a block scalar with an empty line. In the CSV below, the regex entry has no row, the
    // quotes are doubled, and the block comes out on one row.
    const QString matchFile = openMatchFile(h, QStringLiteral("personal.yml"),
                                            "matches:\n"
                                            "  - trigger: one\n"
                                            "    replace: \"two, \\\"2\\\"\"\n"
                                            "    word: true\n"
                                            "  - regex: x\n"
                                            "    replace: y\n"
                                            "  - trigger: a\n"
                                            "    replace: |\n"
                                            "      first\n"
                                            "\n"
                                            "      last\n");
    // The folder chooser is answered with this new folder. Yes answers the closing "open the
    // folder" question.
    const QString out = h.dir.mkdir(QStringLiteral("out"));
    h.prompts.fileNames = {out};
    h.prompts.answers = {mw::gui::Yes};
    bool shown = false;
    // Armed before the trigger; it checks the dialog's texts, then presses the convert button.
    whenModal([&](QDialog& dialog) {
        shown = true;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Convert to CSV"));
        EXPECT_EQ(dialog.findChild<QPlainTextEdit*>(QStringLiteral("MemoCvCsv"))->toPlainText(),
                  QStringLiteral("This function will create a standard CSV\n"
                                 "file with the following fields:\n* Trigger\n"
                                 "* Replacement text\n* Label\n* Word trigger\n"
                                 "* Case propagation"));
        EXPECT_TRUE(dialog.findChild<QToolButton*>(QStringLiteral("PopError"))->isHidden());
        EXPECT_EQ(dialog.findChild<QStatusBar*>(QStringLiteral("StatusBar"))->currentMessage(),
                  QStringLiteral("Current file: personal.yml"));
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("BtnClose"))->text(),
                  QStringLiteral("Cl&ose"));
        // A successful export closes the dialog by itself.
        click(dialog, "BtnCvCsv");
        EXPECT_FALSE(dialog.isVisible());
    });
    ASSERT_TRUE(h.trigger(QStringLiteral("miCsv")));
    // Without this flag, a dialog that never opened would skip every check in the callback and
    // still pass.
    ASSERT_TRUE(shown);

    // The CSV takes the match file's base name with a .csv suffix, in the chosen folder.
    const QString csv = QDir(out).filePath(QStringLiteral("personal.csv"));
    EXPECT_EQ(mw::test::readAll(csv),
              QByteArray("\xEF\xBB\xBF"
                         "\"Trigger\",\"Replace\",\"Label\",\"Word\",\"Case\"\r\n"
                         "\"one\",\"two, \"\"2\"\"\",,\"true\",\r\n"
                         "\"a\",\"first \\\\n last \",,,\r\n"));
    ASSERT_EQ(h.prompts.dialogs.size(), 1u);
    // The folder dialog starts in the folder of the open match file.
    EXPECT_EQ(h.prompts.dialogs[0].folder, QFileInfo(matchFile).absolutePath());
    ASSERT_EQ(h.prompts.questions.size(), 1u);
    EXPECT_EQ(h.prompts.questions[0].title, QStringLiteral("CSV file created"));
    EXPECT_EQ(h.prompts.questions[0].text, QStringLiteral("CSV file created from match file:\r\n") +
                                               QDir::toNativeSeparators(csv) +
                                               QStringLiteral("\r\nDo you want to open the "
                                                              "folder now?"));
    EXPECT_EQ(h.prompts.questions[0].icon, PromptIcon::Question);
    EXPECT_EQ(h.prompts.questions[0].buttons, unsigned{mw::gui::Yes | mw::gui::No});
    // Yes leads to the new CSV being shown in the file manager.
    EXPECT_EQ(h.prompts.shownInFileManager, QStringList{csv});

    // A second export into the same folder replaces the file without a question; No leaves the
    // file manager alone; a cancelled folder choice writes nothing.
    QFile::remove(csv);
    // An existing "old" file with the CSV's name must be replaced without any overwrite question.
    h.dir.write(QStringLiteral("out/personal.csv"), "old");
    h.prompts.questions.clear();
    h.prompts.fileNames = {out};
    h.prompts.answers = {mw::gui::No};
    whenModal([](QDialog& dialog) { click(dialog, "BtnCvCsv"); });
    ASSERT_TRUE(h.trigger(QStringLiteral("miCsv")));
    EXPECT_TRUE(mw::test::readAll(csv).endsWith("\"a\",\"first \\\\n last \",,,\r\n"));
    // One question, the "open the folder" one; an overwrite question would make two.
    EXPECT_EQ(h.prompts.questions.size(), 1u);
    // Still one entry from the first export, since this list was not cleared: No showed nothing.
    EXPECT_EQ(h.prompts.shownInFileManager.size(), 1);

    QFile::remove(csv);
    h.prompts.questions.clear();
    // A cancelled folder choice must write no file and ask nothing.
    h.prompts.fileNames = {std::nullopt};
    whenModal([](QDialog& dialog) { click(dialog, "BtnCvCsv"); });
    ASSERT_TRUE(h.trigger(QStringLiteral("miCsv")));
    EXPECT_FALSE(QFileInfo::exists(csv));
    EXPECT_TRUE(h.prompts.questions.empty());
}

// A file that does not load as YAML keeps the dialog open with its own indicator; the error
// window holds the entry, and the main window's error toolbar stays hidden.
TEST(ConvertCommands, CsvDialogShowsParserErrorAndStaysOpen) {
    MainWindowHarness h;
    // The replacement opens a flow sequence with "[" and never closes it, so the file fails to
    // load as YAML.
    const QString matchFile = openMatchFile(h, QStringLiteral("broken.yml"),
                                            "matches:\n  - trigger: a\n    replace: [open\n");
    whenModal([&](QDialog& dialog) {
        click(dialog, "BtnCvCsv");
        // The convert click must leave the dialog up, showing the error through its own indicator
        // and status bar.
        ASSERT_TRUE(dialog.isVisible());
        EXPECT_TRUE(
            dialog.findChild<QToolButton*>(QStringLiteral("PopError"))->isVisibleTo(&dialog));
        EXPECT_EQ(dialog.findChild<QStatusBar*>(QStringLiteral("StatusBar"))->currentMessage(),
                  QStringLiteral("YAML parser error encountered in current file"));
        EXPECT_EQ(h.window->errorWindow()->statusText(),
                  QStringLiteral("YAML parser error encountered in current file"));
        // The report starts with fixed text and the file path; the position detail follows the
        // "(".
        const QString report = lf(h.window->errorWindow()->reportText());
        EXPECT_TRUE(report.startsWith(QStringLiteral("YAML parser error on loading file:\n") +
                                      matchFile +
                                      QStringLiteral("\nError message with line and column "
                                                     "number:\n(")))
            << report.toStdString();
        EXPECT_FALSE(report.contains(QStringLiteral("---")));
        // The indicator drops the error window down over the modal dialog.
        dialog.findChild<QToolButton*>(QStringLiteral("PopError"))->click();
        EXPECT_TRUE(h.window->errorWindow()->isVisible());
        h.window->errorWindow()->close();
        click(dialog, "BtnClose");
    });
    ASSERT_TRUE(h.trigger(QStringLiteral("miCsv")));
    // No folder dialog and no question: the export stopped at loading.
    EXPECT_TRUE(h.prompts.dialogs.empty());
    EXPECT_TRUE(h.prompts.questions.empty());
    // The error is kept to the dialog; the main window's TBError toolbar does not show it.
    EXPECT_FALSE(h.window->findChild<QToolBar*>(QStringLiteral("TBError"))->isVisible());
}

// Checks made before the dialog opens: the file on disk needs a "matches:" line, the tab must
// hold a saved file, and unsaved edits are announced because the export leaves them out.
TEST(ConvertCommands, CsvExportChecksTheSavedFileFirst) {
    MainWindowHarness h;
    // A file with no "matches:" line is refused with an error box before any dialog opens. No
    // whenModal is armed for these first checks.
    openMatchFile(h, QStringLiteral("plain.yml"), "# nothing here\n");
    ASSERT_TRUE(h.trigger(QStringLiteral("miCsv")));
    ASSERT_EQ(h.prompts.questions.size(), 1u);
    EXPECT_EQ(h.prompts.questions[0].title, QStringLiteral("No matches section"));
    EXPECT_EQ(h.prompts.questions[0].text,
              QStringLiteral("No matches section found in current file"));
    EXPECT_EQ(h.prompts.questions[0].icon, PromptIcon::Error);

    // Leaving an untitled tab for a YML tab and back keeps the command enabled.
    h.trigger(QStringLiteral("miNew"));
    QTabWidget* tabs = h.window->documents().tabWidget();
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(1);
    QApplication::processEvents();
    h.prompts.questions.clear();
    ASSERT_TRUE(h.trigger(QStringLiteral("miCsv")));
    ASSERT_EQ(h.prompts.questions.size(), 1u);
    // The untitled tab has no file on disk, so the command stops with this error.
    EXPECT_EQ(h.prompts.questions[0].title, QStringLiteral("File not saved"));
    EXPECT_EQ(h.prompts.questions[0].icon, PromptIcon::Error);

    const QString path = openMatchFile(h, QStringLiteral("edited.yml"),
                                       "matches:\n  - trigger: saved\n    replace: s\n");
    // The editor text is changed but not saved, so the file on disk still holds the "saved"
    // trigger.
    h.window->documents().active()->editor()->setText(
        QStringLiteral("matches:\n  - trigger: unsaved\n    replace: u\n"));
    h.prompts.questions.clear();
    // No on the unsaved-changes warning ends the command; no dialog is armed for this run.
    h.prompts.answers = {mw::gui::No};
    ASSERT_TRUE(h.trigger(QStringLiteral("miCsv")));
    ASSERT_EQ(h.prompts.questions.size(), 1u);
    EXPECT_EQ(h.prompts.questions[0].title, QStringLiteral("Unsaved changes"));
    EXPECT_TRUE(h.prompts.questions[0].text.startsWith(QStringLiteral("edited.yml has changes")));
    EXPECT_EQ(h.prompts.questions[0].icon, PromptIcon::Warning);
    EXPECT_EQ(h.prompts.questions[0].buttons, unsigned{mw::gui::Yes | mw::gui::No});

    const QString out = h.dir.mkdir(QStringLiteral("out"));
    // Yes on the warning goes on to the dialog; No then answers the "open the folder" question.
    h.prompts.answers = {mw::gui::Yes, mw::gui::No};
    h.prompts.fileNames = {out};
    whenModal([](QDialog& dialog) { click(dialog, "BtnCvCsv"); });
    ASSERT_TRUE(h.trigger(QStringLiteral("miCsv")));
    const QByteArray csv = mw::test::readAll(QDir(out).filePath(QStringLiteral("edited.csv")));
    // The CSV is built from the file on disk, so the unsaved edit is missing from it.
    EXPECT_TRUE(csv.contains("\"saved\",\"s\",,,\r\n")) << csv.toStdString();
    EXPECT_FALSE(csv.contains("unsaved"));
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST(ConvertCommands, SettingsDialogShowsAndSavesTheFiveSwitches) {
    // The harness starts with Word on and DeDup off. The other three switches show their values
    // when no key is given: Sort on, Case and empty-line separation off.
    MainWindowHarness h("[Convert]\nWord=1\nDeDup=0\n");
    // Lists each box as its caption plus "+" or "-", or "missing", so one comparison covers names,
    // captions and states.
    const auto boxes = [](QDialog& dialog) {
        QStringList state;
        for (const char* name : {"ChkCnvSort", "ChkCnvWd", "ChkCnvCase", "ChkCnvDup", "ChkCnvLn"}) {
            auto* box = dialog.findChild<QCheckBox*>(QString::fromLatin1(name));
            state.append(box == nullptr ? QStringLiteral("missing")
                                        : box->text() + (box->isChecked() ? u'+' : u'-'));
        }
        return state;
    };
    whenModal([&](QDialog& dialog) {
        EXPECT_EQ(
            boxes(dialog),
            (QStringList{"Apply alphanumeric sort to matches+", "Set all matches to word triggers+",
                         "Apply case propagation to all matches-", "Remove duplicate matches-",
                         "Separate matches by an empty line-"}));
        dialog.findChild<QCheckBox*>(QStringLiteral("ChkCnvLn"))->setChecked(true);
        // Cancel must discard the checked box: no LnSep key is written.
        click(dialog, "BtnCancel");
    });
    ASSERT_TRUE(h.trigger(QStringLiteral("miCvSet")));
    EXPECT_FALSE(h.settingsText().contains(QStringLiteral("LnSep")));

    whenModal([&](QDialog& dialog) {
        dialog.findChild<QCheckBox*>(QStringLiteral("ChkCnvSort"))->setChecked(false);
        dialog.findChild<QCheckBox*>(QStringLiteral("ChkCnvLn"))->setChecked(true);
        // Emits the help label's link signal directly. The handler must open the help URL and
        // leave the dialog open.
        Q_EMIT dialog.findChild<QLabel*>(QStringLiteral("LblCnvHelp"))->linkActivated({});
        EXPECT_TRUE(dialog.isVisible());
        click(dialog, "BtnSave");
    });
    ASSERT_TRUE(h.trigger(QStringLiteral("miCvSet")));
    const QString settings = lf(h.settingsText());
    // The trailing \n makes each key match its whole value; for example "Sort=0" must not match a
    // longer value.
    for (const char* line : {"Sort=0", "Word=1", "Case=0", "DeDup=0", "LnSep=1"})
        EXPECT_TRUE(settings.contains(QString::fromLatin1(line) + u'\n')) << line;
    EXPECT_TRUE(settings.contains(QStringLiteral("ActiveFolder="))); // the rest is kept
    // The one URL comes from the help link in the second dialog.
    ASSERT_EQ(h.prompts.openedUrls.size(), 1);
}

TEST(ConvertCommands, HelpOpensTheLocalConversionPage) {
    MainWindowHarness h;
    ASSERT_TRUE(h.trigger(QStringLiteral("miCvHlp")));
    ASSERT_EQ(h.prompts.openedUrls.size(), 1);
    const QUrl url(h.prompts.openedUrls[0]);
    ASSERT_TRUE(url.isLocalFile());
    // The help page is a local file that must exist on disk, not a web address.
    EXPECT_TRUE(url.toLocalFile().endsWith(QStringLiteral("/usage/convert/index.html")));
    EXPECT_TRUE(QFileInfo::exists(url.toLocalFile()));
}
