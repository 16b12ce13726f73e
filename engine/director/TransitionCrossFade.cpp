/*
 * Visits the outgoing scene in full, then lays the off-screen picture of the incoming one over it,
 * weighted by progress.
 */
#include "TransitionCrossFade.h"

namespace engine {

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* incoming)
{
    return createAutoreleased<TransitionCrossFade>(duration, incoming);
}

void TransitionCrossFade::drawTransition(Renderer& renderer, const AffineTransform& parentToWorld, float progress)
{
    if (Scene* outgoing = getOutScene())
        outgoing->visit(renderer, parentToWorld);
    // If the capture fails, the base class's hard cut stands in.
    if (_incoming.capture(renderer, *getInScene()))
        _incoming.draw(renderer, parentToWorld, progress);
    else
        TransitionScene::drawTransition(renderer, parentToWorld, progress);
}

} // namespace engine
