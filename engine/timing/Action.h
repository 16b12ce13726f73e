#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of everything a node can run. The action manager calls startWithTarget once, then step
// every frame until isDone, then stop.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    ~Action() override;

    virtual void startWithTarget(Node* target);
    // Called once when the action finishes or is removed.
    virtual void stop();
    virtual bool isDone() const;
    // dt in seconds since the last step.
    virtual void step(float dt);
    // t in [0, 1]: the share of the action done.
    virtual void update(float t);

    Node* getTarget() const { return _target; }
    // The node the action was started on, kept after stop.
    Node* getOriginalTarget() const { return _originalTarget; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

protected:
    Action() = default;

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = kInvalidTag;
};

} // namespace engine
