#include "TransitionPageTurn.h"

namespace engine {

TransitionPageTurn* TransitionPageTurn::create(float duration, Scene* incoming, bool backwards)
{
    return createAutoreleased<TransitionPageTurn>(duration, incoming, backwards);
}

bool TransitionPageTurn::init(float duration, Scene* incoming, bool backwards)
{
    if (!TransitionScene::init(duration, incoming))
        return false;
    _backwards = backwards;
    return true;
}

} // namespace engine
