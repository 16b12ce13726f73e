/*
 * Makes autoreleased components, each bound for life to the services current when it was
 * constructed.
 */
#include "engine/scene/Component.h"

#include "engine/scene/NodeServices.h"

namespace engine {

Component* Component::create()
{
    return createAutoreleased<Component>();
}

Component::Component() : _services(NodeServices::current()) {}

Component::~Component() = default;

} // namespace engine
