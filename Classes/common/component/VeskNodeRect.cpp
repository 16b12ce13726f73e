/*
 * Builds the node's outline anew for getPoints and for each hit test, leaving the inherited
 * _points empty.
 */
#include "Classes/common/component/VeskNodeRect.h"

#include "Classes/common/base/NodeHelper.h"
#include "Classes/common/component/PolygonHelp.h"
#include "Classes/common/component/VeskRect.h"
#include "engine/scene/Node.h"

VeskNodeRect* VeskNodeRect::create(engine::Node* node)
{
    // The node is set here because init returns false while _node is null.
    return engine::createConfigured<VeskNodeRect>([node](VeskNodeRect& area) { area._node = node; });
}

bool VeskNodeRect::containsPoint(const engine::Vec2& point) const
{
    return PolygonHelp::isPointInPolygon(point, getPoints());
}

std::vector<engine::Vec2> VeskNodeRect::getPoints() const
{
    return VeskRect::outlineOf(NodeHelper::getNodeRectInWorld(_node.get()));
}
