#pragma once

#include "engine/timing/Action.h"

namespace engine {

// An action with a known length in seconds (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    // A fresh, not yet started copy (autoreleased) to run on another node or again.
    virtual FiniteTimeAction* clone() const = 0;

protected:
    float _duration = 0.0f;
};

} // namespace engine
