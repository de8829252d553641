#pragma once

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;

namespace mw::gui {

// What a feature controller registers for one menu or toolbar item.
struct CommandSpec {
    QString id;      // stable name, also the QAction's objectName (e.g. "actSave", "iSortFile")
    QString caption; // with its "&" accelerator
    std::function<void()> run;
    QKeySequence shortcut = {};
    QString hint = {};
    std::function<bool()> enabled = {}; // re-evaluated when the window is idle; none: always on
    bool checkable = false;
    QString group = {}; // radio group name: one checked item per group
};

// Every command of the main window by id. Menus and toolbars are built from the actions it
// holds; tests trigger commands by id.
class CommandRegistry : public QObject {
    Q_OBJECT
public:
    explicit CommandRegistry(QObject* parent = nullptr) : QObject(parent) {}

    QAction* add(const CommandSpec& command);
    QAction* action(const QString& id) const { return actions_.value(id); }
    bool contains(const QString& id) const { return actions_.contains(id); }
    // Every registered id, sorted.
    QStringList ids() const;
    // Every registered command, in no particular order.
    QList<QAction*> actions() const { return actions_.values(); }
    // Runs the command when it exists and is enabled; returns whether it ran.
    bool trigger(const QString& id);
    // Applies every enabled rule (called when the window is idle and before menus open).
    void updateEnabled();

private:
    QHash<QString, QAction*> actions_;
    QHash<QString, std::function<bool()>> enabledRules_;
    QHash<QString, QObject*> groups_;
};

} // namespace mw::gui
