/*
 * Plays the home screen's entrance as a chain and routes its buttons. init hides the animated
 * nodes; once the transition is over, cakeAction, showLogo and showUI follow one another, each
 * started by the end of a motion or by a delay in the one before. The play button therefore
 * appears last. Leaving goes through leaveBy or the base class, with the studio layer's change
 * flag set first.
 */
#include "Classes/HomeLayer.h"

#include "Classes/BobMotion.h"
#include "Classes/FoodData.h"
#include "Classes/common/base/SoundPlayer.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/scene/ActionHelper.h"
#include "Classes/common/scene/LayoutNodes.h"
#include "Classes/common/scene/Road.h"
#include "Classes/common/systemfunction/AdvertisingBridge.h"
#include "Classes/common/systemfunction/GrownUpGate.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace {

const char* const kLogoSound = "sound/general/award stick_in.mp3";
constexpr int kButtonZOrder = 20;

} // namespace

HomeLayer* HomeLayer::create()
{
    return engine::createAutoreleased<HomeLayer>();
}

bool HomeLayer::init()
{
    if (!BaseStepLayer::init())
        return false;
    nextLayerName = "MakeStep1Layer";
    studioLayer = StudioLayer::create(kLayout);
    if (!studioLayer)
        return false;
    addChild(studioLayer);
    if (!LayoutNodes::bind(studioLayer, {{"logo", nodes.logo},
                                         {"btn_play", nodes.play},
                                         {"btn_more", nodes.more},
                                         {"cake", nodes.cake},
                                         {"coffee0", nodes.coffee0},
                                         {"coffee1", nodes.coffee1}}))
        return false;
    // Each node stays hidden until its own stage of the entrance shows it, so a stage that is
    // skipped leaves its nodes invisible.
    for (engine::Node* node : {nodes.logo, nodes.play, nodes.more, nodes.cake, nodes.coffee0, nodes.coffee1})
        node->setVisible(false);
    return true;
}

void HomeLayer::onEnter()
{
    BaseHomeLayer::onEnter();
    AdvertisingBridge::getInstance()->showBanner();
    // Done on every entry, so the step starts over after an unfinished run; the other choices in
    // FoodData are not touched here.
    FoodData::setStep(1);
}

void HomeLayer::onEnterTransitionDidFinish()
{
    BaseHomeLayer::onEnterTransitionDidFinish();
    SoundPlayer::getInstance()->playBackGroundMusic(kMusic);
    ActionHelper::delayFunc(0.5f, this, [this] { cakeAction(); });
}

void HomeLayer::cakeAction()
{
    engine::Node* coffee1 = nodes.coffee1;
    coffee1->setVisible(true);
    // Copies: the entry motions place the node before they read the target.
    const engine::Vec2 place = coffee1->getPosition();
    ActionHelper::showBackInOut(
        coffee1, place, ActionHelper::SHOW_FROM_LEFT,
        [this] {
            engine::Node* coffee0 = nodes.coffee0;
            engine::Node* cake = nodes.cake;
            coffee0->setVisible(true);
            cake->setVisible(true);
            const engine::Vec2 coffeePlace = coffee0->getPosition();
            const engine::Vec2 cakePlace = cake->getPosition();
            // Both motions start together, but only the cake's carries a callback, so showLogo
            // runs once.
            ActionHelper::showBezier(coffee0, coffeePlace, ActionHelper::SHOW_FROM_RIGHT, {}, 1.25f);
            ActionHelper::showBezier(
                cake, cakePlace, ActionHelper::SHOW_FROM_LEFT, [this] { showLogo(); }, 1.25f);
        },
        1.1f);
}

void HomeLayer::showLogo()
{
    engine::Node* logo = nodes.logo;
    logo->setVisible(true);
    logo->setScale(0.4f);
    logo->runAction(engine::ScaleTo::create(1.0f, 1.0f));
    // Starts the logo away from its layout place by exactly what the MoveBy below takes back: from
    // (500, 300) it is put at (900, 450) and glides home. The two offsets must be changed
    // together. The 720 degrees are two full turns, so it ends at the angle it began with.
    logo->setPosition(logo->getPosition() + engine::Vec2(400, 150));
    SoundPlayer::getInstance()->playEffect(kLogoSound);
    logo->runAction(engine::EaseExponentialOut::create(engine::MoveBy::create(1.0f, {-400, -150})));
    logo->runAction(engine::EaseExponentialOut::create(engine::RotateBy::create(1.0f, 720)));
    // Longer than the one-second motions above, so the logo is at rest before showUI goes on to
    // set it bobbing.
    ActionHelper::delayFunc(1.4f, this, [this] {
        SoundPlayer::getInstance()->playEffect(kLogoSound);
        showUI();
    });
}

void HomeLayer::showUI()
{
    engine::Node* play = nodes.play;
    engine::Node* logo = nodes.logo;
    // The turn of 600 below brings this back to 0, in the same 0.7 seconds in which the button
    // grows to full size.
    play->setRotation(-600);
    play->setLocalZOrder(kButtonZOrder);
    play->setScale(0.0f);
    play->setVisible(true);
    play->runAction(engine::RotateBy::create(0.7f, 600));
    // The endless motions start from a callback at the end of the growth; started earlier, the
    // pulse would compete with the first ScaleTo over the button's scale.
    play->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.7f, 1.0f), engine::CallFunc::create([play, logo] {
                                     logo->runAction(engine::RepeatForever::create(BobMotion::create()));
                                     play->runAction(engine::RepeatForever::create(engine::Sequence::create(
                                         engine::ScaleTo::create(0.9f, 1.1f), engine::ScaleTo::create(0.9f, 0.9f))));
                                 })));
    engine::Node* more = nodes.more;
    more->setLocalZOrder(kButtonZOrder);
    // Home may have been run without a transition (the overlay's road), and then the base's
    // pass that hides "btn_more" on the first screen has shrunk it to nothing.
    more->setScale(1.0f);
    const engine::Vec2 place = more->getPosition();
    // Lowered by 400, the same distance the jump climbs, so the button lands on its layout place.
    // Halfway through it is 500 + 200 above the start, 300 over its place, and then drops onto it.
    more->setPosition(place - engine::Vec2(0, 400));
    more->setVisible(true);
    more->runAction(engine::JumpBy::create(0.9f, {0, 400}, 500, 1));
}

void HomeLayer::playClick()
{
    // The flag is raised before the base class handles the press, as leaveBy does before taking
    // its road.
    studioLayer->setIsChange(true);
    BaseHomeLayer::playClick();
}

void HomeLayer::showAdsCallBack()
{
    AdvertisingBridge* adverts = AdvertisingBridge::getInstance();
    // An interlude is requested only when no full-screen advert is already up.
    if (!adverts->isFullScreenAdShowing())
        adverts->showInterlude(engine::Director::getInstance()->getRunningScene());
}

// Handles the two buttons this screen adds and passes every other name to the base class. The
// gate's callback uses a literal name because it runs later, and the reference to the widget's
// name should not be relied on by then.
void HomeLayer::touchEnd(engine::ui::Widget* widget)
{
    const std::string& name = widget->getName();
    if (name == "btn_gallery")
        leaveBy(name);
    else if (name == "btn_parents")
        // The grown-ups' screen: a child who taps the padlock meets the question and stays home. The
        // question lives on this screen's scene, so the screen is still here when it is answered.
        GrownUpGate::ask([this] { leaveBy("btn_parents"); });
    else
        BaseHomeLayer::touchEnd(widget);
}

void HomeLayer::leaveBy(const std::string& trigger)
{
    // One press leads on; a second during the change would start another.
    studioLayer->setIsChange(true);
    // When the road cannot be taken the screen stays, so the flag is lowered again to let the
    // buttons answer.
    if (!Road::leave(this, trigger))
        studioLayer->setIsChange(false);
}
