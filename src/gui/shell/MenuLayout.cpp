/*
 * Describes the main menu bar, the tab context menu and their submenus as static tables of ids,
 * and turns those tables into Qt menus. Each MenuSpec holds an id, a caption and a list of items:
 * "-" is a separator, ">id" pulls in another spec from the same table as a submenu, and any other
 * item is a command id looked up in the CommandRegistry. buildMenuBar picks the top-level specs
 * and hands each one to fillMenu, which recurses into the submenus it finds. Each table is built
 * once, on first use, and lives for the rest of the program, so callers may keep the returned
 * references.
 */
#include "gui/shell/MenuLayout.h"

#include "core/workspace/Appearance.h"
#include "core/workspace/EditorChoices.h"
#include "gui/shell/CommandRegistry.h"

#include <QMenu>
#include <QMenuBar>

namespace mw::gui {

namespace {
// "iTheme0", "iTheme1"...: a menu whose commands are numbered in menu order.
QStringList numberedIds(const char* prefix, std::size_t count) {
    QStringList ids;
    // Counting starts at zero, so the last id is the prefix plus count minus one: prefix "iTheme"
    // with count 3 gives iTheme0, iTheme1 and iTheme2.
    for (std::size_t i = 0; i < count; ++i)
        ids.append(QString::fromLatin1(prefix) + QString::number(i));
    return ids;
}
} // namespace

// Top-level menus appear in the menu bar in this table's order. Entries referenced with '>' may
// sit anywhere in it, because they are looked up by id. Any id that starts with "m" but not "mi"
// becomes a menu bar entry, so a new submenu must not be named that way.
const std::vector<MenuSpec>& mainMenuLayout() {
    // The Theme and Zoom item counts come from workspace constants, so adding a theme or zoom step
    // adds a menu id without editing this table. The registry still needs an action with that id,
    // or fillMenu leaves the item out.
    static const std::vector<MenuSpec> table = {
        {QStringLiteral("mFile"),
         QStringLiteral("&File"),
         {QStringLiteral("miNew"), QStringLiteral("actOpen"), QStringLiteral(">miMRUFile"),
          QStringLiteral("iReopenClosed"), QStringLiteral("-"), QStringLiteral("actSave"),
          QStringLiteral("actSaveAs"), QStringLiteral("actSaveAll"), QStringLiteral("-"),
          QStringLiteral("actClose"), QStringLiteral("actCloseAll"), QStringLiteral("-"),
          QStringLiteral("actPrnPre"), QStringLiteral("actPrint"), QStringLiteral("-"),
          QStringLiteral("actExit")}},
        {QStringLiteral("mEdit"),
         QStringLiteral("&Edit"),
         {QStringLiteral("ecUndo"), QStringLiteral("ecRedo"), QStringLiteral("-"),
          QStringLiteral("ecCut"), QStringLiteral("ecCopy"), QStringLiteral("ecPaste"),
          QStringLiteral("ecDelete"), QStringLiteral("ecSelectAll"), QStringLiteral("-"),
          QStringLiteral("ecFind"), QStringLiteral("ecReplace"), QStringLiteral("ecSearchNext"),
          QStringLiteral("ecIncSearch"), QStringLiteral("ecGoToLine"), QStringLiteral("ecComplete"),
          QStringLiteral("-"), QStringLiteral("actUnTabSel")}},
        {QStringLiteral("mView"),
         QStringLiteral("&View"),
         {QStringLiteral(">PopTheme"), QStringLiteral(">PopZoom"), QStringLiteral(">PopWrap"),
          QStringLiteral("-"), QStringLiteral("iHide"), QStringLiteral("iShow"),
          QStringLiteral("-"), QStringLiteral("iSml"), QStringLiteral("iStd")}},
        {QStringLiteral("mFolder"),
         QStringLiteral("F&older"),
         {QStringLiteral("miInstDef"), QStringLiteral("miInstCfg"), QStringLiteral("-"),
          QStringLiteral("miPortDef"), QStringLiteral("miPortCfg"), QStringLiteral("-"),
          QStringLiteral(">smMRUFlr"), QStringLiteral("miAnyFlr"), QStringLiteral("-"),
          QStringLiteral("miOpenFlr"), QStringLiteral("miOpenPkg"), QStringLiteral("miChkPaths")}},
        {QStringLiteral("mFav"), QStringLiteral("F&avorites"), {QStringLiteral("miOrgFav")}},
        {QStringLiteral("mImp"),
         QStringLiteral("&Imports"),
         {QStringLiteral(">smImp"), QStringLiteral("miImpMatch"), QStringLiteral("miImpHlp")}},
        {QStringLiteral("mPkg"),
         QStringLiteral("&Packages"),
         {QStringLiteral("miFlrPkgSel"), QStringLiteral("miPkgReload"), QStringLiteral("miPkgList"),
          QStringLiteral("miPkgMatch"), QStringLiteral("miPkgHub"), QStringLiteral("-")}},
        {QStringLiteral("mTools"),
         QStringLiteral("&Tools"),
         {QStringLiteral("miYmlChk"), QStringLiteral("miDupChk"), QStringLiteral("miProblems"),
          QStringLiteral("miLintFlr"), QStringLiteral("-"), QStringLiteral("BtnMatches"),
          QStringLiteral("-"), QStringLiteral(">smCmd"), QStringLiteral("-"),
          QStringLiteral("miActivBak"), QStringLiteral("miActivCopy"), QStringLiteral("-"),
          QStringLiteral("miHexUni"), QStringLiteral("-"), QStringLiteral("miProps")}},
        {QStringLiteral("mConvert"),
         QStringLiteral("&Convert"),
         {QStringLiteral("miCvAbv"), QStringLiteral("miCvAtx"), QStringLiteral("miCvAhk"),
          QStringLiteral("miCvBtx"), QStringLiteral("miCvPxp"), QStringLiteral("miCvTxb"),
          QStringLiteral("miCvTxp"), QStringLiteral("-"), QStringLiteral("miCsv"),
          QStringLiteral("-"), QStringLiteral("miCvSet"), QStringLiteral("miCvHlp")}},
        {QStringLiteral("mHelp"),
         QStringLiteral("&Help"),
         {QStringLiteral("miHelpIndex"), QStringLiteral("miDocs"), QStringLiteral("miTips"),
          QStringLiteral("miSync"), QStringLiteral("miShortcuts"), QStringLiteral("-"),
          QStringLiteral("miUpdate"), QStringLiteral("miChgLog"), QStringLiteral("miLicense"),
          QStringLiteral("-"), QStringLiteral("miStats"), QStringLiteral("miUses"),
          QStringLiteral("miAbt")}},
        // Submenus.
        {QStringLiteral("miMRUFile"),
         QStringLiteral("Reopen recent"),
         {QStringLiteral("miMRUFile1"), QStringLiteral("miMRUFile2"), QStringLiteral("miMRUFile3"),
          QStringLiteral("miMRUFile4"), QStringLiteral("miMRUFile5"), QStringLiteral("miMRUFile6"),
          QStringLiteral("miMRUFile7"), QStringLiteral("miMRUFile8"), QStringLiteral("miMRUFile9"),
          QStringLiteral("-"), QStringLiteral("miMRUClear")}},
        {QStringLiteral("smMRUFlr"),
         QStringLiteral("Use a recent folder"),
         {QStringLiteral("miMRUFlr1"), QStringLiteral("miMRUFlr2"), QStringLiteral("miMRUFlr3"),
          QStringLiteral("miMRUFlr4"), QStringLiteral("miMRUFlr5"), QStringLiteral("miMRUFlr6"),
          QStringLiteral("miMRUFlr7"), QStringLiteral("miMRUFlr8"), QStringLiteral("miMRUFlr9"),
          QStringLiteral("-"), QStringLiteral("miMRUFlrClear")}},
        // Filled with the import links each time "&Imports" opens.
        {QStringLiteral("smImp"), QStringLiteral("Links from active folder"), {}},
        {QStringLiteral("smCmd"),
         QStringLiteral("Espanso commands"),
         {QStringLiteral("miListMatch"), QStringLiteral("miListPkg"),
          QStringLiteral("miListPath")}},
        {QStringLiteral("PopTheme"), QStringLiteral("Theme"),
         numberedIds("iTheme", workspace::kThemeCount)},
        {QStringLiteral("PopZoom"), QStringLiteral("Zoom"),
         numberedIds("iZoom", std::size(workspace::kZoomPercents))},
        // The editor's context menu: "New Espanso match", under the editor's own items.
        {QStringLiteral("smNewMatch"),
         QStringLiteral("New Espanso match"),
         {QStringLiteral("iInsBasic"),   QStringLiteral("iInsClip"),
          QStringLiteral("iInsDate"),    QStringLiteral("iInsChoice"),
          QStringLiteral("iInsListBox"), QStringLiteral("iInsRegex"),
          QStringLiteral("iInsScript"),  QStringLiteral("iInsShell"),
          QStringLiteral("iInsVar"),     QStringLiteral("iInsWord"),
          QStringLiteral("iAddBasic"),   QStringLiteral("iAddClip"),
          QStringLiteral("iAddDate"),    QStringLiteral("iAddChoice"),
          QStringLiteral("iAddListBox"), QStringLiteral("iAddRegex"),
          QStringLiteral("iAddScript"),  QStringLiteral("iAddShell"),
          QStringLiteral("iAddVar"),     QStringLiteral("iAddWord")}},
        {QStringLiteral("PopWrap"),
         QStringLiteral("Wrap"),
         {QStringLiteral("iWrapNo"), QStringLiteral("iWrapRt"), QStringLiteral("iWrapWin")}},
    };
    return table;
}

// The tab bar's context menu is kept apart from the main table. Its empty caption is never read,
// because fillMenu uses captions only for submenus. It references no submenus, so any table can be
// passed to fillMenu along with it.
const MenuSpec& tabMenuLayout() {
    static const MenuSpec layout = {
        QStringLiteral("PopTab"),
        QString(),
        {QStringLiteral("actClose"), QStringLiteral("iCloseOther"), QStringLiteral("iCloseLeft"),
         QStringLiteral("iCloseRight"), QStringLiteral("actCloseAll"), QStringLiteral("-"),
         QStringLiteral("actSave"), QStringLiteral("actSaveAs"), QStringLiteral("actSaveAll"),
         QStringLiteral("-"), QStringLiteral("iReload"), QStringLiteral("iCopyPath"),
         QStringLiteral("iFileInfo"), QStringLiteral("iShowInFolder"), QStringLiteral("-"),
         QStringLiteral("iSortTabs")}};
    return layout;
}

// These commands have no menu entry: none of the tables above lists these ids.
const QStringList& keyOnlyCommands() {
    // Zoom in and out step through the Zoom menu's entries.
    static const QStringList ids = {QStringLiteral("ecZoomIn"), QStringLiteral("ecZoomOut")};
    return ids;
}

namespace {
// A linear search by id in which the first match wins, so a duplicated id would hide the later
// spec. It returns null when no spec has that id.
const MenuSpec* findSpec(const std::vector<MenuSpec>& table, const QString& id) {
    for (const MenuSpec& layout : table)
        if (layout.id == id)
            return &layout;
    return nullptr;
}
} // namespace

// Items are appended to the menu, which is not cleared first, so filling the same menu twice
// doubles its entries.
void fillMenu(QMenu* menu, const MenuSpec& layout, const std::vector<MenuSpec>& table,
              const CommandRegistry& commands) {
    // Each spec id becomes the QMenu's object name, for top-level menus and submenus alike, so the
    // menu can be found by that id.
    menu->setObjectName(layout.id);
    for (const QString& item : layout.items) {
        if (item == QStringLiteral("-")) {
            menu->addSeparator();
        } else if (item.startsWith(u'>')) {
            // A '>' reference to an id that is missing from the table is skipped, leaving neither
            // a submenu nor a placeholder.
            if (const MenuSpec* sub = findSpec(table, item.mid(1))) {
                // The submenu's caption comes from the referenced spec, not from the item, and
                // addMenu creates it as a child of this menu.
                QMenu* submenu = menu->addMenu(sub->caption);
                fillMenu(submenu, *sub, table, commands);
            }
        } else if (QAction* action = commands.action(item)) {
            // An id with no action in the registry is dropped without notice, so a misspelled id
            // simply leaves the entry out. An id used in several layouts, such as actClose in the
            // File menu and the tab menu, has its action added to each of them.
            menu->addAction(action);
        }
    }
}

// Only top-level specs are turned into menu bar entries here. Their submenus are created inside
// fillMenu, and specs named by no '>' item and by no top-level id stay unbuilt.
void buildMenuBar(QMenuBar* bar, const std::vector<MenuSpec>& table,
                  const CommandRegistry& commands) {
    for (const MenuSpec& layout : table) {
        // Worked cases: "mFile" passes the check. "miMRUFile" starts with "mi" and is skipped.
        // "smMRUFlr", "PopTheme" and "smNewMatch" do not start with "m" and are skipped, so
        // smNewMatch, which no '>' item names, never reaches the menu bar.
        if (!layout.id.startsWith(u'm') || layout.id.startsWith(QStringLiteral("mi")))
            continue; // submenus are built where they are referenced
        // addMenu creates the menu as a child of the bar, so the bar owns it and deletes it.
        QMenu* menu = bar->addMenu(layout.caption);
        fillMenu(menu, layout, table, commands);
    }
}

} // namespace mw::gui
