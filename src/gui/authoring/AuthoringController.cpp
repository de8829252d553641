/*
 * Wires match authoring into the main window. It registers the template insert and append commands
 * and the New, Builder and Time commands, builds the new-match submenu from the main menu layout,
 * and hosts the cookbook panel. The constructor creates the template popup and hooks the editor's
 * context menu, so each menu request hides the popup, refreshes command states and appends the
 * submenu. The submenu is created at the end of registerCommands, and addToolButtons looks actions
 * up by id, so registerCommands has to run first. The builder window is created on first use, and
 * setDark pushes the theme to the popup and, if it exists, to the builder.
 */
#include "gui/authoring/AuthoringController.h"

#include "core/authoring/Cookbook.h"
#include "core/authoring/MatchTemplates.h"
#include "gui/authoring/CookbookPanel.h"
#include "gui/authoring/DateFormatDialog.h"
#include "gui/authoring/EditorTemplates.h"
#include "gui/authoring/HeaderMenuRow.h"
#include "gui/authoring/MatchBuilderWindow.h"
#include "gui/authoring/TemplatePopup.h"
#include "gui/editor/DocumentTabs.h"
#include "gui/editor/EditorView.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/Icons.h"
#include "gui/shell/MenuLayout.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QToolBar>

namespace mw::gui {

AuthoringController::AuthoringController(Workbench& workbench,
                                         std::function<QsciScintilla*()> currentEditor,
                                         QWidget* window)
    : QObject(window), workbench_(workbench), currentEditor_(std::move(currentEditor)),
      window_(window), popup_(new TemplatePopup(window)) {
    // The theme is read only once, here; later changes arrive through setDark.
    dark_ = workbench_.darkTheme();
    popup_->setDark(dark_);
    connect(&workbench_.documents(), &DocumentTabs::textMenuRequested, this,
            [this](EditorView*, QMenu* menu) {
                popup_->hide();
                // Enabled states are refreshed before the menu appears, so its actions match the
                // document under the cursor.
                workbench_.commands().updateEnabled();
                menu->addSeparator();
                menu->addMenu(newMatchMenu_);
            });
}

void AuthoringController::registerCommands() {
    CommandRegistry& c = workbench_.commands();
    DocumentTabs& docs = workbench_.documents();
    // The predicate holds docs by reference and the registry calls it later, so the workbench's
    // documents must outlive the commands.
    const auto hasDocument = [&docs] {
        return docs.active() != nullptr;
    };
    // Each template yields two commands with the same caption, one under insertId and one under
    // appendId. The kind is copied into a local so that each lambda keeps its own value.
    for (const authoring::TemplateInfo& info : authoring::templateInfos()) {
        const authoring::TemplateKind kind = info.kind;
        c.add({info.insertId,
               info.caption,
               [&docs, kind] {
                   // The active tab is looked up when the command fires, not at registration. With
                   // no open tab the command does nothing.
                   if (EditorView* active = docs.active())
                       insertTemplateAtCaret(*active, kind);
               },
               {},
               {},
               hasDocument});
        c.add({info.appendId,
               info.caption,
               [&docs, kind] {
                   if (EditorView* active = docs.active())
                       addTemplateAtEnd(*active, kind);
               },
               {},
               {},
               hasDocument});
    }
    // NewMatch acts on currentEditor_, the last focused editor, rather than the active tab. It is
    // enabled only while such an editor exists.
    QAction* newMatch =
        c.add({QStringLiteral("NewMatch"), QStringLiteral("AddMatch"),
               [this] { popup_->run(currentEditor_()); }, QKeySequence(Qt::CTRL | Qt::Key_J),
               QStringLiteral("Insert new match at cursor (Ctrl+J)"),
               [this] {
                   return currentEditor_() != nullptr;
               }});
    newMatch->setIconText(QStringLiteral("New"));
    newMatch->setIcon(appIcon(QStringLiteral("match")));
    QAction* build = c.add({QStringLiteral("TBtnBuild"),
                            QStringLiteral("Builder"),
                            [this] { openBuilder(); },
                            {},
                            QStringLiteral("Open match builder")});
    build->setIcon(appIcon(QStringLiteral("builder")));
    QAction* time = c.add({QStringLiteral("TBtnTime"),
                           QStringLiteral("Time"),
                           [this] { openDateFormatDialog(); },
                           {},
                           QStringLiteral("Date and time string builder")});
    time->setIcon(appIcon(QStringLiteral("time")));
    // The submenu is built last, after every command it may refer to has been added to the
    // registry it is filled from.
    buildNewMatchMenu();
}

void AuthoringController::buildNewMatchMenu() {
    newMatchMenu_ = new QMenu(window_);
    const auto& table = mainMenuLayout();
    const auto entry = std::find_if(table.begin(), table.end(), [](const MenuSpec& layout) {
        return layout.id == QStringLiteral("smNewMatch");
    });
    // If no layout entry has the id smNewMatch, the menu stays empty and untitled.
    if (entry == table.end())
        return;
    newMatchMenu_->setTitle(entry->caption);
    fillMenu(newMatchMenu_, *entry, table, workbench_.commands());
    // The header rows at positions 0 and 11, before each group of ten.
    const QList<QAction*> items = newMatchMenu_->actions();
    // Headers are added only for exactly 20 actions. The list is taken before any insertion, so
    // items[10] still names the eleventh original action. Once the first header is in, that action
    // sits at position 11, which is where the second header lands.
    if (items.size() != 20)
        return;
    newMatchMenu_->insertAction(
        items[0], new HeaderMenuRow(QStringLiteral("Insert from cursor"), newMatchMenu_));
    newMatchMenu_->insertAction(
        items[10], new HeaderMenuRow(QStringLiteral("Add at end of file"), newMatchMenu_));
}

void AuthoringController::addToolButtons(QToolBar* toolbar) {
    toolbar->addSeparator();
    // Ids that are missing from the registry are skipped without a button.
    for (const char* id : {"NewMatch", "TBtnBuild", "TBtnTime"})
        if (QAction* action = workbench_.commands().action(QString::fromLatin1(id)))
            toolbar->addAction(action);
}

void AuthoringController::buildCookbook(QWidget* page) {
    // The page must already have a layout; its margins are zeroed so the panel fills it.
    page->layout()->setContentsMargins(0, 0, 0, 0);
    page->layout()->addWidget(
        new CookbookPanel([this](const QString& name) { openCookbookItem(name); }, page));
}

EditorView* AuthoringController::openCookbookItem(const QString& name) {
    const authoring::CookbookItem* item = authoring::findCookbookItem(name);
    // An unknown name and an item without text both return nullptr, and no tab is opened.
    const auto text = item ? authoring::cookbookText(*item) : std::nullopt;
    if (!text)
        return nullptr;
    DocumentTabs& docs = workbench_.documents();
    EditorView* document = docs.openTextInNewTab(*text);
    // Triggers are bound only when a tab was actually created.
    if (document != nullptr)
        docs.bindTriggers(document);
    return document;
}

void AuthoringController::setDark(bool dark) {
    dark_ = dark;
    popup_->setDark(dark);
    if (builder_)
        builder_->setDark(dark);
}

MatchBuilderWindow* AuthoringController::builder() const {
    return builder_;
}

void AuthoringController::openBuilder() {
    // The QPointer turns null if the builder window is destroyed, so a new one is made on the next
    // request; otherwise the same window is reused and brought to the front.
    if (!builder_)
        builder_ = new MatchBuilderWindow(workbench_.prompts(), dark_, window_);
    builder_->show();
    builder_->raise();
    builder_->activateWindow();
}

void AuthoringController::openDateFormatDialog() {
    // The date dialog is modal and built anew on each call, so it never keeps an earlier format
    // string.
    DateFormatDialog dialog(workbench_.prompts(), window_);
    dialog.exec();
}

} // namespace mw::gui
