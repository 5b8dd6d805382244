#pragma once

#include <QString>

#include <functional>
#include <vector>

// An undo history of groups of steps. Each step is a closure registered with a
// target; undoing a group runs its steps newest first, and whatever they register
// while undoing becomes the group's redo step (and the other way round).
//
// Grouping per event is not modelled: with no group open, each registration is
// a step of its own, which is what switching it off gives.
class UndoManager {
public:
    using Action = std::function<void()>;

    void beginUndoGrouping();
    void endUndoGrouping();
    [[nodiscard]] int groupingLevel() const;
    void setGroupsByEvent(bool groupsByEvent);
    [[nodiscard]] bool groupsByEvent() const;

    // Names the outermost open group, or the newest group when none is open.
    void setActionName(const QString& name);
    void registerUndoWithTarget(const void* target, Action action);

    // Closes an open outermost group first; does nothing inside a nested group.
    void undo();
    void redo();
    [[nodiscard]] bool canUndo() const;
    [[nodiscard]] bool canRedo() const;
    [[nodiscard]] bool isUndoing() const;
    [[nodiscard]] bool isRedoing() const;

    [[nodiscard]] QString undoActionName() const;
    [[nodiscard]] QString redoActionName() const;
    // "Undo" or "Redo", followed by the action name when there is one.
    [[nodiscard]] QString undoMenuItemTitle() const;
    [[nodiscard]] QString redoMenuItemTitle() const;

    void removeAllActions();
    void removeAllActionsWithTarget(const void* target);

private:
    enum class State { Idle, Undoing, Redoing };
    struct Step {
        const void* target;
        Action action;
    };
    struct Group {
        QString actionName;
        std::vector<Step> steps;
    };

    [[nodiscard]] std::vector<Group>& committedStack();
    void replay(std::vector<Group>& from, State state);
    [[nodiscard]] static QString menuTitle(const QString& verb, const std::vector<Group>& stack);

    std::vector<Group> m_undoStack;
    std::vector<Group> m_redoStack;
    std::vector<Group> m_openGroups;
    State m_state = State::Idle;
    bool m_groupsByEvent = true;
};
