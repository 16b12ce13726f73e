/*
 * Steps the actions attached to nodes and holds a reference to each from addAction until its entry
 * is swept. Removal has two stages: markRemoved flags the entry and stops the action, then sweep
 * erases flagged entries and releases their actions. While _updating is set the sweep is put off,
 * so loops over _entries keep their indexes when callbacks remove actions, and the outermost call
 * sweeps at its end. Lookups and counts therefore skip flagged entries. Pausing is stored by
 * target, apart from the entries.
 */
#include "engine/timing/ActionManager.h"

#include "engine/timing/Action.h"

#include <algorithm>

namespace engine {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target)
        return;
    // This reference is given back in sweep.
    action->retain();
    // Passing false does not resume a target that is already paused; the new action then waits
    // with the others.
    if (paused && !isPaused(target))
        _pausedTargets.insert(target);
    // Listed before it starts, so code run by startWithTarget can already find or remove the
    // action.
    _entries.push_back({action, target});
    action->startWithTarget(target);
}

void ActionManager::markRemoved(Entry& entry)
{
    if (entry.removed)
        return;
    // Set before stop(), so a removal of the same action from within stop() returns at once and
    // stop() runs once per entry.
    entry.removed = true;
    entry.action->stop();
    // The sweep may erase the entry behind the reference, so callers must not use it after this
    // call.
    if (!_updating)
        sweep();
}

void ActionManager::sweep()
{
    // Collected first and released after the erase, so calls back into the manager meet a
    // consistent list.
    std::vector<Action*> released;
    std::erase_if(_entries, [&](const Entry& e) {
        if (e.removed)
            released.push_back(e.action);
        return e.removed;
    });
    // Releasing may destroy nodes captured by the actions, which call back into the manager.
    for (Action* action : released)
        action->release();
}

void ActionManager::removeAction(Action* action)
{
    for (size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].action == action && !_entries[i].removed) {
            markRemoved(_entries[i]);
            return;
        }
}

void ActionManager::removeActionByTag(int tag, const Node* target)
{
    for (size_t i = 0; i < _entries.size(); ++i)
        if (!_entries[i].removed && _entries[i].target == target && _entries[i].action->getTag() == tag) {
            markRemoved(_entries[i]);
            return;
        }
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target)
{
    bool wasUpdating = _updating;
    // Holds back the sweep inside markRemoved, which would shift entries under the index. The old
    // value is restored afterwards, so a call made from an action's step leaves the sweep to
    // update.
    _updating = true;
    for (size_t i = 0; i < _entries.size(); ++i)
        if (!_entries[i].removed && _entries[i].target == target && _entries[i].action->getTag() == tag)
            markRemoved(_entries[i]);
    _updating = wasUpdating;
    if (!_updating)
        sweep();
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    bool wasUpdating = _updating;
    _updating = true;
    for (size_t i = 0; i < _entries.size(); ++i)
        if (!_entries[i].removed && _entries[i].target == target)
            markRemoved(_entries[i]);
    // The set is keyed by address, so a mark left behind could pause a later node created at the
    // same place.
    _pausedTargets.erase(target);
    _updating = wasUpdating;
    if (!_updating)
        sweep();
}

void ActionManager::removeAllActions()
{
    bool wasUpdating = _updating;
    _updating = true;
    // The size is read again on each pass, so an action added by a stop() call is removed as well.
    for (size_t i = 0; i < _entries.size(); ++i)
        markRemoved(_entries[i]);
    _pausedTargets.clear();
    _updating = wasUpdating;
    if (!_updating)
        sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    for (const Entry& e : _entries)
        if (!e.removed && e.target == target && e.action->getTag() == tag)
            return e.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    return size_t(std::count_if(_entries.begin(), _entries.end(),
                                [&](const Entry& e) { return !e.removed && e.target == target; }));
}

size_t ActionManager::getNumberOfRunningActions() const
{
    return size_t(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.removed; }));
}

bool ActionManager::isPaused(const Node* target) const
{
    return _pausedTargets.count(target) != 0;
}

void ActionManager::pauseTarget(const Node* target)
{
    if (!isPaused(target))
        _pausedTargets.insert(target);
}

void ActionManager::resumeTarget(const Node* target)
{
    _pausedTargets.erase(target);
}

void ActionManager::update(float dt)
{
    bool wasUpdating = _updating;
    _updating = true;
    // Actions added during this step are appended and first step next frame.
    size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        // A paused action gets no step, and the time that passes meanwhile is not made up later.
        if (_entries[i].removed || isPaused(_entries[i].target))
            continue;
        // Kept in a local because step may add actions and move the storage of _entries; the entry
        // is looked up by index again afterwards.
        Action* action = _entries[i].action;
        action->retain();
        action->step(dt);
        // The step may have removed it (stop by tag from a callback), or finished it.
        if (!_entries[i].removed && action->isDone())
            markRemoved(_entries[i]);
        action->release();
    }
    _updating = wasUpdating;
    // A nested update skips this and leaves the flagged entries to the outer one, whose loop still
    // relies on their positions.
    if (!_updating)
        sweep();
}

} // namespace engine
