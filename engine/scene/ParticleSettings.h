#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

#include <string>

namespace engine {

enum class ParticleEmitterMode {
    Gravity, // particles fly off along their angle and are pulled by gravity and accelerations
    Radius,  // particles circle the emitter, moving from one radius to another
};

enum class ParticlePositionType {
    Free,     // live particles stay where they were born in the world
    Relative, // they follow the emitter's parent, not the emitter's own position
    Grouped,  // they move with the emitter
};

// One emitter as a particle file describes it (docs/particles.md). Angles in degrees, times in seconds,
// lengths in points; every `...Variance` spreads its base value uniformly by plus or minus itself.
struct ParticleSettings {
    static constexpr float kEndless = -1.0f;
    static constexpr float kKeepStartSize = -1.0f;

    int maxParticles = 0;
    float duration = kEndless;
    float emissionRate = 0.0f;
    ParticleEmitterMode mode = ParticleEmitterMode::Gravity;
    ParticlePositionType positionType = ParticlePositionType::Free;
    Vec2 sourcePositionVariance;
    float angle = 0.0f, angleVariance = 0.0f;
    float lifespan = 0.0f, lifespanVariance = 0.0f;
    // Full path of the particle picture.
    std::string texturePath;
    // As the file gives it, for straight-alpha pictures.
    BlendFunc blend = BlendFunc::kStraightAlpha;

    float startSize = 0.0f, startSizeVariance = 0.0f;
    float endSize = kKeepStartSize, endSizeVariance = 0.0f;
    float startSpin = 0.0f, startSpinVariance = 0.0f;
    float endSpin = 0.0f, endSpinVariance = 0.0f;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F endColor, endColorVariance{0, 0, 0, 0};

    // Gravity mode.
    Vec2 gravity;
    float speed = 0.0f, speedVariance = 0.0f;
    float radialAcceleration = 0.0f, radialAccelerationVariance = 0.0f;
    float tangentialAcceleration = 0.0f, tangentialAccelerationVariance = 0.0f;

    // Radius mode.
    float startRadius = 0.0f, startRadiusVariance = 0.0f;
    float endRadius = 0.0f, endRadiusVariance = 0.0f;
    float rotatePerSecond = 0.0f, rotatePerSecondVariance = 0.0f;
};

} // namespace engine
