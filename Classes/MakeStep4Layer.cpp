/*
 * Runs the coffee making as a chain of callbacks: two ingredients are poured in either order, a
 * cup is dragged under the spout, and a button is held until the coffee reaches the brim. Both
 * ingredient drags exist from the start, and each pour switches both off, then ingredientPoured
 * brings the other one back and counts; at two, showCup begins the cup's part. After dropCup the
 * button's touch component drives startBrewing and pauseBrewing, which may alternate many times.
 * They share the coffee sprite, whose height is the only record of progress, so a new press
 * continues from where it stands. cupFull ends the step.
 */
#include "Classes/MakeStep4Layer.h"

#include "Classes/FoodData.h"
#include "Classes/GlitterPictures.h"
#include "Classes/common/base/NodeHelper.h"
#include "Classes/common/base/SoundPlayer.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/component/ComponentEventNames.h"
#include "Classes/common/component/TouchMoveComponent.h"
#include "Classes/common/component/TouchNodeComponent.h"
#include "Classes/common/component/VeskEvents.h"
#include "Classes/common/scene/ActionHelper.h"
#include "Classes/common/scene/Hints.h"
#include "Classes/common/scene/LayoutNodes.h"
#include "Classes/common/scene/MakeStepNodes.h"
#include "Classes/common/scene/Road.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

DYN_IMPLEMENT_CLASS(MakeStep4Layer)

namespace {

// The shadows laid under the bottle and the bag; they go when the ingredient is dropped.
constexpr int kShadowTag = 100;
// One beat for the zooms, the tilts and the moves of ingredients and cup; changing it alters the
// length of both pours together.
constexpr float kStepSeconds = 0.5f;
constexpr const char* kFlyInSound = "sound/general/ingredients_fly_in.mp3";
// Where the sparkles sit on the coffee picture: its surface.
const engine::Vec2 kSparkles[] = {{117.0f, 356.0f}, {253.0f, 346.0f}};

// The sprite is centred on the parent's content and may be null if the picture cannot be loaded.
// Give a tag to what has to be found again later, as the shadows are.
engine::Sprite* addSprite(engine::Node* parent, const std::string& picture, int zOrder, int tag = -1)
{
    engine::Sprite* sprite = engine::Sprite::create(picture);
    if (sprite) {
        sprite->setPosition(NodeHelper::contentCentre(parent));
        parent->addChild(sprite, zOrder, tag);
    }
    return sprite;
}

// The system is handed back so that a caller can adjust it further, as the sparkles on the coffee
// are scaled; it is null when the file cannot be loaded.
engine::ParticleSystem* addParticles(engine::Node* parent, const char* file, const engine::Vec2& position,
                                     int zOrder = 0)
{
    engine::ParticleSystem* particles = engine::ParticleSystem::create(file);
    if (particles) {
        particles->setPosition(position);
        parent->addChild(particles, zOrder);
    }
    return particles;
}

// The machine moves by `dy` while it scales to `scale`, then `then` runs.
void zoomMachine(engine::Node* machine, float dy, float scale, std::function<void()> then)
{
    // The move is relative but the scale is absolute. A caller that wants the machine back must
    // therefore pass the opposite dy and a scale of 1.0, as pourInto does with -100 and then 100.
    machine->runAction(engine::Sequence::create(engine::Spawn::create(engine::MoveBy::create(kStepSeconds, {0.0f, dy}),
                                                                      engine::ScaleTo::create(kStepSeconds, scale)),
                                                engine::CallFunc::create(std::move(then))));
}

engine::CallFunc* call(std::function<void()> function)
{
    return engine::CallFunc::create(std::move(function));
}

} // namespace

MakeStep4Layer* MakeStep4Layer::create()
{
    return engine::createAutoreleased<MakeStep4Layer>();
}

bool MakeStep4Layer::init()
{
    if (!BaseStepLayer::init())
        return false;
    if (!MakeStepNodes::loadLayout(this, kLayout,
                                   {"coffee_powder", "water", "limit", "coffee_powder_temp", "water_temp", "water_pour",
                                    "coffee_powder_patic", "cup", "coffee_cup", "coffee_cup_particle",
                                    "cup_coffee_down", "coffee_cup_smoke"}))
        return false;
    // Counts finished pours, not drops; ingredientPoured compares it with 2.
    ingredientCounter = 0;
    return LayoutNodes::bind(studioLayer, {{"coffeemachine", nodes.machine},
                                           {"coffeemachine_up", nodes.lid},
                                           {"limit", nodes.limit},
                                           {"water", nodes.water},
                                           {"water_down", nodes.waterInside},
                                           {"water_temp", nodes.waterSpot},
                                           {"water_pour", nodes.waterStream},
                                           {"coffee_powder", nodes.bag},
                                           {"coffee_powder_clip", nodes.bagInside},
                                           {"coffee_powder_temp", nodes.powderSpot},
                                           {"coffee_powder_patic", nodes.powderFalling},
                                           {"cup", nodes.cup},
                                           {"coffee_cup_area", nodes.cupDropArea},
                                           {"coffee_cup", nodes.cupUnderSpout},
                                           {"coffee_cup_0", nodes.cupInside},
                                           {"coffee_cup_up", nodes.cupFront},
                                           {"coffee_cup_particle", nodes.coffeeRunning},
                                           {"coffee_cup_smoke", nodes.smoke},
                                           {"coffee_cup_heart", nodes.heart},
                                           {"coffee_cup_heart_0", nodes.secondHeart},
                                           {"mac_btn", nodes.button}});
}

void MakeStep4Layer::onEnterTransitionDidFinish()
{
    BaseStepLayer::onEnterTransitionDidFinish();
    ActionHelper::delayFunc(0.1f, this, [this] { showUI(); });
}

// Nothing is taken from the widget route: the machine's button is heard through the touch
// component that addBtnCompoent puts on it.
void MakeStep4Layer::touchEnd(engine::ui::Widget*) {}

// Every pour and the brew loop a sound; the one playing is kept so that leaving the screen stops it.
void MakeStep4Layer::stopSounds()
{
    // One-shot effects are cut off too, so a sound that should be heard must be started after this
    // call, as cupFull does.
    SoundPlayer::getInstance()->stopAllEffect();
    loopSoundId = -1;
    pourSoundId = -1;
}

void MakeStep4Layer::showUI()
{
    engine::Node* water = nodes.water;
    engine::Node* bag = nodes.bag;
    water->setVisible(true);
    SoundPlayer::getInstance()->playEffect(kFlyInSound);
    ActionHelper::showBezier(
        water, water->getPosition(), ActionHelper::SHOW_FROM_RIGHT,
        [this, water, bag] {
            // The bag gets its powder, front and shadow before its flight starts, so it arrives
            // complete.
            bag->setVisible(true);
            addSprite(water, "png/4/water_shadow.png", -10, kShadowTag);
            fillBag();
            SoundPlayer::getInstance()->playEffect(kFlyInSound);
            ActionHelper::showBackInOut(
                bag, bag->getPosition(), ActionHelper::SHOW_FROM_LEFT,
                [this, water] {
                    // The lid opens and the drags are added when both ingredients have landed, so
                    // neither can be taken while it is still flying in.
                    nodes.lid->setTexture("png/4/coffeemachine_up_open.png");
                    // The hint gets functions instead of fixed points, so the places are worked
                    // out when it asks for them. The target is converted to the space of the
                    // finger's parent, since that is where the finger moves.
                    if (TouchMoveComponent* waterDrag = addCompoent())
                        hintCoach.waitFor(Hints::drag(
                            *this, water, waterDrag, [water] { return water->getPosition(); },
                            [this] { return MakeStepNodes::centreIn(nodes.limit, finger->getParent()); }));
                },
                1.1f);
        },
        1.25f);
}

// The powder inside the bag, clipped to the bag's inner shape, with the bag's front and shadow.
void MakeStep4Layer::fillBag()
{
    engine::Node* bag = nodes.bag;
    engine::ClippingNode* clip = MakeStepNodes::addInnerShapeClip(bag, nodes.bagInside);
    // Kept in a member because pourPowder slides this sprite through the clip; without it the pour
    // still runs, but nothing moves inside the bag.
    powder = engine::Sprite::create("png/4/cofffe-powder2.png");
    if (clip && powder) {
        powder->setPosition(NodeHelper::contentCentre(bag));
        clip->addChild(powder, 5);
    }
    // In front of the clipped powder and without a tag, so it stays when pourPowder removes the
    // shadow by its tag.
    addSprite(bag, "png/4/cofffe-powder0.png", 10);
    addSprite(bag, "png/4/cofffe-powder_shadow.png", -10, kShadowTag);
}

TouchMoveComponent* MakeStep4Layer::addCompoent()
{
    TouchMoveComponent* waterDrag = MakeStepNodes::addDropDrag(this, nodes.water, nodes.limit);
    TouchMoveComponent* powderDrag = MakeStepNodes::addDropDrag(this, nodes.bag, nodes.limit);
    // Both drags must exist before either is listened to, because each drop handler switches off
    // both. If one is missing, no handler is attached and no hint follows.
    if (!waterDrag || !powderDrag)
        return nullptr;
    onDrop(waterDrag, [this, waterDrag, powderDrag] { pourWater(waterDrag, powderDrag); });
    onDrop(powderDrag, [this, waterDrag, powderDrag] { pourPowder(waterDrag, powderDrag); });
    // The water's drag is returned just for the first hint; the player may equally begin with the
    // bag.
    return waterDrag;
}

void MakeStep4Layer::pourInto(engine::Node* ingredient, engine::Node* spot,
                              std::function<engine::FiniteTimeAction*()> pouring, std::function<void()> poured)
{
    engine::Node* machine = nodes.machine;
    // The order is: zoom in, fly to the spot at half size, pour, zoom out, then `poured`. With the
    // 4 seconds that either pouring takes, this comes to 0.5 + 0.5 + 4 + 0.5 = 5.5 seconds.
    // `pouring` is a function, so its actions are built when the zoom is over and not at the drop.
    hintCoach.waitForNothing();
    zoomMachine(machine, -100.0f, 1.1f, [ingredient, spot, machine, pouring, poured] {
        // The spot moved with the machine: it is read now that the zoom is over.
        const engine::Vec2 target = MakeStepNodes::centreIn(spot, ingredient->getParent());
        // `poured` waits for the machine to be back in place. The next pour moves it by another
        // -100, so starting earlier would mix two moves and leave the machine off its place.
        ingredient->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::MoveTo::create(kStepSeconds, target),
                                  engine::ScaleTo::create(kStepSeconds, 0.5f)),
            pouring(), call([machine, poured] { zoomMachine(machine, 100.0f, 1.0f, poured); })));
    });
}

void MakeStep4Layer::pourWater(TouchMoveComponent* waterDrag, TouchMoveComponent* powderDrag)
{
    engine::Node* water = nodes.water;
    engine::Node* bag = nodes.bag;
    engine::Sprite* waterInside = nodes.waterInside;
    engine::Sprite* stream = nodes.waterStream;
    // The bag is hidden and both drags are switched off for the whole pour; a second drop now
    // would start another zoom on the same machine.
    bag->setVisible(false);
    powderDrag->setEnabled(false);
    water->removeChildByTag(kShadowTag);
    waterDrag->setEnabled(false);

    auto pouring = [this, waterInside, stream] {
        // Tilting takes 0.5 seconds, the three stages of the stream one second each, and leaving
        // 0.5, 4 seconds in all. The jug swings upright while it moves 1000 to the right.
        return engine::Sequence::create(
            engine::RotateTo::create(kStepSeconds, -86.0f), call([this, waterInside, stream] {
                loopSoundId = SoundPlayer::getInstance()->playEffectLoop("sound/add water.mp3");
                waterInside->setTexture("png/4/water3.png");
                // Made fully transparent before it is shown, so the stream fades in and does not
                // flash up for a moment.
                stream->setOpacity(0);
                stream->setVisible(true);
                stream->runAction(engine::FadeIn::create(0.25f));
            }),
            engine::DelayTime::create(1.0f), call([stream] { stream->setTexture("png/4/water5.png"); }),
            engine::DelayTime::create(1.0f), call([stream] {
                // The fade runs on the stream itself and takes a quarter of the following second;
                // the sequence on the water does not wait for it, and the pouring sound goes on
                // until that second is over.
                stream->setTexture("png/4/water6.png");
                stream->runAction(engine::FadeOut::create(0.25f));
            }),
            engine::DelayTime::create(1.0f), call([this] { stopSounds(); }),
            engine::Spawn::create(engine::MoveBy::create(kStepSeconds, {1000.0f, 0.0f}),
                                  engine::RotateTo::create(kStepSeconds, 0.0f)));
    };
    // The bag is passed as the other ingredient, the one to be brought back once the water is in.
    pourInto(water, nodes.waterSpot, pouring, [this, bag, powderDrag] { ingredientPoured(bag, powderDrag); });
}

void MakeStep4Layer::pourPowder(TouchMoveComponent* waterDrag, TouchMoveComponent* powderDrag)
{
    engine::Node* water = nodes.water;
    engine::Node* bag = nodes.bag;
    engine::ParticleSystem* falling = nodes.powderFalling;
    // The shadow was drawn for a bag standing upright, so it goes before the bag is lifted and
    // tilted.
    bag->removeChildByTag(kShadowTag);
    water->setVisible(false);
    waterDrag->setEnabled(false);
    powderDrag->setEnabled(false);

    // The pointer is copied for the later callback, which checks it, since the powder picture may
    // have failed to load.
    engine::Sprite* inside = powder;
    auto pouring = [this, falling, inside] {
        // The powder slides 300 in 3 seconds, while the stream falls for 2.5. The slide thus
        // covers 250 during the pour and the last 50 while the bag turns upright for 0.5 seconds,
        // ending just as it starts to leave to the left.
        return engine::Sequence::create(
            engine::RotateTo::create(kStepSeconds, 70.0f), call([this, falling, inside] {
                falling->setVisible(true);
                falling->setTexture(engine::TextureCache::getInstance()->addImage("png/coffe_pour.png"));
                if (inside)
                    inside->runAction(engine::MoveBy::create(3.0f, {300.0f, 0.0f}));
                loopSoundId = SoundPlayer::getInstance()->playEffectLoop("sound/add sugar.mp3");
                pourSoundId = SoundPlayer::getInstance()->playEffectLoop("sound/pour_powder.mp3");
            }),
            engine::DelayTime::create(2.5f), call([this, falling] {
                falling->setVisible(false);
                stopSounds();
            }),
            engine::RotateTo::create(kStepSeconds, 0.0f), engine::MoveBy::create(kStepSeconds, {-1000.0f, 0.0f}));
    };
    pourInto(bag, nodes.powderSpot, pouring, [this, water, waterDrag] { ingredientPoured(water, waterDrag); });
}

// After each pour both ingredients may be dragged again: the one still to pour, and (harmlessly) the
// one that has left the screen. The cup comes once both are in.
void MakeStep4Layer::ingredientPoured(engine::Node* other, TouchMoveComponent* otherDrag)
{
    // Water first, for example: the count becomes 1, the bag reappears with its drag switched on,
    // and the hint points at it. The powder then makes it 2 and the cup comes.
    ++ingredientCounter;
    other->setVisible(true);
    otherDrag->setEnabled(true);
    if (ingredientCounter == 2)
        showCup();
    else
        hintCoach.waitFor(Hints::drag(*this, other, otherDrag));
}

void MakeStep4Layer::showCup()
{
    engine::Node* cup = nodes.cup;
    // Both ingredients are in, so the lid closes before the cup appears.
    nodes.lid->setTexture("png/4/coffeemachine_up_close.png");
    cup->setVisible(true);
    // The cup carries the glitter chosen earlier, at the same full size that the previous step's
    // filling ends with.
    addSprite(cup, GlitterPictures::cup(FoodData::getGlitterIndex()), 0);
    const engine::Vec2 middle = NodeHelper::contentCentre(cup);
    for (float dx : {0.0f, -30.0f, -60.0f})
        addParticles(cup, "particles/foodParticle.plist", middle + engine::Vec2(dx, 0.0f));
    SoundPlayer::getInstance()->playEffect(kFlyInSound);
    ActionHelper::showBezier(
        cup, cup->getPosition(), ActionHelper::SHOW_FROM_BOTTOM,
        [this, cup] {
            // The hint leads to the place under the spout, though the drop is accepted on the
            // wider area that addCupCpmpoent uses.
            if (TouchMoveComponent* cupDrag = addCupCpmpoent())
                hintCoach.waitFor(Hints::drag(
                    *this, cup, cupDrag, [cup] { return cup->getPosition(); },
                    [this] { return MakeStepNodes::centreIn(nodes.cupUnderSpout, finger->getParent()); }));
        },
        1.25f);
}

// The cup is taken anywhere on the tray under the spout: the layout's "coffee_cup_area" is larger than the
// small cup standing there.
TouchMoveComponent* MakeStep4Layer::addCupCpmpoent()
{
    TouchMoveComponent* cupDrag = MakeStepNodes::addDropDrag(this, nodes.cup, nodes.cupDropArea);
    if (!cupDrag)
        return nullptr;
    onDrop(cupDrag, [this, cupDrag] { dropCup(cupDrag); });
    return cupDrag;
}

void MakeStep4Layer::dropCup(TouchMoveComponent* cupDrag)
{
    engine::Node* cup = nodes.cup;
    engine::Node* underSpout = nodes.cupUnderSpout;
    // Switched off before the jump, so the cup cannot be grabbed in the air or dropped a second
    // time.
    cupDrag->setEnabled(false);
    hintCoach.waitForNothing();
    SoundPlayer::getInstance()->playEffect("sound/add.mp3");
    // JumpTo needs a point in the space of the cup's own parent, so the centre of the standing cup
    // is converted.
    const engine::Vec2 target = MakeStepNodes::centreIn(underSpout, cup->getParent());
    cup->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::JumpTo::create(kStepSeconds, target, 100.0f, 1),
                                                       engine::ScaleTo::create(kStepSeconds, 0.4f)),
                                 call([this, cup, underSpout] {
                                     // The dragged cup, shrunk to 0.4, is exchanged for the
                                     // layout's own cup in one step. From here on the brewing
                                     // works on nodes.cupUnderSpout, and nodes.cup stays hidden.
                                     underSpout->setVisible(true);
                                     cup->setVisible(false);
                                     // The machine stays zoomed in for the rest of the step.
                                     zoomMachine(nodes.machine, -50.0f, 1.1f, [this] {
                                         // The button starts to listen after the zoom is over, so
                                         // brewing cannot begin while the machine is still moving.
                                         addBtnCompoent();
                                         hintCoach.waitFor(Hints::hold(*this, nodes.button));
                                     });
                                 })));
}

void MakeStep4Layer::addBtnCompoent()
{
    engine::Node* button = nodes.button;
    engine::Node* stencil = nodes.cupInside;
    auto* touch = static_cast<TouchNodeComponent*>(TouchNodeComponent::createObject());
    if (!touch)
        return;
    button->addComponent(touch);

    // The height of the cup's inner shape is the whole distance the coffee has to rise;
    // startBrewing and the feedback both measure against it.
    fillHeight = stencil->getContentSize().height;
    engine::ClippingNode* clip = MakeStepNodes::addInnerShapeClip(nodes.cupUnderSpout, stencil);
    nodes.cupFront->setLocalZOrder(100);
    coffee = engine::Sprite::create(GlitterPictures::coffee(FoodData::getGlitterIndex()));
    if (!clip || !coffee)
        return;
    // The coffee starts one fill height below its final place at y 180. With a height of 150 it
    // would start at 30, out of the clip's shape as far as it lies below it, and rise by 150.
    coffee->setPosition(201.0f, 180.0f - fillHeight);
    coffee->setVisible(true);
    clip->addChild(coffee);
    // Fixed once here: progress is the sprite's y minus this value, so nothing else may move the
    // coffee between presses.
    coffeeStartY = coffee->getPositionY();
    // The sparkles are children of the coffee and rise with its surface.
    for (const engine::Vec2& place : kSparkles)
        if (engine::ParticleSystem* sparkle = addParticles(coffee, "particles/foodParticle.plist", place))
            sparkle->setScale(0.8f);

    // Stopped until the first press, when startBrewing resets the system and shows it.
    nodes.coffeeRunning->stopSystem();
    nodes.coffeeRunning->setLocalZOrder(50);
    nodes.heart->setLocalZOrder(80);
    nodes.secondHeart->setLocalZOrder(80);
    // A negative x scale turns the second heart into the mirror image of the first.
    nodes.secondHeart->setScaleX(-1.0f);

    // Gives the filled share from 0 to 1, read from the sprite each time: 45 risen of 150 gives
    // 0.3. The test for a positive height avoids a division by zero, and the clamp holds back
    // small overshoots of the move.
    brewFeedback.attach(button, [this] {
        return fillHeight > 0.0f && coffee
                   ? std::clamp((coffee->getPositionY() - coffeeStartY) / fillHeight, 0.0f, 1.0f)
                   : 0.0f;
    });
    // The component is passed along so that cupFull can switch it off at the end.
    onTouchBegan(touch, [this, touch] { startBrewing(touch); });
    // A release off the button is a cancel, which is not heard: the coffee goes on rising and the button
    // stays pressed until the cup is full.
    touch->addListners(ComponentTouchEnd, [this](VeskComponent*, OperateListner*) { pauseBrewing(); });
}

void MakeStep4Layer::startBrewing(TouchNodeComponent* button)
{
    if (!coffee)
        return;
    engine::Node* cup = nodes.cupUnderSpout;
    engine::ParticleSystem* heart = nodes.heart;
    engine::ParticleSystem* secondHeart = nodes.secondHeart;
    stopPrompt();
    brewFeedback.pressed();
    nodes.smoke->resetSystem();
    nodes.smoke->setVisible(true);
    engine::log("ComponentTouchBegan");
    nodes.coffeeRunning->resetSystem();
    nodes.coffeeRunning->setVisible(true);
    // A press after a release off the button finds the last rise still going: it goes on from here
    // instead of adding a second rise (which would overshoot the brim and fill the cup twice).
    coffee->stopAllActions();
    // The heart timer runs on the cup, so the old one is ended here as well; otherwise two timers
    // would restart the hearts at different moments.
    cup->stopAllActions();
    stopSounds();

    auto hearts = [heart, secondHeart] {
        heart->resetSystem();
        secondHeart->resetSystem();
    };
    // The hearts burst 1 second after the press and then four more times at 2-second steps, at 3,
    // 5, 7 and 9 seconds. A pause ends this timer, and the next press begins it anew from the
    // first second.
    cup->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), call([heart, hearts] {
            heart->setVisible(true);
            hearts();
        }),
        engine::Repeat::create(engine::Sequence::create(engine::DelayTime::create(2.0f), call(hearts)), 4)));

    nodes.button->setTexture("png/4/coffeemachine_button1.png");
    loopSoundId = SoundPlayer::getInstance()->playEffectLoop("sound/addmilk.mp3");

    // However often the button was let go, the coffee ends at the brim, rising at the same speed.
    const float y = coffee->getPositionY();
    // The time is the distance left divided by kRiseSpeed. With a start of 30, a height of 150 and
    // the coffee now at 75, |45 - 150| leaves 105, and the move below gives the same: 30 - 75 +
    // 150 = 105. Keep the two formulas in step, or the speed would change from press to press.
    const float seconds = std::abs(std::abs(coffeeStartY - y) - std::abs(fillHeight)) / kRiseSpeed;
    coffee->runAction(engine::Sequence::create(engine::MoveBy::create(seconds, {0.0f, coffeeStartY - y + fillHeight}),
                                               call([this, button] { cupFull(button); })));
}

void MakeStep4Layer::pauseBrewing()
{
    engine::log("ComponentTouchEnd");
    if (!coffee)
        return;
    brewFeedback.released();
    nodes.button->setTexture("png/4/coffeemachine_button0.png");
    nodes.coffeeRunning->stopSystem();
    // This drops the rest of the rise together with the cupFull call at its end, while the sprite
    // keeps its height. The next press builds a new sequence from there.
    coffee->stopAllActions();
    // Ends the heart timer, which runs on the cup.
    nodes.cupUnderSpout->stopAllActions();
    stopSounds();
}

void MakeStep4Layer::cupFull(TouchNodeComponent* button)
{
    engine::log("Sequence::create");
    engine::Node* cup = nodes.cupUnderSpout;
    // The button goes dead first, so no further press can start another rise during the two
    // seconds before the scene changes.
    button->setEnabled(false);
    hintCoach.waitForNothing();
    brewFeedback.finished();
    nodes.coffeeRunning->stopSystem();
    coffee->stopAllActions();
    cup->stopAllActions();
    nodes.heart->stopAllActions();
    // Must come before the closing sound below, which it would otherwise cut off.
    stopSounds();
    // Order 200 puts the burst in front of the cup's front, which was raised to 100.
    addParticles(cup, "particles/decorateParticle.plist", NodeHelper::contentCentre(cup), 200);
    SoundPlayer::getInstance()->playEffect("sound/done.mp3");
    // There is no button for going on here: the step leaves by itself after two seconds, time
    // enough for the burst to be seen.
    ActionHelper::delayFunc(2.0f, this, [this] { Road::leave(this, "cup full"); });
}
