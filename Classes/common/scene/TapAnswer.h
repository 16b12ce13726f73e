#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

class BaseStepLayer;
class StudioLayer;

// A touch on a screen that no component, button or other listener claims still gets an answer: the tap
// sound, and a little squash of the object under the finger. The background (the wall and the table)
// only sounds: squashing it would shake the whole screen. An object already moving is not squashed, so
// the screen's own motions keep their values.
class TapAnswer {
public:
    // A listener bound to the screen layer: asked after everything drawn on the screen, it never claims
    // the touch. It lives and pauses with the screen.
    static void listenOn(BaseStepLayer* screen);
    // The object of the layout under the world point: the node right under the layout's root that holds
    // the topmost visible picture there (the pointing hand does not count); null when there is none.
    static engine::Node* objectAt(StudioLayer* layout, const engine::Vec2& worldPoint);
    // The tap sound, and the squash when the object is not the background and stands still.
    static void answer(engine::Node* object);
};
