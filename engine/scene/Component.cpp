#include "engine/scene/Component.h"

namespace engine {

Component* Component::create()
{
    return createAutoreleased<Component>();
}

Component::Component() = default;

Component::~Component() = default;

} // namespace engine
