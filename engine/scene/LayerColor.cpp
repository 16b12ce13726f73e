/*
 * Draws a plain rectangle in the node's displayed colour and opacity. The shorter init overloads
 * fill in transparent black and the window size and end in the longest one, which stores the fill
 * as the node's own colour and opacity, so later fades and cascades from a parent change it.
 */
#include "engine/scene/LayerColor.h"

#include "engine/scene/NodeServices.h"

namespace engine {

LayerColor* LayerColor::create()
{
    return createAutoreleased<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color)
{
    return createAutoreleased<LayerColor>(color);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    return createAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init()
{
    return init(Color4B(0, 0, 0, 0));
}

bool LayerColor::init(const Color4B& color)
{
    Size size = getServices().getWinSize();
    return init(color, size.width, size.height);
}

bool LayerColor::init(const Color4B& color, float width, float height)
{
    if (!Layer::init())
        return false;
    // Must follow Layer::init, which sets the window size and would overwrite these values.
    setContentSize(Size(width, height));
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    Color4B color = premultipliedColor(_displayedColor, _displayedOpacity);
    float width = _contentSize.width;
    float height = _contentSize.height;
    Quad quad{{nodeToWorld.apply(Vec2(0, 0)), color, {0, 0}},
              {nodeToWorld.apply(Vec2(width, 0)), color, {1, 0}},
              {nodeToWorld.apply(Vec2(0, height)), color, {0, 1}},
              {nodeToWorld.apply(Vec2(width, height)), color, {1, 1}}};
    // There is no texture: the vertex colours alone fill the quad.
    renderer.drawQuads(nullptr, &quad, 1, _blend);
}

} // namespace engine
