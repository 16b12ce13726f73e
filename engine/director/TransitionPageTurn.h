#pragma once

#include "TransitionScene.h"

namespace engine {

// Turns the outgoing scene away like a page to show the incoming one; backwards, the incoming
// scene is turned in over the outgoing one. Until drawTransition turns the page, the base's halves
// show.
class TransitionPageTurn : public TransitionScene {
public:
    static TransitionPageTurn* create(float duration, Scene* incoming, bool backwards);
    bool init(float duration, Scene* incoming, bool backwards);

    bool isBackwards() const { return _backwards; }

private:
    bool _backwards = false;
};

} // namespace engine
