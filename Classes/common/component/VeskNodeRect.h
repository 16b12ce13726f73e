#pragma once

#include "Classes/common/component/VeskPolygon.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Node;
}

// The rectangle a node covers in the world (NodeHelper::getNodeRectInWorld), read each time the area is
// tested: a drop aims where its target stands now, also after the frame has changed shape and the
// layout has moved the target. The node must not hold the dragged one (it would keep itself alive).
class VeskNodeRect : public VeskPolygon {
public:
    // Null without a node.
    [[nodiscard]] static VeskNodeRect* create(engine::Node* node);

    bool init() override { return _node != nullptr; }
    bool containsPoint(const engine::Vec2& point) const override;
    std::vector<engine::Vec2> getPoints() const override;

private:
    engine::RefPtr<engine::Node> _node;
};
