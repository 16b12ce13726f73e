#include "app/ScreenMotion.h"

#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace {

// Changes smaller than these are no motion a child sees: a tenth of a point, a thousandth of scale.
constexpr float kPositionEpsilon = 0.1f;
constexpr float kLinearEpsilon = 1e-3f;
// Fainter than this nothing is seen.
constexpr uint8_t kSeenOpacity = 10;

bool differs(float a, float b, float epsilon)
{
    return std::fabs(a - b) > epsilon;
}

} // namespace

bool ScreenMotion::observe(engine::Scene* scene)
{
    std::unordered_map<const engine::Node*, Pose> poses;
    bool moved = false;
    if (scene)
        walk(scene, poses, moved);
    _poses = std::move(poses);
    return moved;
}

void ScreenMotion::walk(const engine::Node* node, std::unordered_map<const engine::Node*, Pose>& poses,
                        bool& moved) const
{
    if (!node->isVisible() || node->getDisplayedOpacity() < kSeenOpacity)
        return;
    if (const auto* particles = dynamic_cast<const engine::ParticleSystem*>(node);
        particles && particles->getParticleCount() > 0)
        moved = true;
    const engine::AffineTransform t = node->getNodeToWorldTransform();
    const Pose pose{t.a, t.b, t.c, t.d, t.tx, t.ty, node->getDisplayedOpacity()};
    poses.emplace(node, pose);
    if (!moved) {
        const auto before = _poses.find(node);
        // A node that has just appeared is motion too: something new came on screen.
        moved = before == _poses.end() || differs(pose.tx, before->second.tx, kPositionEpsilon) ||
                differs(pose.ty, before->second.ty, kPositionEpsilon) ||
                differs(pose.a, before->second.a, kLinearEpsilon) ||
                differs(pose.b, before->second.b, kLinearEpsilon) ||
                differs(pose.c, before->second.c, kLinearEpsilon) ||
                differs(pose.d, before->second.d, kLinearEpsilon) || pose.opacity != before->second.opacity;
    }
    for (const engine::Node* child : node->getChildren())
        walk(child, poses, moved);
}
