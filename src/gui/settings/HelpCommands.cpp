/*
 * Registers the help commands: most open a help page path or an external documentation link
 * through the prompts. The keyboard shortcuts command first writes an HTML page listing every
 * command that has a key, then opens it. writeShortcutsPage walks the main menus in layout order,
 * descending into submenus, and lists each command once under its top menu's caption. Commands not
 * reached through those menus follow, under "Other", sorted by caption. The page is written
 * atomically into a help folder under the platform's cache location.
 */
#include "gui/settings/HelpCommands.h"

#include "core/help/HelpPages.h"
#include "core/text/AtomicFile.h"
#include "gui/shell/CommandRegistry.h"
#include "gui/shell/HelpLinks.h"
#include "gui/shell/MenuLayout.h"
#include "gui/shell/Prompts.h"
#include "gui/shell/Workbench.h"

#include <QAction>
#include <QDir>
#include <QKeySequence>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

namespace mw::gui {

using namespace Qt::Literals::StringLiterals;

namespace {

// The placeholder keeps literal ampersands through the removal: "&Save && Close" becomes "Save
// \x01 Close", then "Save & Close".
QString plainCaption(QString caption) {
    // "&&" is a literal ampersand; a single "&" marks the accelerator.
    caption.replace(u"&&"_s, u"\x01"_s).remove(u'&').replace(u'\x01', u'&');
    return caption;
}

// Linear search of the layout; an unknown id gives nullptr.
const MenuSpec* findMenu(const QString& id) {
    for (const MenuSpec& menu : mainMenuLayout())
        if (menu.id == id)
            return &menu;
    return nullptr;
}

// The commands of `menu` and its submenus that have keys, in menu order.
void collectRows(const MenuSpec& menu, const QString& group, const CommandRegistry& commands,
                 QList<help::ShortcutRow>& rows, QSet<QString>& listed) {
    for (const QString& item : menu.items) {
        // A "-" item is a separator; an item starting with ">" names a submenu, whose rows stay in
        // the top menu's group and are skipped if the id is unknown.
        if (item == u"-"_s)
            continue;
        if (item.startsWith(u'>')) {
            if (const MenuSpec* sub = findMenu(item.mid(1)))
                collectRows(*sub, group, commands, rows, listed);
            continue;
        }
        const QAction* action = commands.action(item);
        // Commands with no action or no key are left out, and listed keeps a command that appears
        // in several menus at its first place only.
        if (action == nullptr || action->shortcuts().isEmpty() || listed.contains(item))
            continue;
        listed.insert(item);
        // Several keys for one command are joined with ", " instead of the "; " that listToString
        // puts between them.
        rows.append({group, plainCaption(action->text()),
                     QKeySequence::listToString(action->shortcuts(), QKeySequence::NativeText)
                         .replace(u"; "_s, u", "_s)});
    }
}

QString generatedHelpFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(u"help"_s);
}

void openShortcuts(Workbench& workbench) {
    const QString folder = generatedHelpFolder();
    // The page is rewritten on every opening, so it shows the keys as they are now.
    const auto page = writeShortcutsPage(workbench.commands(), folder);
    if (!page) {
        workbench.prompts().error(u"Keyboard shortcuts"_s, page.error());
        return;
    }
    openLink(workbench.prompts(), QUrl::fromLocalFile(*page).toString(), {folder});
}

} // namespace

std::expected<QString, QString> writeShortcutsPage(const CommandRegistry& commands,
                                                   const QString& folder) {
    QList<help::ShortcutRow> rows;
    QSet<QString> listed;
    // Only menus whose id begins with "m" but not with "mi" start a walk; the group name is the
    // menu caption without accelerator marks.
    for (const MenuSpec& menu : mainMenuLayout())
        if (menu.id.startsWith(u'm') && !menu.id.startsWith(u"mi"_s))
            collectRows(menu, plainCaption(menu.caption), commands, rows, listed);
    QList<help::ShortcutRow> others;
    // Any command with a key that no walked menu reached is listed here instead.
    for (const QAction* action : commands.actions())
        if (!action->shortcuts().isEmpty() && !listed.contains(action->objectName()))
            others.append({u"Other"_s, plainCaption(action->text()),
                           QKeySequence::listToString(action->shortcuts(), QKeySequence::NativeText)
                               .replace(u"; "_s, u", "_s)});
    // Only these extra rows are sorted, case-insensitively by caption; menu rows keep menu order.
    std::sort(others.begin(), others.end(),
              [](const help::ShortcutRow& a, const help::ShortcutRow& b) {
                  return a.command.compare(b.command, Qt::CaseInsensitive) < 0;
              });
    rows += others;

    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return std::unexpected(
            u"The folder %1 cannot be created"_s.arg(QDir::toNativeSeparators(folder)));
    const QString path = QDir(folder).filePath(u"shortcuts.html"_s);
    const QString html = help::shortcutsPage(rows, helpPageUrl(u"/"_s));
    // The page is written as UTF-8 in one atomic step, and any failure reason is passed back to
    // the caller.
    if (const auto written = text::writeFileAtomic(path, html.toUtf8()); !written)
        return std::unexpected(written.error());
    return path;
}

void registerHelpCommands(Workbench& workbench) {
    // The handlers capture the workbench by reference, so it must outlive the registry's commands.
    CommandRegistry& c = workbench.commands();
    // The help index; F1 opens it (see DesktopShortcuts).
    c.add({u"miHelpIndex"_s, u"Matchwright help"_s, [&workbench] {
               openHelpPage(workbench.prompts(), u"/"_s);
           }});
    c.add({u"miDocs"_s, u"Espanso docs"_s, [&workbench] {
               openLink(workbench.prompts(), help::espansoDocsUrl());
           }});
    // The helper's captures of c and the workbench are used only while registering; each handler
    // keeps its own copy of path.
    const auto page = [&c, &workbench](const char* id, const QString& caption,
                                       const QString& path) {
        c.add({QString::fromLatin1(id), caption, [&workbench, path] {
                   openHelpPage(workbench.prompts(), path);
               }});
    };
    page("miTips", u"Matchwright tips"_s, u"/usage/tips/"_s);
    page("miSync", u"SyncEdit guide"_s, u"/usage/syncedit/"_s);
    c.add({u"miShortcuts"_s, u"Keyboard shortcuts"_s, [&workbench] {
               openShortcuts(workbench);
           }});
    page("miChgLog", u"Changelog"_s, u"/setup/changelog/"_s);
    page("miLicense", u"License"_s, u"/support/license/"_s);
}

} // namespace mw::gui
