#pragma once

#include "engine/base/Geometry.h"

#include <functional>

namespace engine {
class Node;
}

// Node geometry and tree walking.
class NodeHelper {
public:
    // Origin: the world position of the node's local (0, 0); size: the content size times the node's
    // own scale (its ancestors' scales are left out).
    static engine::Rect getNodeRectInWorld(engine::Node* node);

    // The centre of the node's content, in the node's own space: where a child sits centred on it.
    static engine::Vec2 contentCentre(const engine::Node* node);
    // Adds `child` (a picture, a particle system, ...) centred on `parent` and gives it back; null, and
    // nothing added, when either is null (a picture or particle file that did not load).
    static engine::Node* addCentred(engine::Node* parent, engine::Node* child, int zOrder);

    // The root, then each child's subtree in child-list order. Every child list is copied and held
    // before the walk descends, so the visitor may remove nodes.
    static void visitAllNode(engine::Node* root, const std::function<void(engine::Node*)>& visitor);
};
