#pragma once

#include "SceneCapture.h"
#include "TransitionScene.h"

namespace engine {

// Blends the outgoing scene into the incoming one over the whole duration: the incoming scene is
// drawn off-screen and laid over the outgoing one with rising opacity.
class TransitionCrossFade : public TransitionScene {
public:
    [[nodiscard]] static TransitionCrossFade* create(float duration, Scene* incoming);

protected:
    void drawTransition(Renderer& renderer, const AffineTransform& parentToWorld, float progress) override;

private:
    SceneCapture _incoming;
};

} // namespace engine
