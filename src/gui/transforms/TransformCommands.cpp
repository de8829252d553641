/*
 * Registers the Yaml tool commands and the tabs-to-spaces command, and builds the Yaml drop-down
 * button from them. Sorting works on the active editor's text. Adding an option to all matches,
 * reindenting and reordering keys read the active tab's saved file, which savedFileOfActive gives
 * only after checking the tab was saved and asking about unsaved edits. Results go through
 * present, which opens a new tab or routes the failure to the error report or an error box. Tabs
 * into spaces rewrites the selection or the whole text in place as one undo step, then restores
 * selection and scroll by line and visual column.
 */
#include "gui/transforms/TransformCommands.h"

#include "core/settings/IniFile.h"
#include "core/transforms/MatchOptions.h"
#include "core/transforms/Reindent.h"
#include "core/transforms/ReorderKeys.h"
#include "core/transforms/SortMatches.h"
#include "core/transforms/TabsToSpaces.h"
#include "core/workspace/Utf8Offsets.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/Icons.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"
#include "gui/transforms/ReorderKeysDialog.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <Qsci/qsciscintilla.h>
#include <optional>

namespace mw::gui {

namespace {

using transforms::TransformFailure;
using transforms::TransformResult;

// The drop-down's item order: each "-" becomes a separator, and an id with no registered action is
// skipped.
const QStringList kYamlMenu = {QStringLiteral("iSortFile"),  QStringLiteral("iYamlSet"),
                               QStringLiteral("-"),          QStringLiteral("iAllWord"),
                               QStringLiteral("iAllCase"),   QStringLiteral("-"),
                               QStringLiteral("iReOrder"),   QStringLiteral("-"),
                               QStringLiteral("iIndentStd"), QStringLiteral("iIndentMax")};

// The top-level window holding the document tabs, used as the parent of the modal reorder dialog.
QWidget* dialogParent(Workbench& wb) {
    return wb.documents().tabWidget()->window();
}

// The saved file of the active tab, for a command (titled `title`) that reads the file rather
// than the editor: nothing when the tab was never saved (the user is told so), or when it holds
// unsaved edits and the user chooses not to go on with the saved file.
std::optional<QString> savedFileOfActive(Workbench& wb, const QString& title) {
    // With no active tab, nothing is asked and nothing is returned.
    EditorView* active = wb.documents().active();
    if (active == nullptr)
        return std::nullopt;
    if (active->isNewFile()) {
        wb.prompts().message(title,
                             QStringLiteral("The current tab has never been saved to a file.\r\n"
                                            "This command reads the saved file: save the tab "
                                            "first, then run the command again."),
                             PromptIcon::Information, Ok);
        return std::nullopt;
    }
    // The question is asked only for a modified tab, and any answer other than Yes stops the
    // command.
    if (active->isModified() &&
        wb.prompts().message(title,
                             QStringLiteral("The current tab has changes that are not saved.\r\n"
                                            "This command reads the saved file, so these changes "
                                            "will not be part of the result.\r\n\r\n"
                                            "Continue with the saved file?"),
                             PromptIcon::Question, Yes | No) != Yes)
        return std::nullopt;
    return active->fileName();
}

// Opens the result in a new tab, or shows why there is none.
void present(Workbench& wb, const TransformResult& result) {
    if (result) {
        wb.documents().openTextInNewTab(result->text());
        return;
    }
    // Parser reports go to the workbench's report with their status text; every other failure is
    // an error box with the failure's own caption.
    const TransformFailure& failure = result.error();
    if (failure.kind == TransformFailure::Kind::ParserReport)
        wb.publishErrorReport(failure.text, failure.status);
    else
        wb.prompts().error(failure.caption, failure.text);
}

void sortCurrentFile(Workbench& wb) {
    EditorView* active = wb.documents().active();
    if (active == nullptr)
        return;
    const settings::IniFile ini = settings::IniFile::openOrDefaults(wb.settingsFilePath());
    QTabWidget* tabs = wb.documents().tabWidget();
    // Sorts the editor's live text, unsaved edits included, and passes the active tab's caption,
    // found by its index in the tab widget.
    present(wb, transforms::sortMatches(active->text(), transforms::SortSettings::fromIni(ini),
                                        wb.activeFolder(), tabs->tabText(tabs->indexOf(active))));
}

void addOptionToAll(Workbench& wb, transforms::MatchOption option, const QString& title) {
    const auto path = savedFileOfActive(wb, title);
    if (!path)
        return;
    // Any earlier report is hidden before the run, so it does not stay beside a new result; a new
    // parser failure shows one again through present.
    wb.hideErrorReport();
    present(wb, transforms::addOptionToAllMatches(*path, option));
}

void reindent(Workbench& wb, transforms::IndentMode mode, const QString& title) {
    const auto path = savedFileOfActive(wb, title);
    if (!path)
        return;
    wb.hideErrorReport();
    present(wb, transforms::reindentFile(*path, mode));
}

void reorderKeys(Workbench& wb, const QString& title) {
    const auto path = savedFileOfActive(wb, title);
    if (!path)
        return;
    // The file is read here only to check for a matches section before the dialog opens; a read
    // failure shows the path and the reader's error text.
    const auto file = transforms::readSourceFile(*path);
    if (!file) {
        wb.prompts().error(title, QStringLiteral("The file could not be read:\r\n") + *path +
                                      QStringLiteral("\r\n") + file.error());
        return;
    }
    if (!transforms::hasMatchesSection(file->bytes)) {
        const TransformFailure failure = transforms::noMatchesSection();
        wb.prompts().error(failure.caption, failure.text);
        return;
    }
    // The dialog does its own rewriting and error display, so nothing is presented here after exec
    // returns.
    ReorderKeysDialog dialog(wb, *path, dialogParent(wb));
    dialog.exec();
}

// One caret or anchor end: its line and its column with tabs expanded, which the expansion keeps.
struct VisualPosition {
    long line;
    long column;
};

// Taken before the replacement, because byte offsets afterwards no longer point at the same text.
VisualPosition visualPosition(QsciScintilla* editor, long position) {
    const long line = editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                            static_cast<unsigned long>(position));
    const long column = editor->SendScintilla(QsciScintillaBase::SCI_GETCOLUMN,
                                              static_cast<unsigned long>(position));
    return {line, column};
}

// SCI_FINDCOLUMN maps the line and visual column back to a byte position in the rewritten text,
// stopping at the line end if the line is shorter.
long positionOf(QsciScintilla* editor, VisualPosition at) {
    return editor->SendScintilla(QsciScintillaBase::SCI_FINDCOLUMN,
                                 static_cast<unsigned long>(at.line), at.column);
}

void tabsIntoSpaces(EditorView& document) {
    QsciScintilla* editor = document.editor();
    const QString text = editor->text();
    const long mode = editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONMODE);
    // Byte offsets into Scintilla's UTF-8 text, with start never after end whichever way the user
    // selected.
    long byteFrom = editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    long byteTo = editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
    const bool columnBlock =
        mode == QsciScintillaBase::SC_SEL_RECTANGLE || mode == QsciScintillaBase::SC_SEL_THIN;
    // A column block or an empty selection converts the whole document, from 0 to its length in
    // bytes.
    if (columnBlock || byteTo <= byteFrom) {
        byteFrom = 0;
        byteTo = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    } else if (mode == QsciScintillaBase::SC_SEL_LINES) {
        const auto lineOf = [editor](long position) {
            return static_cast<unsigned long>(editor->SendScintilla(
                QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
        };
        byteFrom = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, lineOf(byteFrom));
        byteTo = editor->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, lineOf(byteTo));
    }
    // Turned into QString indexes so tabsToSpaces, which works on the QString, sees the same
    // range.
    const qsizetype from = workspace::indexOfUtf8Offset(text, byteFrom);
    const qsizetype to = workspace::indexOfUtf8Offset(text, byteTo);
    const QString expanded = transforms::tabsToSpaces(text, from, to, editor->tabWidth());
    // Nothing changed, so the document, its undo history and the selection are left untouched.
    if (expanded == text)
        return;
    // Only the changed range is sent back: it starts at from, and its length is the old range
    // length plus the growth. Example: range 10 to 14 with one tab becoming four spaces grows the
    // text by 3, so 7 characters are taken from index 10.
    const QByteArray replacement =
        expanded.mid(from, expanded.size() - text.size() + (to - from)).toUtf8();

    const VisualPosition anchor =
        visualPosition(editor, editor->SendScintilla(QsciScintillaBase::SCI_GETANCHOR));
    const VisualPosition caret =
        visualPosition(editor, editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    // Saved because replacing text can scroll the view; it is restored last.
    const long firstVisible = editor->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    // Grouping the replacement makes it a single undo step.
    editor->beginUndoAction();
    // The target is the original byte range, replaced by the UTF-8 bytes of the expanded slice, so
    // text outside it is not resent.
    editor->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE,
                          static_cast<unsigned long>(byteFrom), byteTo);
    editor->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET,
                          static_cast<unsigned long>(replacement.size()), replacement.constData());
    editor->endUndoAction();
    // Anchor and caret are restored separately so the selection keeps its direction.
    editor->SendScintilla(QsciScintillaBase::SCI_SETSEL,
                          static_cast<unsigned long>(positionOf(editor, anchor)),
                          positionOf(editor, caret));
    editor->setFirstVisibleLine(static_cast<int>(firstVisible));
}

} // namespace

// The commands capture wb and docs by reference, so the workbench must outlive them; every command
// here except miYaml is enabled only while a tab is open.
void registerTransformCommands(Workbench& wb) {
    CommandRegistry& c = wb.commands();
    DocumentTabs& docs = wb.documents();
    const auto hasDocument = [&docs] {
        return docs.active() != nullptr;
    };
    // The command's caption is passed to its run as the title for any messages it shows.
    const auto fileCommand = [&c, hasDocument](const QString& id, const QString& caption,
                                               std::function<void(const QString&)> run) {
        c.add({id, caption, [run, caption] { run(caption); }, {}, {}, hasDocument});
    };

    // The drop-down's own action has no run; addYamlToolButton attaches the menu to it.
    QAction* yaml = c.add({QStringLiteral("miYaml"), QStringLiteral("Yaml"), {}});
    yaml->setIcon(appIcon(QStringLiteral("yaml")));
    yaml->setToolTip(QStringLiteral("YAML tools for the current file"));
    c.add({QStringLiteral("iSortFile"),
           QStringLiteral("Sort matches from current file"),
           [&wb] { sortCurrentFile(wb); },
           {},
           {},
           hasDocument});
    fileCommand(
        QStringLiteral("iAllWord"), QStringLiteral("Add word trigger to all matches"),
        [&wb](const QString& title) { addOptionToAll(wb, transforms::MatchOption::Word, title); });
    fileCommand(QStringLiteral("iAllCase"), QStringLiteral("Apply case propagation to all matches"),
                [&wb](const QString& title) {
                    addOptionToAll(wb, transforms::MatchOption::PropagateCase, title);
                });
    fileCommand(QStringLiteral("iReOrder"), QStringLiteral("Reorder keys in all matches"),
                [&wb](const QString& title) { reorderKeys(wb, title); });
    fileCommand(
        QStringLiteral("iIndentStd"), QStringLiteral("Indent current file with 2 spaces"),
        [&wb](const QString& title) { reindent(wb, transforms::IndentMode::Standard, title); });
    fileCommand(
        QStringLiteral("iIndentMax"), QStringLiteral("Flatten current file - no spaces"),
        [&wb](const QString& title) { reindent(wb, transforms::IndentMode::Flatten, title); });
    c.add({QStringLiteral("actUnTabSel"),
           QStringLiteral("T&abs into spaces"),
           [&docs] {
               if (EditorView* active = docs.active())
                   tabsIntoSpaces(*active);
           },
           {},
           QStringLiteral("Convert tabs into spaces in the selection or the whole text"),
           hasDocument});
}

// registerTransformCommands must run first: without the miYaml action no button is added.
void addYamlToolButton(Workbench& wb, QToolBar* toolbar) {
    CommandRegistry& c = wb.commands();
    QAction* yaml = c.action(QStringLiteral("miYaml"));
    if (yaml == nullptr)
        return;
    auto* menu = new QMenu(toolbar);
    menu->setObjectName(QStringLiteral("PopYaml"));
    menu->setTitle(yaml->text());
    for (const QString& id : kYamlMenu) {
        if (id == QStringLiteral("-"))
            menu->addSeparator();
        else if (QAction* item = c.action(id))
            menu->addAction(item);
    }
    // Enabled states are refreshed each time the menu opens, so its items follow the current tab.
    QObject::connect(menu, &QMenu::aboutToShow, &c, &CommandRegistry::updateEnabled);
    yaml->setMenu(menu);
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("TBtnYaml"));
    button->setDefaultAction(yaml);
    // InstantPopup opens the menu on any click instead of triggering the drop-down's action.
    button->setPopupMode(QToolButton::InstantPopup);
    toolbar->addWidget(button);
}

} // namespace mw::gui
