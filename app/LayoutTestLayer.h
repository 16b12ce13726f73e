#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Node;
class Timeline;
} // namespace engine

// The built-in "layout-test" screen: drawn from the layout file "test/LayoutTest.csb", laid out
// for the visible size, with its "intro" animation played on entry. A press released on any button
// plays the sound of the button's "Audio" child and logs "layout-test: pressed NAME".
class LayoutTestLayer : public engine::Layer {
public:
    static constexpr const char* kLayoutFile = "test/LayoutTest.csb";

    static LayoutTestLayer* create();
    bool init() override;
    void onEnter() override;

private:
    engine::Node* _root = nullptr;
    engine::Timeline* _timeline = nullptr;
};
