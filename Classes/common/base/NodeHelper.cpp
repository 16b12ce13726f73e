/*
 * Helpers that measure a node, centre one node on another and walk a node tree.
 */
#include "Classes/common/base/NodeHelper.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <vector>

engine::Rect NodeHelper::getNodeRectInWorld(engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    return engine::Rect(node->convertToWorldSpace(engine::Vec2()),
                        engine::Size(size.width * node->getScaleX(), size.height * node->getScaleY()));
}

engine::Vec2 NodeHelper::contentCentre(const engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    return {size.width * 0.5f, size.height * 0.5f};
}

// The child's position is in the parent's own space, so the parent's place and scale do not enter
// into it: a parent with content 380 by 130 puts the child at (190, 65).
engine::Node* NodeHelper::addCentred(engine::Node* parent, engine::Node* child, int zOrder)
{
    if (!parent || !child)
        return nullptr;
    child->setPosition(contentCentre(parent));
    parent->addChild(child, zOrder);
    return child;
}

// The copy is made after the visitor has seen the root, so children it adds to the root there are
// visited too. A child removed while a sibling is visited is still visited, as the copy holds it.
// The caller must keep the topmost root alive.
void NodeHelper::visitAllNode(engine::Node* root, const std::function<void(engine::Node*)>& visitor)
{
    if (!root || !visitor)
        return;
    visitor(root);
    const std::vector<engine::RefPtr<engine::Node>> children(root->getChildren().begin(), root->getChildren().end());
    for (const engine::RefPtr<engine::Node>& child : children)
        visitAllNode(child.get(), visitor);
}
