/*
 * Clips a node's drawing to the shape of a stencil node. Since the stencil is not among the
 * children, each lifecycle call is passed on to it by hand, after the base class on entering and
 * before it on leaving. Drawing goes in a fixed order: stencil, switch to content, content, end of
 * clip.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create()
{
    return createAutoreleased<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil)
{
    return createAutoreleased<ClippingNode>(stencil);
}

bool ClippingNode::init()
{
    return init(nullptr);
}

bool ClippingNode::init(Node* stencil)
{
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode()
{
    setStencil(nullptr);
}

void ClippingNode::setStencil(Node* stencil)
{
    // Setting the same stencil again must not send it through an exit and a new entry.
    if (stencil == _stencil.get())
        return;
    // The old stencil gets its exit calls before the assignment drops this node's reference to it.
    if (_stencil && _running) {
        _stencil->onExitTransitionDidStart();
        _stencil->onExit();
    }
    _stencil = stencil;
    if (_stencil && _running) {
        _stencil->onEnter();
        // A stencil set after the transition has ended would otherwise miss this call, as the
        // node's own has already gone out.
        if (_transitionFinished)
            _stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (_stencil)
        _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    if (_stencil)
        _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart()
{
    if (_stencil)
        _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit()
{
    if (_stencil)
        _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup()
{
    if (_stencil)
        _stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    if (!_visible)
        return;
    AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
    // With no stencil shape the clip area is empty, so normal mode draws nothing and inverted mode
    // draws all.
    if (!_stencil || !_stencil->isVisible()) {
        if (_inverted)
            visitContent(renderer, nodeToWorld);
        return;
    }
    // When the renderer refuses the clip, content is drawn unclipped and endClip() is not called,
    // as no clip was begun.
    if (!renderer.beginClipStencil(_alphaThreshold, _inverted)) {
        visitContent(renderer, nodeToWorld);
        return;
    }
    _stencil->visit(renderer, nodeToWorld);
    renderer.beginClipContent();
    visitContent(renderer, nodeToWorld);
    renderer.endClip();
}

// The children below z 0, this node, the rest: as Node::visit, inside the clip.
void ClippingNode::visitContent(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    const std::vector<Node*>& children = getSortedChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        children[i]->visit(renderer, nodeToWorld);
    // Both loops share i and rely on ascending z: with children at -2, -1, 0 and 3, the first
    // stops at index 2, this node draws, then 0 and 3 follow.
    draw(renderer, nodeToWorld);
    for (; i < children.size(); ++i)
        children[i]->visit(renderer, nodeToWorld);
}

} // namespace engine
