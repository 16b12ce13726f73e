#pragma once

#include <cstdint>
#include <unordered_map>

namespace engine {
class Node;
class Scene;
} // namespace engine

// Tells whether the screen visibly plays: a drawn node moved, turned, grew or faded since the last
// look, or particles are flowing. A child watching that is not waiting for a hint.
class ScreenMotion {
public:
    // Looks at `scene` (null: nothing on screen); true when something moved since the last look.
    bool observe(engine::Scene* scene);

private:
    struct Pose {
        float a, b, c, d, tx, ty;
        uint8_t opacity;
        bool operator==(const Pose&) const = default;
    };

    void walk(const engine::Node* node, std::unordered_map<const engine::Node*, Pose>& poses, bool& moved) const;

    std::unordered_map<const engine::Node*, Pose> _poses;
};
