#pragma once

#include "engine/base/Geometry.h"

#include <string>
#include <vector>

namespace engine {
class ClippingNode;
class Node;
} // namespace engine

class BaseStepLayer;
class TouchMoveComponent;

// Node chores the making steps share.
class MakeStepNodes {
public:
    // Lays a step's layout under `screen` at z-order 1 with the UILayer overlay over it (which brings the
    // corner buttons, so the screen slides none of its own), takes the layout's "finger" as the prompt
    // hand and hides the `startHidden` nodes. False when the layout does not load or lacks one of them.
    static bool loadLayout(BaseStepLayer* screen, const std::string& layoutFile,
                           const std::vector<std::string>& startHidden);

    // The step's end: "btn_next" pulses in from the right and "btn_reset" comes in from the left; the
    // screen waits for "next", its pulse the first invitation, the hand's tap the one that comes back.
    static void showNextAndReset(BaseStepLayer* screen, engine::Node* next, engine::Node* reset);

    // The centre of `node`'s content, in the space of `space` (world space when `space` is null).
    static engine::Vec2 centreIn(engine::Node* node, engine::Node* space);

    // A clipping node named "clipNode" (alpha threshold 0.01) added to `owner` at its origin, whose
    // stencil is `shape`, a layout node placed in `owner`'s space: the inner shape of a box, a bag or a
    // cup. The shape leaves the tree and is shown: a stencil only outlines what shows, it is never
    // drawn as a picture, and a hidden one would let nothing show.
    static engine::ClippingNode* addInnerShapeClip(engine::Node* owner, engine::Node* shape);

    // Lets the child drag `node` onto `target` (the world rectangle of that node where it stands at the drop):
    // MOVE_TO_TARGET, raised while dragged; a touch on it stops the screen's prompt. A miss springs back
    // and starts the hint's count again; near the target the target glows.
    static TouchMoveComponent* addDropDrag(BaseStepLayer* screen, engine::Node* node, engine::Node* target);
};
