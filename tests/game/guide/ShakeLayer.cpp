#include "tests/game/guide/ShakeLayer.h"

#include "Classes/FoodData.h"
#include "Classes/GlitterPictures.h"
#include "Classes/common/base/SoundPlayer.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/component/TouchMoveComponent.h"
#include "Classes/common/component/VeskEvents.h"
#include "Classes/common/scene/ActionHelper.h"
#include "Classes/common/scene/LayoutNodes.h"
#include "Classes/common/scene/MakeStepNodes.h"
#include "Classes/common/scene/Road.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

DYN_IMPLEMENT_CLASS(ShakeLayer)

ShakeLayer* ShakeLayer::create()
{
    return engine::createAutoreleased<ShakeLayer>();
}

bool ShakeLayer::init()
{
    // The base first; then the layout at z-order 1 with the making-step overlay over it, the layout's
    // "finger" as the prompt hand, and "btn_next" hidden until the glitter is in.
    if (!BaseStepLayer::init() || !MakeStepNodes::loadLayout(this, kLayout, {"btn_next"}))
        return false;
    // Every node the screen uses, by name and kind: a name the layout lacks fails init here, with the
    // layout's path in the log, and the smoke test fails on it.
    if (!LayoutNodes::bind(studioLayer, {{"shaker", nodes.shaker},
                                         {"cup", nodes.cup},
                                         {"cup_glitter", nodes.cupGlitter},
                                         {"btn_next", nodes.next}}))
        return false;
    // The cup shows the glitter chosen in step 2.
    nodes.cupGlitter->setTexture(GlitterPictures::cup(FoodData::getGlitterIndex()));
    return true;
}

void ShakeLayer::onEnterTransitionDidFinish()
{
    // Buttons routed, the back key heard; input starts after the transition.
    BaseStepLayer::onEnterTransitionDidFinish();
    addShakerComponent();
}

void ShakeLayer::addShakerComponent()
{
    // Dropped on the cup's world rectangle it stays; a miss springs back; a touch stops the prompt hand.
    TouchMoveComponent* drag = MakeStepNodes::addDropDrag(this, nodes.shaker, nodes.cup);
    if (!drag)
        return; // out of memory
    onDrop(drag, [this, drag] {
        drag->setEnabled(false); // a second drag cannot pour again
        pourGlitter();
    });
    ActionHelper::runMoveHideAction(finger, nodes.shaker->getPosition(), nodes.cup->getPosition());
}

void ShakeLayer::pourGlitter()
{
    SoundPlayer::getInstance()->playEffect("sound/add sugar.mp3");
    studioLayer->playAction("pour", [this] { nodes.next->setVisible(true); });
}

void ShakeLayer::touchEnd(engine::ui::Widget* widget)
{
    if (!buttonsArmed || widget->getName() != "btn_next")
        return;
    buttonsArmed = false;
    Road::leave(this, "btn_next");
}
