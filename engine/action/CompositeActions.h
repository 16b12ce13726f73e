#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

#include <cstddef>
#include <vector>

namespace engine {

// Runs its actions one after another. Each starts when the one before ends, so a "to" action reads
// the node as the previous one left it. A long step finishes every action it passes over (each at
// its end value, instant ones once); an overshooting easing that runs time back rewinds the later
// actions to their start.
class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c); null entries are skipped.
    template <class... Actions> static Sequence* create(Actions*... actions)
    {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    [[nodiscard]] static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    void startUpTo(size_t index);

    std::vector<RefPtr<FiniteTimeAction>> _actions;
    // When each action ends, in seconds from the start of the sequence.
    std::vector<double> _ends;
    size_t _started = 0;
    size_t _current = 0;
};

// Runs its actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    template <class... Actions> static Spawn* create(Actions*... actions)
    {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    [[nodiscard]] static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> _actions;
};

// Runs an action `times` times in a row, restarting it each time.
class Repeat : public ActionInterval {
public:
    [[nodiscard]] static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefPtr<FiniteTimeAction> _action;
    unsigned _times = 0;
    unsigned _loop = 0;
};

// Runs an action again and again until stopped. Time left over at the end of a round goes into the
// next, so the rounds keep exact time; a long step runs every round it covers (an instant action:
// one round per step).
class RepeatForever : public Action {
public:
    [[nodiscard]] static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);
    RepeatForever* clone() const;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    FiniteTimeAction* getInnerAction() const { return _action.get(); }

private:
    void restartRound();

    RefPtr<FiniteTimeAction> _action;
    double _roundElapsed = 0.0;
};

} // namespace engine
