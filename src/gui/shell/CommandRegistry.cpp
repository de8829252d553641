/*
 * Turns each CommandSpec into a QAction owned by the registry and keeps it by id, along with the
 * spec's enabling rule and, for grouped commands, one exclusive QActionGroup per group name. Both
 * trigger and updateEnabled re-run those rules, so an action's enabled state is only as current as
 * the last of these calls.
 */
#include "gui/shell/CommandRegistry.h"

#include <QAction>
#include <QActionGroup>

namespace mw::gui {

QAction* CommandRegistry::add(const CommandSpec& command) {
    auto* action = new QAction(command.caption, this);
    action->setObjectName(command.id);
    if (!command.shortcut.isEmpty())
        action->setShortcut(command.shortcut);
    if (!command.hint.isEmpty()) {
        action->setToolTip(command.hint);
        action->setStatusTip(command.hint);
    }
    // A grouped command is made checkable even when the spec leaves checkable false, because an
    // exclusive group only works with checkable members.
    action->setCheckable(command.checkable || !command.group.isEmpty());
    if (!command.group.isEmpty()) {
        // groups_ holds plain QObject pointers, so the stored group is cast back. The first
        // command naming a group creates it, and later ones join it.
        auto* group = qobject_cast<QActionGroup*>(groups_.value(command.group));
        if (group == nullptr) {
            group = new QActionGroup(this);
            group->setExclusive(true);
            groups_.insert(command.group, group);
        }
        group->addAction(action);
    }
    if (command.run)
        connect(action, &QAction::triggered, this, [run = command.run] { run(); });
    if (command.enabled)
        enabledRules_.insert(command.id, command.enabled);
    // A second command with the same id replaces the first in actions_, while the earlier QAction
    // stays a child of the registry.
    actions_.insert(command.id, action);
    return action;
}

QStringList CommandRegistry::ids() const {
    QStringList all = actions_.keys();
    all.sort();
    return all;
}

bool CommandRegistry::trigger(const QString& id) {
    QAction* command = action(id);
    if (command == nullptr)
        return false;
    // The rule is evaluated now instead of relying on the idle timer's last result, so a command
    // triggered by id between ticks sees the current state.
    if (const auto rule = enabledRules_.value(id))
        command->setEnabled(rule());
    if (!command->isEnabled())
        return false;
    command->trigger();
    return true;
}

void CommandRegistry::updateEnabled() {
    for (auto it = enabledRules_.cbegin(); it != enabledRules_.cend(); ++it)
        if (QAction* command = actions_.value(it.key()))
            command->setEnabled(it.value()());
}

} // namespace mw::gui
