#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class Node;
}

// The built-in "component-playground" screen: the game's components on plain nodes, so scripts can
// drive them. Not part of the game's road.
//   draggable    drag it onto "drop_target" (a miss springs back)
//   crank        turns with a circling finger
//   cell_list    a horizontal list of cells "cell_0" ... "cell_5": swipe sideways to scroll it, pull a
//                cell up out of it onto "cell_target"
// The components log their events; the screen logs what each gesture achieved.
class ComponentPlaygroundLayer : public engine::Layer {
public:
    static ComponentPlaygroundLayer* create();
    bool init() override;

private:
    engine::Node* addBox(const char* name, const engine::Vec2& centre, const engine::Size& size,
                         const engine::Color4B& colour);
    void addDraggable();
    void addCrank();
    void addCellList();

    int _crankSteps = 0;
};
