#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSettings.h"

#include <string>
#include <vector>

namespace engine {

class Texture2D;

// An emitter of textured particles, set up from a particle file (docs/particles.md).
// Its random numbers come from engine::Random, so a fixed seed repeats a run exactly.
// The emitter sits at the node's anchor point; the node's scale and rotation shape the particles.
class ParticleSystem : public Node {
public:
    using Mode = ParticleEmitterMode;
    using PositionType = ParticlePositionType;

    // `file` is found through the file search paths; a bad or missing file is logged and gives null.
    [[nodiscard]] static ParticleSystem* create(const std::string& file);
    ~ParticleSystem() override;
    // Kept visible beside the overload below.
    using Node::init;
    bool init(const std::string& file);

    // Starts emitting afresh: live particles vanish and the duration counts from zero.
    void resetSystem();
    // Stops emitting; live particles play out their lives.
    void stopSystem();
    bool isActive() const { return _active; }
    size_t getParticleCount() const { return _particles.size(); }
    // Removes the node from its parent once it has stopped and its last particle has died.
    void setAutoRemoveOnFinish(bool remove) { _autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

    void setPositionType(PositionType type) { _settings.positionType = type; }
    PositionType getPositionType() const { return _settings.positionType; }
    Mode getEmitterMode() const { return _settings.mode; }
    void setDuration(float seconds) { _settings.duration = seconds; }
    float getDuration() const { return _settings.duration; }
    void setEmissionRate(float perSecond) { _settings.emissionRate = perSecond; }
    float getEmissionRate() const { return _settings.emissionRate; }
    int getTotalParticles() const { return _settings.maxParticles; }
    const ParticleSettings& getSettings() const { return _settings; }

    // The node keeps a reference; null draws nothing.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    // The blend used when drawing, for premultiplied pictures (see premultipliedBlend).
    void setBlendFunc(BlendFunc blend) { _blend = blend; }
    BlendFunc getBlendFunc() const { return _blend; }
    // Our textures carry premultiplied alpha: a source factor of SRC_ALPHA, meant for straight
    // alpha, becomes ONE so that alpha is not applied twice. Other factors are kept.
    static BlendFunc premultipliedBlend(BlendFunc fileBlend);

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    struct Particle {
        Vec2 position; // in the particle's frame, from the emitter
        Color4F color, colorPerSecond;
        float size = 0, sizePerSecond = 0;
        float spin = 0, spinPerSecond = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 velocity;
        float radialAcceleration = 0, tangentialAcceleration = 0;
        // Radius mode (radians).
        float angle = 0, anglePerSecond = 0, radius = 0, radiusPerSecond = 0;
        Vec2 offset;
        // Where the particle was born: the emitter's world transform (free) or position (relative).
        AffineTransform birthFrame;
        Vec2 birthPosition;
    };

    void emit(const AffineTransform& emitterToWorld);
    void advance(Particle& particle, float dt) const;
    // World space <- the emitter's space (origin at the anchor point), as the scene graph places it.
    AffineTransform emitterToWorld() const;

    ParticleSettings _settings;
    std::vector<Particle> _particles;
    Texture2D* _texture = nullptr;
    BlendFunc _blend = BlendFunc::kPremultiplied;
    std::vector<Quad> _quads;
    bool _active = true;
    bool _autoRemoveOnFinish = false;
    float _elapsed = 0.0f;
    float _emitCounter = 0.0f;
};

} // namespace engine
