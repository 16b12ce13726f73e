/*
 * Builds a node of the window size, placed by its bottom-left corner but scaled and rotated about
 * its centre.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/NodeServices.h"

namespace engine {

Layer* Layer::create()
{
    return createAutoreleased<Layer>();
}

bool Layer::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(getServices().getWinSize());
    return true;
}

} // namespace engine
