/*
 * Sets up and wires nodes for the making steps, each function working on the screen or nodes it is
 * handed and keeping no state between calls. Loading comes first, since it gives the screen its
 * layout, its prompt hand and its hidden start nodes. Drags and clips are then added to nodes of
 * that layout, and the closing buttons end the step. Drags and buttons report to the screen's hint
 * coach, which decides when to prompt the child.
 */
#include "Classes/common/scene/MakeStepNodes.h"

#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/component/TouchMoveComponent.h"
#include "Classes/common/component/VeskEvents.h"
#include "Classes/common/component/VeskNodeRect.h"
#include "Classes/common/scene/ActionHelper.h"
#include "Classes/common/scene/BaseStepLayer.h"
#include "Classes/common/scene/Hints.h"
#include "Classes/common/scene/LayoutNodes.h"
#include "Classes/common/scene/SceneChanger.h"
#include "engine/action/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/ClippingNode.h"

namespace {

constexpr float kInnerShapeAlphaThreshold = 0.01f;
constexpr int kLayoutZOrder = 1;
constexpr int kFingerZOrder = 1000;
// The overlay with the steps' corner buttons lies above the layout. It is a screen of the game made by
// its registered name, so this framework needs none of the screens' headers.
constexpr const char* kOverlayClass = "UILayer";
constexpr int kOverlayZOrder = 30;

} // namespace

// The overlay and the "finger" are optional, and loading goes on without them. A layout that does
// not load or a missing `startHidden` name makes it fail.
bool MakeStepNodes::loadLayout(BaseStepLayer* screen, const std::string& layoutFile,
                               const std::vector<std::string>& startHidden)
{
    screen->slideButtons.clear();
    screen->studioLayer = StudioLayer::create(layoutFile);
    if (!screen->studioLayer)
        return false;
    screen->addChild(screen->studioLayer, kLayoutZOrder);
    if (BaseStepLayer* overlay = SceneChanger::createScreen(kOverlayClass))
        screen->addChild(overlay, kOverlayZOrder);
    if (engine::Node* hand = screen->studioLayer->getNodeByName("finger")) {
        screen->finger = hand;
        screen->finger->setLocalZOrder(kFingerZOrder);
    }
    // Sized up front because each slot keeps the address of its element: growing this vector after
    // the slots are made would leave them pointing at freed memory.
    std::vector<engine::Node*> hidden(startHidden.size());
    std::vector<LayoutNodes::Slot> slots;
    for (size_t index = 0; index < startHidden.size(); ++index)
        slots.emplace_back(startHidden[index], hidden[index]);
    // Must pass before the loop below, which uses the pointers without a null check.
    if (!LayoutNodes::bind(screen->studioLayer, slots))
        return false;
    for (engine::Node* node : hidden)
        node->setVisible(false);
    return true;
}

void MakeStepNodes::showNextAndReset(BaseStepLayer* screen, engine::Node* next, engine::Node* reset)
{
    // Comes before the new actions, as it would stop them too, and it keeps a second call from
    // stacking another pulse on the first.
    next->stopAllActions();
    reset->setVisible(true);
    next->setVisible(true);
    next->setScale(0.7f);
    next->setAnchorPoint({0.5f, 0.5f});
    // Swings between scale 0.8 and 0.6, 0.8 s each way, so one beat lasts 1.6 s.
    next->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.8f, 0.8f), engine::ScaleTo::create(0.8f, 0.6f))));
    ActionHelper::showBackInOut(next, next->getPosition(), ActionHelper::SHOW_FROM_RIGHT, {}, 1.1f);
    ActionHelper::showBackInOut(reset, reset->getPosition(), ActionHelper::SHOW_FROM_LEFT, {}, 1.1f);
    screen->hintCoach.waitFor(Hints::tap(*screen, next), false);
}

engine::Vec2 MakeStepNodes::centreIn(engine::Node* node, engine::Node* space)
{
    // Goes through world space, so the two nodes need no common parent. A 200 by 100 node gives
    // its local point (100, 50), wherever its anchor is.
    const engine::Vec2 world = node->convertToWorldSpace(engine::Vec2(node->getContentSize() * 0.5f));
    return space ? space->convertToNodeSpace(world) : world;
}

engine::ClippingNode* MakeStepNodes::addInnerShapeClip(engine::Node* owner, engine::Node* shape)
{
    if (!owner)
        return nullptr;
    engine::ClippingNode* clip = engine::ClippingNode::create();
    if (!clip)
        return nullptr;
    if (shape) {
        // Holds the shape while it has no parent: removal could drop its last reference before the
        // clip takes it as stencil.
        const engine::RefPtr<engine::Node> kept(shape);
        if (shape->getParent())
            shape->removeFromParentAndCleanup(false);
        shape->setVisible(true);
        clip->setStencil(shape);
    }
    clip->setName("clipNode");
    clip->setAlphaThreshold(kInnerShapeAlphaThreshold);
    owner->addChild(clip);
    return clip;
}

TouchMoveComponent* MakeStepNodes::addDropDrag(BaseStepLayer* screen, engine::Node* node, engine::Node* target)
{
    auto* drag = static_cast<TouchMoveComponent*>(TouchMoveComponent::createObject());
    if (!drag || !node || !target)
        return nullptr;
    node->addComponent(drag);
    drag->setMoveType(MoveComponentType::MOVE_TO_TARGET);
    drag->setTarget(VeskNodeRect::create(target));
    drag->setBrintTop(true);
    // Both callbacks keep `screen` as a plain pointer, so the screen must outlive the drag.
    onTouchBegan(drag, [screen] { screen->stopPrompt(); });
    onCancel(drag, [screen] { screen->hintCoach.restartCount(); });
    screen->hintCoach.glowWhenNear(drag);
    return drag;
}
