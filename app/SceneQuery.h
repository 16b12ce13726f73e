#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {
class Node;
class Scene;
} // namespace engine

// Looks things up in the running scene the way scripts name them.
class SceneQuery {
public:
    // The scene whose nodes scripts see: the running scene, or the incoming one while a transition runs.
    static engine::Scene* visibleScene();
    static bool isTransitionRunning();

    // Depth-first in `scene`, topmost children first; a node on screen wins over one that is not.
    static engine::Node* findNode(engine::Scene* scene, const std::string& name);
    // The node and every ancestor are visible.
    static bool isOnScreen(const engine::Node* node);
    // The first ancestor (or the node itself) that is hidden, or null.
    static const engine::Node* firstHidden(const engine::Node* node);
    static engine::Vec2 worldCentre(const engine::Node* node);
    // The pivot (anchor point) in world space.
    static engine::Vec2 worldPivot(const engine::Node* node);
    // The name of the scene's first child layer: its screen catalogue name, else its class name without
    // namespaces; empty when it has none.
    static std::string screenLayerClassName(engine::Scene* scene);
    // A readable class name of any node (demangled, without namespaces).
    static std::string className(const engine::Node* node);
};
