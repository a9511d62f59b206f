#pragma once

#include <utility>

namespace kest {

/// Runs an action when the scope ends, unless dismissed: `ScopeGuard undo([&] { RollBack(); });`
template <class Action>
class [[nodiscard]] ScopeGuard {
public:
    explicit ScopeGuard(Action action) : m_action(std::move(action)) {}
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;
    ~ScopeGuard() {
        if (m_armed) m_action();
    }

    void Dismiss() { m_armed = false; }

private:
    Action m_action;
    bool m_armed = true;
};

/// Gives a variable another value until the scope ends: `ScopedValue busy(m_busy, true);`
template <class T>
class [[nodiscard]] ScopedValue {
public:
    template <class U>
    ScopedValue(T& variable, U&& value)
        : m_variable(variable), m_previous(std::exchange(variable, std::forward<U>(value))) {}
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { m_variable = std::move(m_previous); }

private:
    T& m_variable;
    T m_previous;
};

}  // namespace kest
