/*
 * Draws one scene at a time under a full-frame colour whose opacity rises until the half and then
 * falls, so the change of scene happens behind full cover.
 */
#include "engine/director/TransitionFade.h"

#include "engine/director/SceneCapture.h"
#include "engine/scene/NodeServices.h"

#include <algorithm>

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* incoming, const Color3B& color)
{
    return createAutoreleased<TransitionFade>(duration, incoming, color);
}

bool TransitionFade::init(float duration, Scene* incoming, const Color3B& color)
{
    if (!TransitionScene::init(duration, incoming))
        return false;
    _fadeColor = color;
    return true;
}

float TransitionFade::coverAt(float progress)
{
    progress = std::clamp(progress, 0.0f, 1.0f);
    // Progress 0.25 gives 0.5, 0.5 gives 1, and 0.75 gives 0.5 again.
    return progress < 0.5f ? progress * 2.0f : (1.0f - progress) * 2.0f;
}

void TransitionFade::drawTransition(Renderer& renderer, const AffineTransform& parentToWorld, float progress)
{
    // Switches at the same 0.5 where coverAt peaks; moving one without the other would make the
    // switch visible.
    if (Scene* shown = progress < 0.5f ? getOutScene() : getInScene())
        shown->visit(renderer, parentToWorld);
    const Color4F color(Color4B(_fadeColor, 255));
    SceneCapture::fillFrame(getServices().director(), renderer, parentToWorld,
                            {color.r, color.g, color.b, coverAt(progress)});
}

} // namespace engine
