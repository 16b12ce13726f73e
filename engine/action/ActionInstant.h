#pragma once

#include "engine/action/FiniteTimeAction.h"

#include <functional>

namespace engine {

// An action that does its work at once. It acts on its first update after being started and never
// again until restarted, so a sequence that passes it, goes back over it (an overshooting easing)
// or skips it with one long step still runs it exactly once.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override { return _performed; }
    ActionInstant* clone() const override = 0;

protected:
    virtual void perform() = 0;

private:
    bool _performed = false;
};

class Show : public ActionInstant {
public:
    [[nodiscard]] static Show* create();
    bool init() { return true; }
    Show* clone() const override { return create(); }

protected:
    void perform() override;
};

class Hide : public ActionInstant {
public:
    [[nodiscard]] static Hide* create();
    bool init() { return true; }
    Hide* clone() const override { return create(); }

protected:
    void perform() override;
};

class ToggleVisibility : public ActionInstant {
public:
    [[nodiscard]] static ToggleVisibility* create();
    bool init() { return true; }
    ToggleVisibility* clone() const override { return create(); }

protected:
    void perform() override;
};

// Removes the target from its parent (with cleanup by default, which stops its actions). The node
// is kept alive until the end of the frame so the action that removed it can finish its step.
class RemoveSelf : public ActionInstant {
public:
    [[nodiscard]] static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    RemoveSelf* clone() const override { return create(_cleanup); }

protected:
    void perform() override;

private:
    bool _cleanup = true;
};

// Calls a function. Tied to its node: it does not run if the node's actions are stopped first.
class CallFunc : public ActionInstant {
public:
    [[nodiscard]] static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);
    CallFunc* clone() const override { return create(_function); }

protected:
    void perform() override;

private:
    std::function<void()> _function;
};

} // namespace engine
