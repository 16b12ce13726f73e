/*
 * Draws the incoming scene live and lays a picture of the outgoing one over it, its opacity
 * falling from 1 to 0.
 */
#include "engine/director/TransitionCrossFade.h"

namespace engine {

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* incoming)
{
    return createAutoreleased<TransitionCrossFade>(duration, incoming);
}

void TransitionCrossFade::keepFrameBefore(Renderer& renderer, const Scene& shown)
{
    _outgoing.keepFrame(renderer, shown);
}

void TransitionCrossFade::drawTransition(Renderer& renderer, const AffineTransform& parentToWorld, float progress)
{
    Scene* outgoing = getOutScene();
    // A kept frame of the right scene and size skips the capture; if neither works, the base
    // class's switch at the half is drawn.
    if (outgoing && !_outgoing.shows(*outgoing) && !_outgoing.capture(renderer, *outgoing)) {
        TransitionScene::drawTransition(renderer, parentToWorld, progress);
        return;
    }
    getInScene()->visit(renderer, parentToWorld);
    if (outgoing)
        _outgoing.draw(renderer, parentToWorld, 1.0f - progress);
}

} // namespace engine
