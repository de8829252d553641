#include "gui/shell/CommandRegistry.h"

#include <QAction>
#include <QActionGroup>

namespace mw::gui {

QAction* CommandRegistry::add(const CommandSpec& spec) {
    auto* action = new QAction(spec.caption, this);
    action->setObjectName(spec.id);
    if (!spec.shortcut.isEmpty())
        action->setShortcut(spec.shortcut);
    if (!spec.hint.isEmpty()) {
        action->setToolTip(spec.hint);
        action->setStatusTip(spec.hint);
    }
    action->setCheckable(spec.checkable || !spec.group.isEmpty());
    if (!spec.group.isEmpty()) {
        auto* group = qobject_cast<QActionGroup*>(groups_.value(spec.group));
        if (group == nullptr) {
            group = new QActionGroup(this);
            group->setExclusive(true);
            groups_.insert(spec.group, group);
        }
        group->addAction(action);
    }
    if (spec.run)
        connect(action, &QAction::triggered, this, [run = spec.run] { run(); });
    if (spec.enabled)
        enabledRules_.insert(spec.id, spec.enabled);
    actions_.insert(spec.id, action);
    return action;
}

bool CommandRegistry::trigger(const QString& id) {
    QAction* command = action(id);
    if (command == nullptr)
        return false;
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
