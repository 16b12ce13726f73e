/*
 * Emits, moves and draws the particles described by a particle file. init loads the settings and
 * texture and schedules update, which on each call bears new particles through emit, drops the
 * dead and moves the rest through advance. emit draws a particle's random values once and turns
 * its end values into rates per second, so advance needs no randomness. Positions are kept
 * relative to the emitter, and draw picks the frame that places them in the world according to the
 * position type.
 */
#include "engine/scene/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/NodeServices.h"
#include "engine/scene/ParticleFile.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Blend factors numbered as in OpenGL, so they compare directly with the numbers in a particle
// file.
constexpr uint32_t kGlOne = 1;
constexpr uint32_t kGlSrcAlpha = 0x0302;

// Base 60 with variance 10 gives 50 to 70. A random number is used up even when the variance is 0.
float spread(float base, float variance)
{
    return base + variance * Random::nextMinus1To1();
}

float clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

Color4F spreadColor(const Color4F& base, const Color4F& variance)
{
    // One draw per channel, in a fixed order, so runs repeat.
    float r = clamp01(spread(base.r, variance.r));
    float g = clamp01(spread(base.g, variance.g));
    float b = clamp01(spread(base.b, variance.b));
    float a = clamp01(spread(base.a, variance.a));
    return {r, g, b, a};
}

// The rate that takes one color to the other in `life` seconds. `life` must not be 0; emit passes
// at least 1e-6.
Color4F perSecond(const Color4F& from, const Color4F& to, float life)
{
    return {(to.r - from.r) / life, (to.g - from.g) / life, (to.b - from.b) / life, (to.a - from.a) / life};
}

Vec2 polar(float radians, float length)
{
    return {std::cos(radians) * length, std::sin(radians) * length};
}

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& file)
{
    return createAutoreleased<ParticleSystem>(file);
}

ParticleSystem::~ParticleSystem()
{
    if (_texture)
        _texture->release();
}

// Fails on a file that is not found or is bad, but not on a missing texture: that system still
// runs and can be given a texture later.
bool ParticleSystem::init(const std::string& file)
{
    std::string path = getServices().files().fullPathForFilename(file);
    if (path.empty()) {
        log("bad particle file %s: not found", file.c_str());
        return false;
    }
    std::optional<ParticleSettings> settings = ParticleFile::load(path);
    if (!settings || !Node::init())
        return false;
    _settings = *settings;
    // _settings keeps the file's own blend; drawing uses _blend.
    _blend = premultipliedBlend(_settings.blend);
    Texture2D* texture = getServices().textures().addImage(_settings.texturePath);
    if (!texture)
        log("particle file %s: its texture %s did not load; the system draws nothing until given one", path.c_str(),
            _settings.texturePath.c_str());
    setTexture(texture);
    // update never lets the count exceed maxParticles, so adding particles does not reallocate.
    _particles.reserve(size_t(_settings.maxParticles));
    // Paused until the node enters a running scene.
    scheduleUpdate();
    return true;
}

// A file's 770, 771 becomes 1, 771.
BlendFunc ParticleSystem::premultipliedBlend(BlendFunc fileBlend)
{
    if (fileBlend.source == kGlSrcAlpha)
        fileBlend.source = kGlOne;
    return fileBlend;
}

void ParticleSystem::setTexture(Texture2D* texture)
{
    // Retained before the old one is released, so that setting the same texture again cannot drop
    // its last reference in between.
    if (texture)
        texture->retain();
    if (_texture)
        _texture->release();
    _texture = texture;
}

void ParticleSystem::resetSystem()
{
    _active = true;
    _elapsed = 0.0f;
    _emitCounter = 0.0f;
    _particles.clear();
}

// Also called by update when the duration runs out. Only births end here: update goes on ageing
// and moving the live particles.
void ParticleSystem::stopSystem()
{
    _active = false;
    _elapsed = _settings.duration;
    _emitCounter = 0.0f;
}

// The translation applies first, which puts the origin at the anchor point before the node's own
// transform.
AffineTransform ParticleSystem::emitterToWorld() const
{
    Vec2 anchor = getAnchorPointInPoints();
    return getNodeToWorldTransform() * AffineTransform::translation(anchor.x, anchor.y);
}

// Births come before ageing and movement, so a newborn is aged and moved by the full dt in the
// same call, and one whose life is no longer than dt dies before it is ever drawn.
void ParticleSystem::update(float dt)
{
    const size_t capacity = size_t(_settings.maxParticles);
    if (_active && _settings.emissionRate > 0.0f) {
        // At 50 per second the interval is 0.02, so a dt of 0.05 bears two particles and carries
        // 0.01 over to the next call.
        const float interval = 1.0f / _settings.emissionRate;
        // No time is added while the system is full; otherwise the first deaths after a long full
        // stretch would release a burst.
        if (_particles.size() < capacity)
            _emitCounter += dt;
        if (_particles.size() < capacity && _emitCounter >= interval) {
            // Worked out only when something is born, and shared by all births of this call.
            AffineTransform birthFrame = emitterToWorld();
            while (_particles.size() < capacity && _emitCounter >= interval) {
                emit(birthFrame);
                _emitCounter -= interval;
            }
        }
        _elapsed += dt;
        // A negative duration, such as kEndless, never stops the system. The test follows the
        // births, so the call that passes the limit still emits.
        if (_settings.duration >= 0.0f && _elapsed > _settings.duration)
            stopSystem();
    }

    // The dead go before the rest move, so no particle advances past its lifespan and overshoots
    // its end size or color.
    std::erase_if(_particles, [dt](Particle& p) {
        p.timeToLive -= dt;
        return p.timeToLive <= 0.0f;
    });
    for (Particle& particle : _particles)
        advance(particle, dt);

    if (!_active && _particles.empty() && _autoRemoveOnFinish) {
        // Kept last in update: the parent may hold the last reference to this node, so no member
        // may be touched after the removal.
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

// The order of the random draws is part of the result: adding, dropping or moving one changes the
// later particles of a run with the same seed.
void ParticleSystem::emit(const AffineTransform& birthFrame)
{
    const ParticleSettings& s = _settings;
    Particle p;
    p.timeToLive = std::max(0.0f, spread(s.lifespan, s.lifespanVariance));
    // A particle that never lives still consumes its draws, so later particles stay the same.
    const float life = std::max(p.timeToLive, 1e-6f);
    p.offset = {s.sourcePositionVariance.x * Random::nextMinus1To1(),
                s.sourcePositionVariance.y * Random::nextMinus1To1()};

    p.color = spreadColor(s.startColor, s.startColorVariance);
    Color4F endColor = spreadColor(s.endColor, s.endColorVariance);
    p.colorPerSecond = perSecond(p.color, endColor, life);

    p.size = std::max(0.0f, spread(s.startSize, s.startSizeVariance));
    // kKeepStartSize is a marker, not a size. With a start size drawn as 23 the end is 23 too and
    // the rate 0; any other negative result is raised to 0.
    float endSize =
        s.endSize == ParticleSettings::kKeepStartSize ? p.size : std::max(0.0f, spread(s.endSize, s.endSizeVariance));
    p.sizePerSecond = (endSize - p.size) / life;

    p.spin = spread(s.startSpin, s.startSpinVariance);
    p.spinPerSecond = (spread(s.endSpin, s.endSpinVariance) - p.spin) / life;

    float angle = degreesToRadians(spread(s.angle, s.angleVariance));
    if (s.mode == ParticleEmitterMode::Gravity) {
        p.velocity = polar(angle, spread(s.speed, s.speedVariance));
        p.radialAcceleration = spread(s.radialAcceleration, s.radialAccelerationVariance);
        p.tangentialAcceleration = spread(s.tangentialAcceleration, s.tangentialAccelerationVariance);
        p.position = p.offset;
    } else {
        p.angle = angle;
        p.radius = spread(s.startRadius, s.startRadiusVariance);
        // From radius 100 to 20 over 2 seconds is -40 per second.
        p.radiusPerSecond = (spread(s.endRadius, s.endRadiusVariance) - p.radius) / life;
        p.anglePerSecond = degreesToRadians(spread(s.rotatePerSecond, s.rotatePerSecondVariance));
        p.position = p.offset + polar(p.angle, p.radius);
    }
    p.birthFrame = birthFrame;
    // The node's position in its parent, which draw needs for the Relative type.
    p.birthPosition = _position;
    _particles.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const
{
    if (_settings.mode == ParticleEmitterMode::Gravity) {
        // Radial points from the emitter to the particle; tangential is that direction turned a
        // quarter, (1, 0) becoming (0, 1).
        Vec2 radial = p.position.normalized();
        Vec2 tangential{-radial.y, radial.x};
        Vec2 acceleration = _settings.gravity + radial * p.radialAcceleration + tangential * p.tangentialAcceleration;
        // Velocity changes first and the move uses the new value: from rest, gravity -100 and dt
        // 0.1 give velocity -10 and a move of -1.
        p.velocity += acceleration * dt;
        p.position += p.velocity * dt;
    } else {
        p.angle += p.anglePerSecond * dt;
        p.radius += p.radiusPerSecond * dt;
        // Recomputed from angle and radius instead of adding up steps, so the path does not drift
        // off its circle.
        p.position = p.offset + polar(p.angle, p.radius);
    }
    p.color.r += p.colorPerSecond.r * dt;
    p.color.g += p.colorPerSecond.g * dt;
    p.color.b += p.colorPerSecond.b * dt;
    p.color.a += p.colorPerSecond.a * dt;
    p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
    p.spin += p.spinPerSecond * dt;
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (!_texture || _particles.empty())
        return;
    Vec2 anchor = getAnchorPointInPoints();
    const AffineTransform emitterFrame = nodeToWorld * AffineTransform::translation(anchor.x, anchor.y);
    // What the drawer adds on top of the scene graph (a render target drawing a subtree, say);
    // particles born free keep their place relative to the scene graph's world.
    const AffineTransform drawnOverGraph = emitterFrame * emitterToWorld().inverse();
    // nodeToWorld is the parent's transform times the node's own, so the inverse takes the node's
    // part away.
    const AffineTransform parentToWorld = nodeToWorld * getNodeToParentTransform().inverse();

    const float aspect = _texture->getContentSize().width > 0
                             ? _texture->getContentSize().height / _texture->getContentSize().width
                             : 1.0f;
    const float opacity = getDisplayedOpacity() / 255.0f;
    const Color3B tint = getDisplayedColor();

    // A member reused between draws, so its memory is kept.
    _quads.clear();
    for (const Particle& p : _particles) {
        AffineTransform frame = emitterFrame;
        if (_settings.positionType == ParticlePositionType::Free) {
            // If the drawer adds nothing, drawnOverGraph is the identity and the particle stays in
            // the frame it was born in, wherever the emitter has gone since.
            frame = drawnOverGraph * p.birthFrame;
        } else if (_settings.positionType == ParticlePositionType::Relative) {
            // Undoes the emitter's own movement since the birth: born at x 10 with the emitter now
            // at 30, the shift is -20 along the parent's axes. Grouped particles take emitterFrame
            // unchanged.
            Vec2 shift = parentToWorld.applyToVector(p.birthPosition - _position);
            frame.tx += shift.x;
            frame.ty += shift.y;
        }
        const float alpha = clamp01(p.color.a) * opacity;
        // Color is multiplied by alpha to suit premultiplied blending, and 0.5 rounds to the
        // nearest step. Full red at alpha 0.5, untinted and opaque, gives 127.5 + 0.5, so red and
        // alpha are both 128.
        const Color4B color{uint8_t(clamp01(p.color.r) * alpha * tint.r + 0.5f),
                            uint8_t(clamp01(p.color.g) * alpha * tint.g + 0.5f),
                            uint8_t(clamp01(p.color.b) * alpha * tint.b + 0.5f), uint8_t(alpha * 255.0f + 0.5f)};
        const AffineTransform spin = AffineTransform::rotationClockwise(p.spin);
        const float halfWidth = p.size * 0.5f;
        // The size is the width; a 64 by 32 picture at size 20 is drawn 20 by 10.
        const float halfHeight = halfWidth * aspect;
        // Spins the corner about the particle's center first, then lets the frame place it in the
        // world.
        auto corner = [&](float x, float y, float u, float v) {
            Vec2 local = p.position + spin.applyToVector({x, y});
            return Vertex{frame.apply(local), color, {u, v}};
        };
        // Texture rows run top-down: v = 0 is the picture's top edge.
        _quads.push_back(Quad{corner(-halfWidth, -halfHeight, 0, 1), corner(halfWidth, -halfHeight, 1, 1),
                              corner(-halfWidth, halfHeight, 0, 0), corner(halfWidth, halfHeight, 1, 0)});
    }
    renderer.drawQuads(_texture, _quads.data(), _quads.size(), _blend);
}

} // namespace engine
