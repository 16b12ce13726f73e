#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

#include <functional>

namespace engine {
class Node;
class Touch;
} // namespace engine

class TextStateNode;

// The built-in "engine-test" screen: a few named nodes that answer touches and keys, so scripts can
// drive the engine before the game exists. Every reaction is logged.
//   button     counts taps ("tapped button N"; "status" shows "taps N")
//   toggle     shows and hides "panel" (and its child "panel_item")
//   draggable  follows a drag and logs where it was dropped
//   dial       turns with a circling finger and logs the degrees turned
//   pad        logs how long it was held
//   quit       ends the game
// The back key logs "back key".
class EngineTestLayer : public engine::Layer {
public:
    static EngineTestLayer* create();
    bool init() override;

private:
    struct TouchHandlers {
        std::function<void(engine::Touch*)> began = nullptr;
        std::function<void(engine::Touch*)> moved = nullptr;
        // `inside`: the touch was released over the node.
        std::function<void(engine::Touch*, bool inside)> ended = nullptr;
    };

    // A coloured rectangle centred on `centre`.
    engine::Node* addBox(const char* name, const engine::Vec2& centre, const engine::Size& size,
                         const engine::Color4B& colour, engine::Node* parent = nullptr);
    // The node claims touches that begin on it while it is on screen.
    void listenToTouches(engine::Node* node, TouchHandlers handlers);
    void listenToBackKey();

    TextStateNode* _status = nullptr;
    int _taps = 0;
    float _dialStartRotation = 0.0f;
    double _padPressedAt = 0.0;
};
