#include "shell/CommandRegistry.h"

#include <QAction>

namespace crv {

CommandRegistry::CommandRegistry(QObject* parent) : QObject(parent) {}

void CommandRegistry::AddAction(int command, QAction* action)
{
    m_actions[command] = action;
    connect(action, &QAction::triggered, this, [this, command] { Run(command); });
}

void CommandRegistry::AddAlias(int command, QAction* alias)
{
    m_aliases.emplace(command, alias);
    connect(alias, &QAction::triggered, this, [this, command] { Run(command); });
}

QAction* CommandRegistry::Action(int command) const
{
    const auto it = m_actions.find(command);
    return it == m_actions.end() ? nullptr : it->second;
}

std::vector<int> CommandRegistry::Commands() const
{
    std::vector<int> commands;
    for (const auto& entry : m_actions)
        commands.push_back(entry.first);
    return commands;
}

void CommandRegistry::SetHandler(int command, Handler handler)
{
    m_handlers[command] = std::move(handler);
}

bool CommandRegistry::HasHandler(int command) const
{
    const auto it = m_handlers.find(command);
    return it != m_handlers.end() && it->second;
}

void CommandRegistry::SetState(int command, State state)
{
    m_states[command] = std::move(state);
}

void CommandRegistry::SetDefaultState(std::function<CommandState(int)> state)
{
    m_defaultState = std::move(state);
}

CommandState CommandRegistry::StateOf(int command) const
{
    if (const auto it = m_states.find(command); it != m_states.end() && it->second)
        return it->second();
    if (m_defaultState)
        return m_defaultState(command);
    return {true, false};
}

void CommandRegistry::Run(int command)
{
    // The handler may replace itself (or the registry's map may grow) while it runs.
    if (const auto it = m_handlers.find(command); it != m_handlers.end() && it->second) {
        const Handler handler = it->second;
        handler();
    }
    emit commandRan(command);
}

void CommandRegistry::UpdateStates()
{
    for (const auto& [command, action] : m_actions) {
        const CommandState state = StateOf(command);
        action->setEnabled(state.enabled);
        if (action->isCheckable())
            action->setChecked(state.checked);
        const auto [first, last] = m_aliases.equal_range(command);
        for (auto alias = first; alias != last; ++alias)
            alias->second->setEnabled(state.enabled);
    }
}

} // namespace crv
