/*
 * Keeps undo and redo stacks of committed groups plus a stack of open groups being filled. A
 * registration goes to the innermost open group, or else to a one-step group of its own, and
 * closing the outermost group commits it. Undo and redo pop a group and run its steps newest first
 * inside a fresh group. committedStack, which picks by the current state, commits that group,
 * holding whatever the steps registered, to the opposite stack.
 */
#include "UndoManager.h"

#include <algorithm>

void UndoManager::beginUndoGrouping() {
    m_openGroups.emplace_back();
}

void UndoManager::endUndoGrouping() {
    if (m_openGroups.empty()) {
        return;
    }
    // A nested group merges its steps into the enclosing one, so the whole nesting undoes as one
    // group.
    Group closed = std::move(m_openGroups.back());
    m_openGroups.pop_back();
    if (!m_openGroups.empty()) {
        auto& outer = m_openGroups.back().steps;
        std::move(closed.steps.begin(), closed.steps.end(), std::back_inserter(outer));
        return;
    }
    // A group that gathered no steps leaves no history entry.
    if (!closed.steps.empty()) {
        committedStack().push_back(std::move(closed));
    }
}

int UndoManager::groupingLevel() const {
    return static_cast<int>(m_openGroups.size());
}

void UndoManager::setGroupsByEvent(bool groupsByEvent) {
    m_groupsByEvent = groupsByEvent;
}

bool UndoManager::groupsByEvent() const {
    return m_groupsByEvent;
}

void UndoManager::setActionName(const QString& name) {
    if (!m_openGroups.empty()) {
        // front() is the outermost open group.
        m_openGroups.front().actionName = name;
    } else if (!committedStack().empty()) {
        committedStack().back().actionName = name;
    }
}

void UndoManager::registerUndoWithTarget(const void* target, Action action) {
    // Registrations made while undoing or redoing are the reverse steps, so only fresh changes
    // drop the redo stack.
    if (m_state == State::Idle) {
        m_redoStack.clear(); // a new change makes the undone steps unreachable
    }
    if (m_openGroups.empty()) {
        beginUndoGrouping();
        m_openGroups.back().steps.push_back({target, std::move(action)});
        endUndoGrouping();
        return;
    }
    m_openGroups.back().steps.push_back({target, std::move(action)});
}

void UndoManager::undo() {
    if (m_openGroups.size() == 1) {
        endUndoGrouping();
    }
    if (m_openGroups.empty() && m_state == State::Idle) {
        replay(m_undoStack, State::Undoing);
    }
}

void UndoManager::redo() {
    if (m_openGroups.empty() && m_state == State::Idle) {
        replay(m_redoStack, State::Redoing);
    }
}

void UndoManager::replay(std::vector<Group>& from, State state) {
    if (from.empty()) {
        return;
    }
    Group group = std::move(from.back());
    from.pop_back();
    m_state = state;
    beginUndoGrouping();
    // Steps run newest first: a group of A then B runs B, then A. If each registers its inverse,
    // the redo group holds B' then A', and redo runs A' then B'.
    for (auto step = group.steps.rbegin(); step != group.steps.rend(); ++step) {
        step->action();
    }
    // front() is the group opened above, since undo and redo replay only with no group open; it
    // takes over the name so both menus show the same action.
    m_openGroups.front().actionName = group.actionName;
    // Steps registered above may have opened groups of their own; they are closed by now.
    endUndoGrouping();
    m_state = State::Idle;
}

std::vector<UndoManager::Group>& UndoManager::committedStack() {
    return m_state == State::Undoing ? m_redoStack : m_undoStack;
}

bool UndoManager::canUndo() const {
    return !m_undoStack.empty();
}

bool UndoManager::canRedo() const {
    return !m_redoStack.empty();
}

bool UndoManager::isUndoing() const {
    return m_state == State::Undoing;
}

bool UndoManager::isRedoing() const {
    return m_state == State::Redoing;
}

QString UndoManager::undoActionName() const {
    return m_undoStack.empty() ? QString() : m_undoStack.back().actionName;
}

QString UndoManager::redoActionName() const {
    return m_redoStack.empty() ? QString() : m_redoStack.back().actionName;
}

QString UndoManager::undoMenuItemTitle() const {
    return menuTitle(QStringLiteral("Undo"), m_undoStack);
}

QString UndoManager::redoMenuItemTitle() const {
    return menuTitle(QStringLiteral("Redo"), m_redoStack);
}

QString UndoManager::menuTitle(const QString& verb, const std::vector<Group>& stack) {
    // A name of "Clear" gives "Undo Clear"; a missing name gives just the verb.
    if (stack.empty() || stack.back().actionName.isEmpty()) {
        return verb;
    }
    return verb + u' ' + stack.back().actionName;
}

void UndoManager::removeAllActions() {
    m_undoStack.clear();
    m_redoStack.clear();
    m_openGroups.clear();
}

void UndoManager::removeAllActionsWithTarget(const void* target) {
    for (auto* stack : {&m_undoStack, &m_redoStack, &m_openGroups}) {
        for (Group& group : *stack) {
            std::erase_if(group.steps,
                          [target](const Step& step) { return step.target == target; });
        }
    }
    // Emptied committed groups are dropped; open groups stay because they are still being filled.
    for (auto* stack : {&m_undoStack, &m_redoStack}) {
        std::erase_if(*stack, [](const Group& group) { return group.steps.empty(); });
    }
}
