/*
 * Creates a node as large as the window size from the services, with a centred anchor that its
 * position ignores.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/NodeServices.h"

namespace engine {

Scene* Scene::create()
{
    return createAutoreleased<Scene>();
}

bool Scene::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(getServices().getWinSize());
    return true;
}

} // namespace engine
