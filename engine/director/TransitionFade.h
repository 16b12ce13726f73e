#pragma once

#include "engine/base/Color.h"
#include "engine/director/TransitionScene.h"

namespace engine {

// Fades the outgoing scene out to a colour over the first half, then the incoming scene in from
// it over the second half.
class TransitionFade : public TransitionScene {
public:
    [[nodiscard]] static TransitionFade* create(float duration, Scene* incoming,
                                                const Color3B& color = Color3B::black());
    bool init(float duration, Scene* incoming, const Color3B& color);

    const Color3B& getFadeColor() const { return _fadeColor; }
    // How much the colour covers the screen at `progress`: 0 at both ends, 1 at the half.
    static float coverAt(float progress);

protected:
    void drawTransition(Renderer& renderer, const AffineTransform& parentToWorld, float progress) override;

private:
    Color3B _fadeColor;
};

} // namespace engine
