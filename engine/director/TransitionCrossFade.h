#pragma once

#include "TransitionScene.h"

namespace engine {

// Blends the outgoing scene into the incoming one over the whole duration.
class TransitionCrossFade : public TransitionScene {
public:
    static TransitionCrossFade* create(float duration, Scene* incoming);
};

} // namespace engine
