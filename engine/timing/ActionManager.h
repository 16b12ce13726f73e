#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs every node's actions, stepped once per frame before other scheduled callbacks.
// Actions of a paused target (a node that is not running) wait until it resumes.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Retains the action and starts it on the target.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

private:
    struct Entry {
        Action* action;
        Node* target;
        bool removed = false;
    };

    bool isPaused(const Node* target) const;
    void markRemoved(Entry& entry);
    void sweep();

    std::vector<Entry> _entries;
    std::unordered_set<const Node*> _pausedTargets;
    bool _updating = false;
};

} // namespace engine
