#pragma once

#include "TransitionScene.h"

namespace engine {

// Blends the outgoing scene into the incoming one over the whole duration. Until drawTransition
// blends them, the base's halves show.
class TransitionCrossFade : public TransitionScene {
public:
    static TransitionCrossFade* create(float duration, Scene* incoming);
};

} // namespace engine
