#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Component.h"

#include <array>
#include <optional>

namespace engine {

class Node;

// How a node loaded from a layout file follows its parent's size: a position as a share of the
// parent, a distance from one of the parent's edges, a size as a share of the parent, per axis.
// Also carries the node's action tag, which timelines find it by. The layout pass applies the
// rules whenever a parent's size changes.
class LayoutRules : public Component {
public:
    static constexpr const char* kName = "LayoutRules";
    using Axes = std::array<std::optional<float>, 2>;

    [[nodiscard]] static LayoutRules* create();
    bool init() override;
    // The rules of a node, or null.
    static LayoutRules* of(const Node* node);

    Axes percentPosition;
    Axes percentSize;
    // Distances from the parent's edges: the node's box (content size times scale) keeps them.
    // At most one per axis is set; left and bottom win over right and top.
    std::optional<float> left, right, top, bottom;
    int actionTag = 0;

    bool empty() const;
    // Drops the position rules (items of a list view are placed by the list).
    void clearPosition();
    // Recomputes the node's size and position for a parent of `parentSize`.
    void apply(Node& node, const Size& parentSize) const;
};

} // namespace engine
