#include "TransitionCrossFade.h"

namespace engine {

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* incoming)
{
    return createAutoreleased<TransitionCrossFade>(duration, incoming);
}

} // namespace engine
