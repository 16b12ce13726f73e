#pragma once

#include "engine/director/SceneCapture.h"
#include "engine/director/TransitionScene.h"

namespace engine {

// Blends the outgoing scene into the incoming one over the whole duration. The incoming scene is
// drawn straight into the frame; the outgoing one, which has been left and no longer answers, is
// pictured once, from the last frame that showed it (or drawn into the picture when the change
// begins, where that frame cannot be copied), and the picture laid over it with falling opacity. A
// frame costs the incoming scene and one screen, not both scenes and a screen.
class TransitionCrossFade : public TransitionScene {
public:
    [[nodiscard]] static TransitionCrossFade* create(float duration, Scene* incoming);
    void keepFrameBefore(Renderer& renderer, const Scene& shown) override;

protected:
    void drawTransition(Renderer& renderer, const AffineTransform& parentToWorld, float progress) override;

private:
    SceneCapture _outgoing;
};

} // namespace engine
