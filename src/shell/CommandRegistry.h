#pragma once

#include "shell/CommandState.h"

#include <QObject>

#include <functional>
#include <map>
#include <vector>

class QAction;

namespace crv {

// Every command of the program by number: what it does, whether it is usable and
// checked now, and the menu items, buttons and keys that run it. Menus, toolbar,
// accelerators and context menus all run commands through Run.
class CommandRegistry : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void()>;
    using State = std::function<CommandState()>;

    explicit CommandRegistry(QObject* parent = nullptr);

    // The command's own action: triggering it runs the command, and its enabled state
    // and check mark follow the command's state. One per command.
    void AddAction(int command, QAction* action);
    // Another item of the same command (the Window menu's "Cl&ose", a toolbar button):
    // it runs the command and follows its enabled state.
    void AddAlias(int command, QAction* alias);
    QAction* Action(int command) const;
    // The commands that have an action, in ascending order.
    std::vector<int> Commands() const;

    void SetHandler(int command, Handler handler);
    bool HasHandler(int command) const;
    // The state of one command; commands without one take the default state.
    void SetState(int command, State state);
    void SetDefaultState(std::function<CommandState(int command)> state);
    CommandState StateOf(int command) const;

    // What a menu item, button or key of the command does: its handler, when it has
    // one, then commandRan. A command without a handler does nothing.
    void Run(int command);
    // Brings the enabled states and check marks of every action and alias up to date.
    void UpdateStates();

signals:
    void commandRan(int command);

private:
    std::map<int, QAction*> m_actions;
    std::multimap<int, QAction*> m_aliases;
    std::map<int, Handler> m_handlers;
    std::map<int, State> m_states;
    std::function<CommandState(int)> m_defaultState;
};

} // namespace crv
