/*
 * Registers "cookbook". With no argument it lists every cookbook item as name, caption and group;
 * with one name it prints that item's match file text.
 */
#include "cli/CommandRegistry.h"
#include "core/authoring/Cookbook.h"

namespace mw::cli {

namespace {

int runCookbook(const QStringList& args, const CliOptions& options) {
    // More than one argument, or a single one starting with "-", is a usage error, so no item name
    // can begin with "-".
    if (args.size() > 1 || (args.size() == 1 && args[0].startsWith(u'-'))) {
        printErr(QStringLiteral("usage: matchwright-cli cookbook [NAME]\n"), options);
        return kExitUsage;
    }
    if (args.isEmpty()) {
        QString list;
        for (const auto& item : authoring::cookbookItems())
            list += item.name + QStringLiteral("  ") + item.caption + QStringLiteral("  (") +
                    item.group + QStringLiteral(")\r\n");
        printOut(list, options);
        return kExitOk;
    }
    const authoring::CookbookItem* item = authoring::findCookbookItem(args[0]);
    // A name that matches no item gives exit 2.
    if (item == nullptr) {
        printErr(QStringLiteral("cookbook: no item '%1'; 'matchwright-cli cookbook' lists them\n")
                     .arg(args[0]),
                 options);
        return kExitUsage;
    }
    const auto text = authoring::cookbookText(*item);
    // A known item whose text cannot be had gives exit 1 rather than 2, because the name itself
    // was valid.
    if (!text) {
        printErr(QStringLiteral("cookbook: %1 is missing from this build\n").arg(item->name),
                 options);
        return kExitFindings;
    }
    printOut(*text, options);
    return kExitOk;
}

const bool registered = registerCommand(
    {QStringLiteral("cookbook"), QStringLiteral("cookbook [NAME]"),
     QStringLiteral(
         "list the cookbook's example match files, or print one (cb11.yml, cb11 or 1.1)"),
     runCookbook, QStringLiteral("matchwright-cli cookbook 2.2 > dates.yml")});

} // namespace

} // namespace mw::cli
