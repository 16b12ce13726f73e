/*
 * Keeps a node's rules as a component on that node and works out its size and position from the
 * parent's size. apply settles the size first, since the edge distances depend on it, then the
 * share-of-parent position, then the edge distances, which override the share on their axis. It
 * starts from the node's present values, so an axis without a rule keeps them.
 */
#include "engine/layout/LayoutRules.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

LayoutRules* LayoutRules::create()
{
    return createAutoreleased<LayoutRules>();
}

bool LayoutRules::init()
{
    setName(kName);
    return true;
}

LayoutRules* LayoutRules::of(const Node* node)
{
    return node ? dynamic_cast<LayoutRules*>(node->getComponent(kName)) : nullptr;
}

bool LayoutRules::empty() const
{
    // Tests whether a rule is present, not its value: a distance of 0 from an edge is still a
    // rule. An action tag of 0 counts as none.
    return !percentPosition[0] && !percentPosition[1] && !percentSize[0] && !percentSize[1] && !left && !right &&
           !top && !bottom && actionTag == 0;
}

void LayoutRules::clearPosition()
{
    percentPosition = {};
    left.reset();
    right.reset();
    top.reset();
    bottom.reset();
}

void LayoutRules::apply(Node& node, const Size& parentSize) const
{
    Size size = node.getContentSize();
    if (percentSize[0])
        size.width = parentSize.width * *percentSize[0];
    if (percentSize[1])
        size.height = parentSize.height * *percentSize[1];
    if (percentSize[0] || percentSize[1])
        node.setContentSize(size);

    Vec2 position = node.getPosition();
    if (percentPosition[0])
        position.x = parentSize.width * *percentPosition[0];
    if (percentPosition[1])
        position.y = parentSize.height * *percentPosition[1];

    // When the anchor is ignored for positioning, it counts as 0, 0 here.
    const Vec2 anchor = node.isIgnoreAnchorPointForPosition() ? Vec2{} : node.getAnchorPoint();
    // A mirrored node has a negative scale but still takes up a positive width.
    const float width = size.width * std::fabs(node.getScaleX());
    const float height = size.height * std::fabs(node.getScaleY());
    // The position is that of the anchor, so the part of the box between anchor and edge is added
    // or taken off. With a parent 400 wide, right 10, anchor 0.5 and width 100, x is 400 - 10 - 50
    // = 340, and the box ends at 390.
    if (left)
        position.x = *left + anchor.x * width;
    else if (right)
        position.x = parentSize.width - *right - (1.0f - anchor.x) * width;
    if (bottom)
        position.y = *bottom + anchor.y * height;
    else if (top)
        position.y = parentSize.height - *top - (1.0f - anchor.y) * height;
    node.setPosition(position);
}

} // namespace engine
