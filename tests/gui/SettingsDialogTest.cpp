/*
 * Drives the settings dialog through a main-window harness. Each test arms a whenModal handler,
 * runs a menu command that opens the modal dialog, and works its controls, which it finds by
 * object name. It then reads the settings file back to see which keys were written. The tests
 * cover which page each command opens, controls that write at once, Save versus Cancel for the
 * sort order and for the open editors, the Paths page clipboard actions, and the choice of the
 * Espanso program. The helpers compare the settings by whole lines after normalising line endings.
 */
#include "gui/settings/SettingsDialog.h"
#include "GuiWaits.h"
#include "MainWindowHarness.h"
#include "core/settings/IniFile.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/settings/SettingsController.h"
#include "gui/settings/UpdateController.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/workspace/FolderController.h"
#include "support/Printers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolBar>
#include <Qsci/qsciscintilla.h>

using mw::gui::SettingsDialog;
using mw::gui::SettingsPage;
using mw::test::MainWindowHarness;
using mw::test::whenModal;
using namespace Qt::Literals::StringLiterals;

namespace {

// EXPECT_NE rather than ASSERT records a missing widget by name and still returns the lookup
// result, nullptr included.
template <typename W> W* child(QWidget& parent, const char* name) {
    auto* widget = parent.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

QWidget* page(SettingsDialog& dialog, const char* name) {
    return child<QWidget>(dialog, name);
}

// Opens the settings dialog through `command` and runs `act` on it.
void withSettings(MainWindowHarness& h, const char* command,
                  std::function<void(SettingsDialog&)> act) {
    // The handler is armed before the command runs because triggering the command opens the modal
    // dialog, and the checks have to run while it is shown.
    whenModal<SettingsDialog>(std::move(act));
    ASSERT_TRUE(h.trigger(QString::fromLatin1(command)));
    // Once the command returns, no modal widget may remain, so each act must close the dialog
    // itself.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

QString settingsLines(const MainWindowHarness& h) {
    // CRLF is turned into LF so that line matching works whatever line ending the file was written
    // with.
    return h.settingsText().replace(u"\r\n"_s, u"\n"_s);
}

bool hasLine(const MainWindowHarness& h, const QString& line) {
    // Padding both sides with newlines makes the match whole-line. "TabSize=6" therefore does not
    // match a line "TabSize=60" or "XTabSize=6", and the first and last lines of the file still
    // match.
    return (u"\n"_s + settingsLines(h) + u"\n"_s).contains(u"\n"_s + line + u"\n"_s);
}

} // namespace

TEST(SettingsDialog, EachCommandOpensItsPageAndOpeningWritesNothing) {
    MainWindowHarness h;
    struct Case {
        const char* command;
        SettingsPage page;
        const char* pageName;
        const char* button;
    };
    // Each case gives a command, the page enum it should select, the object name of the stacked
    // page, and the left-hand button that should be checked.
    const Case cases[] = {{"miProps", SettingsPage::General, "TabGen", "BtnGeneral"},
                          {"miChkPaths", SettingsPage::Paths, "TabPaths", "BtnPaths"},
                          {"miUpdate", SettingsPage::Update, "TabUpdate", "BtnUpdate"},
                          {"iYamlSet", SettingsPage::Sort, "TabSort", "BtnSort"},
                          {"miCvSet", SettingsPage::Convert, "TabCnv", "BtnConvert"}};
    // The file bytes are saved before any dialog opens. Opening every page, switching to Style and
    // cancelling must leave them byte-for-byte equal.
    const QByteArray before = mw::test::readAll(h.settingsPath());
    for (const Case& c : cases) {
        withSettings(h, c.command, [&c](SettingsDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), u"TfProps"_s);
            EXPECT_EQ(dialog.windowTitle(), u"Settings"_s);
            EXPECT_EQ(dialog.currentPage(), c.page) << c.command;
            auto* pages = child<QStackedWidget>(dialog, "PgCtrlProps");
            EXPECT_EQ(pages->currentWidget()->objectName(), QString::fromLatin1(c.pageName));
            EXPECT_TRUE(child<QPushButton>(dialog, c.button)->isChecked()) << c.command;
            // The left-hand buttons change the page.
            child<QPushButton>(dialog, "BtnStyle")->click();
            EXPECT_EQ(dialog.currentPage(), SettingsPage::Style);
            child<QPushButton>(*page(dialog, "TabStyle"), "BtnCancel")->click();
        });
    }
    EXPECT_EQ(mw::test::readAll(h.settingsPath()), before);

    // The commands sit in their menus; "Settings" is on the toolbar too.
    const auto menuIds = [&h](const char* menu) {
        QStringList ids;
        for (QAction* action :
             h.window->menuBar()->findChild<QMenu*>(QString::fromLatin1(menu))->actions())
            ids.append(action->isSeparator() ? u"-"_s : action->objectName());
        return ids;
    };
    EXPECT_TRUE(menuIds("mFolder").contains(u"miChkPaths"_s));
    EXPECT_TRUE(menuIds("mTools").contains(u"miHexUni"_s));
    EXPECT_TRUE(menuIds("mTools").contains(u"miProps"_s));
    EXPECT_EQ(menuIds("mHelp"), (QStringList{"miHelpIndex", "miDocs", "miTips", "miSync",
                                             "miShortcuts", "-", "miUpdate", "miChgLog",
                                             "miLicense", "-", "miStats", "miUses", "miAbt"}));
    auto* toolbar = h.window->findChild<QToolBar*>(u"TBMain"_s);
    // The toolbar must hold the same QAction object that the command registry returns, not a copy.
    EXPECT_TRUE(toolbar->actions().contains(h.window->commands().action(u"miProps"_s)));
}

// General values are written when they change, Cancel keeps them, the open tabs follow only on
// Save, and a tab opened afterwards takes them.
TEST(SettingsDialog, GeneralControlsWriteTheirKeysAtOnce) {
    MainWindowHarness h;
    const QString file = h.dir.write(u"match/a.yml"_s, "matches:\n  - trigger: a\n");
    mw::gui::EditorView* open = h.window->documents().openFile(file);
    ASSERT_NE(open, nullptr);
    withSettings(h, "miProps", [&h](SettingsDialog& dialog) {
        QWidget& general = *page(dialog, "TabGen");
        struct Step {
            std::function<void()> act;
            QStringList lines;
        };
        const auto box = [&general](const char* name) {
            return child<QCheckBox>(general, name);
        };
        const auto spin = [&general](const char* name) {
            return child<QSpinBox>(general, name);
        };
        const auto combo = [&general](const char* name) {
            return child<QComboBox>(general, name);
        };
        // The steps run in order, and each one starts from what the earlier steps left. The
        // expected lines trace the spin values. RtMarginPos goes from 80 to 81 on stepUp. TabSize
        // goes from 4 to 6 with stepBy(2), and the open editor still shows 4 at the end.
        // IndentSize reads 3 after one stepUp, and SwapSeconds reads 5 after stepBy(3). Two combo
        // indices write two keys each; for example, ComboLnNum index 2 writes ShowLineNum=1 and
        // LineNumEvery=0.
        const Step steps[] = {
            {[&] { combo("ComboLnNum")->setCurrentIndex(2); }, {"ShowLineNum=1", "LineNumEvery=0"}},
            {[&] { combo("ComboLnNum")->setCurrentIndex(0); }, {"ShowLineNum=0", "LineNumEvery=0"}},
            {[&] { box("ChkLastSet")->click(); }, {"LoadLastSet=1"}},
            {[&] { box("ChkRtMargin")->click(); }, {"ShowRtMargin=0"}},
            {[&] { spin("EditRtMargin")->stepUp(); }, {"RtMarginPos=81"}},
            {[&] { combo("ComboWdWrap")->setCurrentIndex(1); },
             {"WordWrapLines=1", "WrapToWindow=0"}},
            {[&] { combo("ComboWdWrap")->setCurrentIndex(0); },
             {"WordWrapLines=0", "WrapToWindow=0"}},
            {[&] { spin("EditTabSp")->stepBy(2); }, {"TabSize=6"}},
            {[&] { spin("EditIndentSp")->stepUp(); }, {"IndentSize=3"}},
            {[&] { box("ChkHints")->click(); }, {"ShowHints=0"}},
            {[&] { box("ChkLnBg")->click(); }, {"HighlightLine=0"}},
            {[&] { box("ChkZoom")->click(); }, {"SaveZoom=1"}},
            {[&] { box("ChkPath")->click(); }, {"ShowPath=0"}},
            {[&] { spin("EditSwapSec")->stepBy(3); }, {"SwapSeconds=5"}},
            {[&] { box("ChkSwap")->click(); }, {"SwapCopies=0"}},
        };
        // The lines are checked straight after each act, with no Save, because these controls
        // write their keys at once. A failure prints the whole file.
        for (const Step& step : steps) {
            step.act();
            for (const QString& line : step.lines)
                EXPECT_TRUE(hasLine(h, line)) << line.toStdString() << "\n"
                                              << settingsLines(h).toStdString();
        }
        // Unticking ChkSwap in the last step disables the seconds spin box.
        EXPECT_FALSE(spin("EditSwapSec")->isEnabled());
        // The spin boxes change by their arrows only.
        EXPECT_TRUE(spin("EditTabSp")->findChild<QLineEdit*>()->isReadOnly());
        EXPECT_EQ(spin("EditRtMargin")->minimum(), 18);
        EXPECT_EQ(spin("EditRtMargin")->maximum(), 126);
        EXPECT_EQ(spin("EditTabSp")->toolTip(), u"Range 2-8"_s);
        child<QPushButton>(general, "BtnCancel")->click();
    });
    // Cancel does not undo keys that were already written. The editor that was open keeps tab
    // width 4 and its line-number margin. A document made afterwards takes the written values: tab
    // width 6, no number margin (ComboLnNum index 0), and no edge line (ShowRtMargin=0).
    EXPECT_TRUE(hasLine(h, u"TabSize=6"_s));
    EXPECT_EQ(open->editor()->tabWidth(), 4);
    EXPECT_EQ(open->editor()->marginWidth(0) > 0, true);
    mw::gui::EditorView* later = h.window->documents().newDocument();
    EXPECT_EQ(later->editor()->tabWidth(), 6);
    EXPECT_EQ(later->editor()->marginWidth(0), 0);
    EXPECT_EQ(later->editor()->edgeMode(), QsciScintilla::EdgeNone);
}

TEST(SettingsDialog, SaveBringsTheOpenEditorsInLine) {
    MainWindowHarness h;
    const QString file = h.dir.write(u"match/a.yml"_s, "matches:\n  - trigger: a\n");
    mw::gui::EditorView* first = h.window->documents().openFile(file);
    mw::gui::EditorView* second = h.window->documents().newDocument();
    // Tab 0 is the file that was opened, so the title carries its path until ChkPath is toggled
    // and saved.
    h.window->documents().tabWidget()->setCurrentIndex(0);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(h.window->windowTitle(), u"Matchwright - "_s + file);
    withSettings(h, "miProps", [](SettingsDialog& dialog) {
        QWidget& general = *page(dialog, "TabGen");
        child<QSpinBox>(general, "EditTabSp")->setValue(8);
        child<QSpinBox>(general, "EditRtMargin")->setValue(100);
        child<QComboBox>(general, "ComboLnNum")->setCurrentIndex(0);
        child<QComboBox>(general, "ComboWdWrap")->setCurrentIndex(0);
        child<QCheckBox>(general, "ChkPath")->click();
        // Save, unlike Cancel in the test above, applies the values to every open editor, the new
        // untitled one included.
        child<QPushButton>(general, "BtnSave")->click();
    });
    for (mw::gui::EditorView* document : {first, second}) {
        EXPECT_EQ(document->editor()->tabWidth(), 8);
        EXPECT_EQ(document->editor()->edgeColumn(), 100);
        EXPECT_EQ(document->editor()->marginWidth(0), 0);
        EXPECT_EQ(document->editor()->wrapMode(), QsciScintilla::WrapNone);
    }
    // Word-wrap index 0 must also move the menu's radio state to the iWrapNo action.
    EXPECT_TRUE(h.window->commands().action(u"iWrapNo"_s)->isChecked());
    EXPECT_EQ(h.window->windowTitle(), u"Matchwright"_s);
}

TEST(SettingsDialog, StylePageKeepsFontSizeAndDefaultStyleInStep) {
    MainWindowHarness h;
    withSettings(h, "miProps", [&h](SettingsDialog& dialog) {
        child<QPushButton>(dialog, "BtnStyle")->click();
        QWidget& style = *page(dialog, "TabStyle");
        auto* fonts = child<QListWidget>(style, "LBFont");
        auto* size = child<QSpinBox>(style, "EditFontSize");
        auto* standard = child<QCheckBox>(style, "ChkStyleDef");
        auto* sample = child<QPlainTextEdit>(style, "MemoSample");
        EXPECT_EQ(standard->text(), u"Use default style    "_s);
        ASSERT_GT(fonts->count(), 1);
        EXPECT_EQ(fonts->currentItem()->text(), u"Consolas"_s);
        // The font list must be sorted case-insensitively, so that each name compares less than or
        // equal to the next.
        for (int i = 1; i < fonts->count(); ++i)
            EXPECT_LE(
                fonts->item(i - 1)->text().compare(fonts->item(i)->text(), Qt::CaseInsensitive), 0);
        EXPECT_TRUE(standard->isChecked());
        EXPECT_EQ(sample->toPlainText(), u"Sample - Consolas 11 point size"_s);

        // Changing the size unticks the default-style box, writes EditorFontSize at once and
        // updates the sample text and its font.
        size->setValue(12);
        EXPECT_FALSE(standard->isChecked());
        EXPECT_TRUE(hasLine(h, u"EditorFontSize=12"_s));
        EXPECT_EQ(sample->toPlainText(), u"Sample - Consolas 12 point size"_s);
        EXPECT_EQ(sample->font().pointSize(), 12);

        // A row other than the current one is picked so that setCurrentRow really changes the
        // selection and the font key is written.
        const int other = fonts->currentRow() == 0 ? 1 : 0;
        fonts->setCurrentRow(other);
        const QString family = fonts->item(other)->text();
        EXPECT_TRUE(hasLine(h, u"EditorFontName="_s + family));
        EXPECT_EQ(sample->toPlainText(), u"Sample - "_s + family + u" 12 point size"_s);

        // Ticking the box restores Consolas 11 in both the controls and the file.
        standard->click(); // back to the default style
        EXPECT_TRUE(standard->isChecked());
        EXPECT_EQ(size->value(), 11);
        EXPECT_EQ(fonts->currentItem()->text(), u"Consolas"_s);
        EXPECT_TRUE(hasLine(h, u"EditorFontName=Consolas"_s));
        EXPECT_TRUE(hasLine(h, u"EditorFontSize=11"_s));
        standard->click(); // the default in use cannot be unticked
        EXPECT_TRUE(standard->isChecked());
        // QSpinBox emits no change when the value is set to the one it already holds, so the box
        // stays ticked.
        size->setValue(11); // no change, nothing to do
        EXPECT_TRUE(standard->isChecked());
    });
}

TEST(SettingsDialog, SortOrderIsSavedOnlyOnSaveAndTheListShowsEveryKind) {
    MainWindowHarness h(
        "[Yaml]\nSortTypes=1\nSortSingle=3\nSortBasic=0\nSortMulti=1\nSortRegex=2\n");
    // The first pass cancels and must leave the stored order alone; the second pass repeats the
    // same clicks and saves.
    for (const bool save : {false, true}) {
        withSettings(h, "iYamlSet", [save](SettingsDialog& dialog) {
            QWidget& sort = *page(dialog, "TabSort");
            auto* all = child<QCheckBox>(sort, "ChkSortAll");
            auto* list = child<QListWidget>(sort, "ListBoxYml");
            auto* up = child<QPushButton>(sort, "BtnUp");
            auto* down = child<QPushButton>(sort, "BtnDown");
            // The four kinds start in stored order: Basic 0, Multi 1, Regex 2, Single 3.
            ASSERT_EQ(list->count(), 4);
            // Every row is on screen, tall enough to read.
            for (int row = 0; row < 4; ++row) {
                const QRect rect = list->visualItemRect(list->item(row));
                EXPECT_GE(rect.height(), list->fontMetrics().height()) << row;
                EXPECT_TRUE(list->viewport()->rect().contains(rect)) << row;
            }
            EXPECT_FALSE(all->isChecked());
            EXPECT_EQ(list->currentRow(), 0);
            EXPECT_FALSE(up->isEnabled());
            EXPECT_TRUE(down->isEnabled());
            // On the last row only Up is enabled. Clicking it moves Single above Regex, and the
            // selection follows to row 2.
            list->setCurrentRow(3);
            EXPECT_TRUE(up->isEnabled());
            EXPECT_FALSE(down->isEnabled());
            up->click();
            EXPECT_EQ(list->currentRow(), 2);
            // Ticking ChkSortAll disables the list and its move buttons.
            all->click();
            EXPECT_FALSE(list->isEnabled());
            EXPECT_FALSE(up->isEnabled());
            child<QPushButton>(sort, save ? "BtnSave" : "BtnCancel")->click();
        });
        if (!save) {
            EXPECT_TRUE(hasLine(h, u"SortSingle=3"_s));
            EXPECT_TRUE(hasLine(h, u"SortTypes=1"_s));
            continue;
        }
        // The saved values show the swap: Single becomes 2 and Regex becomes 3. SortTypes=1 was
        // shown as ChkSortAll unticked, so ticking the box saves SortTypes=0.
        for (const char* line :
             {"SortSingle=2", "SortBasic=0", "SortMulti=1", "SortRegex=3", "SortTypes=0"})
            EXPECT_TRUE(hasLine(h, QString::fromLatin1(line))) << line;
    }
}

TEST(SettingsDialog, UpdateFrequencyIsWrittenAtOnce) {
    // A stored interval of 5 matches none of the 0, 3, 7 or 28 buttons, so none starts checked.
    MainWindowHarness h("[Update]\nCheckInterval=5\nAddress=https://mirror.example/mwu.htm\n");
    const QDate today(2026, 12, 3);
    // The clock is fixed, so the written LastDate and the next-check date can be predicted
    // exactly.
    h.window->settingsController().updates().setClock([today] { return today; });
    withSettings(h, "miUpdate", [&](SettingsDialog& dialog) {
        QWidget& update = *page(dialog, "TabUpdate");
        for (const char* name : {"RadUp00", "RadUp03", "RadUp07", "RadUp28"})
            EXPECT_FALSE(child<QRadioButton>(update, name)->isChecked()) << name;
        auto* next = child<QLabel>(update, "LblNextCheck");
        EXPECT_EQ(next->text(), u"Date of next automatic check: not assigned"_s);
        EXPECT_EQ(child<QLabel>(update, "LblLatest")->text(), u"?.?.?.?"_s);
        EXPECT_EQ(child<QPlainTextEdit>(update, "MemoUpdate")->toPlainText(),
                  u"Click the button below to check now for an updated version"_s);

        // Choosing 7 writes the interval and today's date in IniFile's own date format. The label
        // then shows the date 7 days ahead in the locale's ddd d MMM yyyy form.
        child<QRadioButton>(update, "RadUp07")->click();
        const mw::settings::IniFile ini = mw::settings::IniFile::openOrDefaults(h.settingsPath());
        EXPECT_TRUE(hasLine(h, u"CheckInterval=7"_s));
        EXPECT_TRUE(hasLine(h, u"LastDate="_s + ini.dateToText(today)));
        EXPECT_EQ(next->text(), u"Date of next automatic check: "_s +
                                    QLocale().toString(today.addDays(7), u"ddd d MMM yyyy"_s));

        // Never removes CheckInterval and LastDate but keeps the Address key in the section.
        child<QRadioButton>(update, "RadUp00")->click();
        EXPECT_FALSE(settingsLines(h).contains(u"CheckInterval"_s));
        EXPECT_FALSE(settingsLines(h).contains(u"LastDate"_s));
        EXPECT_TRUE(hasLine(h, u"Address=https://mirror.example/mwu.htm"_s));
        EXPECT_EQ(next->text(), u"Date of next automatic check: not assigned"_s);
        child<QPushButton>(update, "BtnClose")->click();
    });

    // Without an address of its own, "Never" leaves no Update section at all.
    MainWindowHarness plain("[Update]\nCheckInterval=3\n");
    withSettings(plain, "miUpdate", [](SettingsDialog& dialog) {
        QWidget& update = *page(dialog, "TabUpdate");
        EXPECT_TRUE(child<QRadioButton>(update, "RadUp03")->isChecked());
        child<QRadioButton>(update, "RadUp00")->click();
    });
    EXPECT_FALSE(settingsLines(plain).contains(u"[Update]"_s));
}

TEST(SettingsDialog, PathsPageShowsAndCopiesTheFolders) {
    mw::test::TempDir place;
    const QString packages = place.mkdir(u"tools/.espanso/match/packages"_s);
    // The settings turn on the portable folder and name the package folder inside a separate temp
    // tree.
    MainWindowHarness h("PortableFolder=1\nPkgFolder=" + packages.toUtf8() + "\n");
    // The first location is the config folder under the harness directory, and the second is
    // empty.
    h.window->folders().setLocations({h.dir.filePath(u"config"_s), QString()});
    const QString portableDefault = place.filePath(u"tools/.espanso/match"_s);
    const QString portableConfig = place.filePath(u"tools/.espanso/config"_s);
    withSettings(h, "miChkPaths", [&](SettingsDialog& dialog) {
        QWidget& paths = *page(dialog, "TabPaths");
        EXPECT_EQ(child<QRadioButton>(paths, "RadPorDef")->toolTip(), portableDefault);
        EXPECT_EQ(child<QRadioButton>(paths, "RadPorCfg")->toolTip(), portableConfig);
        EXPECT_EQ(child<QRadioButton>(paths, "RadActive")->toolTip(), h.matchFolder());
        EXPECT_EQ(child<QRadioButton>(paths, "RadPkg")->toolTip(), packages);
        auto* copySelected = paths.findChild<QAction*>(u"iCopySel"_s);
        ASSERT_NE(copySelected, nullptr);
        // Copy selected stays disabled until a folder button is chosen.
        EXPECT_FALSE(copySelected->isEnabled());
        child<QRadioButton>(paths, "RadPorCfg")->click();
        EXPECT_TRUE(copySelected->isEnabled());
        copySelected->trigger();
        EXPECT_EQ(h.prompts.clipboard, portableConfig);
        ASSERT_FALSE(h.prompts.questions.empty());
        EXPECT_EQ(h.prompts.questions.back().title, u"Clipboard updated"_s);
        EXPECT_EQ(h.prompts.questions.back().text, u"Folder path copied to clipboard"_s);

        paths.findChild<QAction*>(u"iCopyAll"_s)->trigger();
        // Copy all writes each entry as a "* label:" line followed by its path, with CRLF line
        // ends.
        EXPECT_TRUE(h.prompts.clipboard.contains(u"* Portable Espanso default folder:\r\n"_s +
                                                 portableDefault + u"\r\n"_s));
        EXPECT_EQ(h.prompts.questions.back().text, u"Folder paths copied to clipboard"_s);

        // The install default folder does not exist here: nothing is copied.
        h.prompts.clipboard = u"before"_s;
        paths.findChild<QAction*>(u"iCopySub"_s)->trigger();
        EXPECT_EQ(h.prompts.clipboard, u"before"_s);
        EXPECT_EQ(h.prompts.questions.back().title, u"Copy paths"_s);
        EXPECT_EQ(h.prompts.questions.back().icon, mw::gui::PromptIcon::Error);
        // Creating a subfolder under config/espanso/match makes the install default folder exist,
        // so the next copy succeeds and lists the subfolder.
        h.dir.mkdir(u"config/espanso/match/work"_s);
        paths.findChild<QAction*>(u"iCopySub"_s)->trigger();
        EXPECT_TRUE(h.prompts.clipboard.contains(h.dir.filePath(u"config/espanso/match/work"_s)));
        EXPECT_EQ(h.prompts.questions.back().text,
                  u"Folder and subfolder paths copied to clipboard"_s);

        // Emitting linkActivated with an empty link must close the dialog and open the help page
        // through prompts.openUrl.
        Q_EMIT child<QLabel>(paths, "LblPathHelp")->linkActivated({});
        EXPECT_FALSE(dialog.isVisible());
    });
    ASSERT_FALSE(h.prompts.openedUrls.isEmpty());
    EXPECT_TRUE(h.prompts.openedUrls.back().endsWith(u"/usage/folder/index.html"_s));

    // No portable Espanso: both entries are disabled and copied as not assigned.
    MainWindowHarness none;
    // With no running Espanso reported, both portable entries are disabled, and Copy all writes
    // "Not assigned" for each of them.
    none.window->settingsController().setRunningEspanso([] { return std::nullopt; });
    withSettings(none, "miChkPaths", [&none](SettingsDialog& dialog) {
        QWidget& paths = *page(dialog, "TabPaths");
        auto* portable = child<QRadioButton>(paths, "RadPorDef");
        EXPECT_FALSE(portable->isEnabled());
        EXPECT_EQ(portable->text(), u"Portable default folder not assigned"_s);
        EXPECT_EQ(child<QRadioButton>(paths, "RadPorCfg")->text(),
                  u"Portable config folder not assigned"_s);
        paths.findChild<QAction*>(u"iCopyAll"_s)->trigger();
        EXPECT_EQ(none.prompts.clipboard.count(u"\r\nNot assigned\r\n"_s), 2);
    });
}

TEST(SettingsDialog, EspansoProgramIsChosenOnThePathsPage) {
    MainWindowHarness h;
    const QString program = h.dir.write(u"bin/espanso"_s, "#!/bin/sh\n");
    // Only the owner execute bit is set, so the script counts as an executable program, unlike the
    // text file.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString text = h.dir.write(u"notes.txt"_s, "not a program");
    withSettings(h, "miChkPaths", [&](SettingsDialog& dialog) {
        QWidget& paths = *page(dialog, "TabPaths");
        auto* shown = child<QLabel>(paths, "LblEspansoExe");
        auto* usePath = child<QPushButton>(paths, "BtnEspansoPath");
        EXPECT_FALSE(usePath->isEnabled());

        // Each click on BtnEspansoExe takes one queued answer. A file that is not a program brings
        // up an "Espanso program" message and writes nothing.
        h.prompts.fileNames = {text};
        child<QPushButton>(paths, "BtnEspansoExe")->click();
        EXPECT_EQ(h.prompts.questions.back().title, u"Espanso program"_s);
        EXPECT_FALSE(settingsLines(h).contains(u"EspansoExe"_s));

        h.prompts.fileNames = {std::nullopt}; // cancelled
        child<QPushButton>(paths, "BtnEspansoExe")->click();
        EXPECT_FALSE(settingsLines(h).contains(u"EspansoExe"_s));

        h.prompts.fileNames = {program};
        child<QPushButton>(paths, "BtnEspansoExe")->click();
        EXPECT_TRUE(hasLine(h, u"EspansoExe="_s + program));
        EXPECT_EQ(shown->text(), program);
        EXPECT_TRUE(usePath->isEnabled());

        // Using the PATH again removes the EspansoExe key and disables the button once more.
        usePath->click();
        EXPECT_FALSE(settingsLines(h).contains(u"EspansoExe"_s));
        EXPECT_FALSE(usePath->isEnabled());
    });
}
