/*
 * Runs the meal: the corner buttons slide in, the arrival of one of them starts initFood, and the
 * drink and an optional extra are then finished independently. Holding the cup lets the coffee
 * sink, and bites use up the extra. The flags drunk and eaten meet in checkEnd, whichever is set
 * last, and mealEnded lets the ending happen once. After each change waitForWhatIsLeft picks the
 * hint anew. The camera button draws the layer into a picture and gives it to the album pop-up.
 */
#include "Classes/EatLayer.h"

#include "Classes/DrinkPictures.h"
#include "Classes/FoodData.h"
#include "Classes/GlitterPictures.h"
#include "Classes/common/base/NodeHelper.h"
#include "Classes/common/base/SoundPlayer.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/component/ComponentEventNames.h"
#include "Classes/common/component/TouchNodeComponent.h"
#include "Classes/common/component/VeskEvents.h"
#include "Classes/common/eat/AblumLayer.h"
#include "Classes/common/eat/EatSprite.h"
#include "Classes/common/eat/ShadeSprite.h"
#include "Classes/common/scene/ActionHelper.h"
#include "Classes/common/scene/Hints.h"
#include "Classes/common/scene/LayoutNodes.h"
#include "Classes/common/scene/NumberedText.h"
#include "Classes/common/scene/Road.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/NodePicture.h"
#include "engine/director/View.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFlyInDuration = 1.25f;
constexpr float kHintDuration = 1.0f;
// Both rises equal those in DecorateLayer.cpp, so the extra keeps its height above the plate from
// one screen to the next.
constexpr float kOnPlateRise = 50.0f;
constexpr float kStandingRise = 80.0f;
constexpr float kLeftoversFade = 0.4f;
constexpr int kFrontZOrder = 100;
// How far the garland's canvas (and the drink's stencil drawn on it) reaches past the coffee's, above and below.
constexpr float kToppingHeadroom = 80.0f;
// The bite hint's spots: a grid of this many by this many over the extra, close enough for bites to cover it.
constexpr int kBiteGrid = 4;
const char* const kFlyInSound = "sound/general/ingredients_fly_in.mp3";
const char* const kDrinkSound = "sound/Drink 2.mp3";

// Holds the same four indices as DecorateLayer::standsWithoutPlate. If only one list were changed,
// an extra would gain or lose its plate between the two screens.
bool standsWithoutPlate(int extrasIndex)
{
    return extrasIndex == 1 || extrasIndex == 4 || extrasIndex == 13 || extrasIndex == 15;
}

// Acts on the director's event dispatcher and so on more than this layer; whoever switches it off
// has to see that it comes on again.
void setTouch(bool enabled)
{
    engine::Director::getInstance()->getEventDispatcher().setEnabled(enabled);
}

} // namespace

EatLayer* EatLayer::create()
{
    return engine::createAutoreleased<EatLayer>();
}

// Loads and binds the layout and gives up when either fails. The food is not built here but in
// initFood, after the transition and the slide of the buttons.
bool EatLayer::init()
{
    if (!BaseStepLayer::init())
        return false;
    studioLayer = StudioLayer::create("EatLayer.csb");
    if (!studioLayer)
        return false;
    addChild(studioLayer);
    slideButtons.clear();
    if (!LayoutNodes::bind(studioLayer, {{"bg", nodes.bg},
                                         {"uiLayer", nodes.overlay},
                                         {"cup_coffe", nodes.cup},
                                         {"cup_up", nodes.cupFront},
                                         {"cup_temp_limit", nodes.cupTouchArea},
                                         {"cup_par", nodes.steam},
                                         {"plate", nodes.plate},
                                         {"tapeat", nodes.tapHint},
                                         {"btn_home", nodes.home},
                                         {"btn_pre", nodes.back},
                                         {"btn_camer", nodes.camera},
                                         {"btn_next", nodes.next},
                                         {"eat_again", nodes.eatAgain}}))
        return false;
    for (engine::Node* node :
         {nodes.tapHint, static_cast<engine::Node*>(nodes.eatAgain), nodes.plate, static_cast<engine::Node*>(nodes.cup),
          nodes.home, nodes.next, nodes.camera, nodes.back, nodes.cupTouchArea})
        node->setVisible(false);
    // Counts as eaten from the start because there may be no extra; addExtra takes it back once
    // there is something to eat. With a bare cup the drink alone therefore ends the meal.
    eaten = true;
    drunk = false;
    return true;
}

void EatLayer::onEnterTransitionDidFinish()
{
    BaseStepLayer::onEnterTransitionDidFinish();
    // Noted for checkEnd, which slides the button in to this place when the meal is over.
    eatAgainPosition = nodes.eatAgain->getPosition();
    nodes.eatAgain->setVisible(false);
    SoundPlayer::getInstance()->playEffect(kFlyInSound);
    const std::pair<engine::Node*, ActionHelper::ShowDirection> corners[] = {
        {nodes.home, ActionHelper::SHOW_FROM_LEFT},
        {nodes.camera, ActionHelper::SHOW_FROM_RIGHT},
        {nodes.back, ActionHelper::SHOW_FROM_LEFT},
    };
    for (const auto& [button, direction] : corners) {
        std::function<void()> arrived;
        // Only the back button carries an arrival step, so the food is built once although three
        // buttons slide in. The other two pass an empty function.
        if (button == nodes.back)
            arrived = [this] {
                initFood();
                engine::Node* next = nodes.next;
                // The pulse starts while the next button is still hidden; checkEnd shows it later.
                next->stopAllActions();
                next->setScale(0.7f);
                next->setAnchorPoint({0.5f, 0.5f});
                next->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    engine::ScaleTo::create(0.8f, 0.8f), engine::ScaleTo::create(0.8f, 0.6f))));
            };
        const engine::Vec2 place = button->getPosition();
        ActionHelper::showBackInOut(button, place, direction, arrived, kSlideDuration);
        button->setVisible(true);
    }
}

// Builds the whole drink while the cup is hidden and then flies it in: hearts and touch first,
// then the sinking coffee with its topping, the chosen front and the extra. A picture or particle
// that cannot be loaded is left out and the rest goes on.
void EatLayer::initFood()
{
    SoundPlayer::getInstance()->playEffect(kFlyInSound);
    engine::Sprite* cup = nodes.cup;
    if (engine::Sprite* shadow = engine::Sprite::create("png/6/cup_shadow.png")) {
        shadow->setPosition(NodeHelper::contentCentre(cup));
        cup->addChild(shadow, -1);
    }
    addDrinking();

    // The stencil is the coffee's outline carried up over the rim on the garland's canvas, so the topping shows
    // whole above the coffee and sinks into the bowl with it; the coffee sits in its lower part, as in the cup.
    drinkSprite =
        Kelm::ShadeSprite::create(GlitterPictures::coffee(FoodData::getGlitterIndex()), "png/6/cup_coffee_mask.png",
                                  {0, kToppingHeadroom}, {0, 0}, Kelm::SHADE_SINK, 1.0f);
    if (drinkSprite) {
        drinkSprite->setPosition(NodeHelper::contentCentre(cup));
        cup->addChild(drinkSprite);
        drinkSprite->setDistance(kDrinkDistance);
        // The sprite reports its own end, and this is the one way to finishDrinking.
        drinkSprite->endCallback = [this](Kelm::ShadeSprite*) { finishDrinking(); };
        // Garland and twinkles hang on the coffee's source sprite, so finishDrinking hides them
        // together with the coffee in one call.
        engine::Sprite* coffee = drinkSprite->getSrcSprite();
        if (engine::Sprite* garland = engine::Sprite::create(DrinkPictures::garland(FoodData::getGarlandIndex()))) {
            garland->setPosition(NodeHelper::contentCentre(coffee));
            coffee->addChild(garland);
        }
        for (const engine::Vec2 at : {engine::Vec2{117, 356}, engine::Vec2{253, 346}}) {
            if (engine::ParticleSystem* twinkles = engine::ParticleSystem::create("particles/foodParticle.plist")) {
                twinkles->setPosition(at);
                twinkles->setScale(0.8f);
                coffee->addChild(twinkles);
            }
        }
    }

    nodes.cupFront->setLocalZOrder(kFrontZOrder);
    // -1 means that no cup was chosen, and the layout's own front stays.
    if (FoodData::getCupIndex() != -1)
        nodes.cupFront->setTexture(DrinkPictures::cupFront(FoodData::getCupIndex()));
    // Without an extra the eaten flag keeps the true that init gave it.
    if (FoodData::getExtrasIndex() != -1)
        addExtra();

    SoundPlayer::getInstance()->playEffect(kFlyInSound);
    cup->setVisible(true);
    const engine::Vec2 place = cup->getPosition();
    // The first hint waits for the cup's landing, because the hand is aimed at things that have to
    // be in their place by then.
    ActionHelper::showBezier(
        cup, place, ActionHelper::SHOW_FROM_LEFT, [this] { waitForWhatIsLeft(); }, kFlyInDuration);
    showTapHint();
}

// The order of the tests is the order of importance: the next button after the meal, then the
// extra, then the cup. While some of the extra is left the hand stays with it even if the player
// drinks; with the extra gone and coffee left it moves to the cup.
void EatLayer::waitForWhatIsLeft()
{
    if (mealEnded) {
        hintCoach.waitFor(Hints::tap(*this, nodes.next), false);
    } else if (!eaten && extraPicture) {
        hintCoach.waitFor(biteHint());
    } else if (!drunk && cupTouch) {
        hintCoach.waitFor(Hints::hold(*this, cupTouch->getOwner()));
    } else {
        hintCoach.waitForNothing();
    }
}

// Takes the ordinary tap hint for the extra and replaces only the way the hand is shown, so that
// it wanders over the food. The spot is worked out at each showing from the current biteSpot.
HintCoach::Hint EatLayer::biteHint()
{
    HintCoach::Hint hint = Hints::tap(*this, extraPicture);
    hint.show = [this] {
        if (!finger || !extraPicture)
            return;
        const engine::Rect food = Hints::worldBox(extraPicture);
        // The spots run from left to right and from the top row down, and start again after 16
        // bites. Count 6 gives column 2 and row 1, both from zero: 2.5 / 4 = 0.625 of the width,
        // and 1 - 1.5 / 4 = 0.625 of the height from the bottom.
        const int spot = biteSpot % (kBiteGrid * kBiteGrid);
        const float column = (float(spot % kBiteGrid) + 0.5f) / kBiteGrid;
        const float row = 1.0f - (float(spot / kBiteGrid) + 0.5f) / kBiteGrid;
        const engine::Vec2 world(food.getMinX() + column * food.size.width, food.getMinY() + row * food.size.height);
        finger->stopAllActions();
        finger->setPosition(finger->getParent() ? finger->getParent()->convertToNodeSpace(world) : world);
        finger->setVisible(true);
        finger->runAction(ActionHelper::createUpDownPrompt());
    };
    return hint;
}

// Prepares the hearts and the holding of the cup. The coffee sinks only during a hold: the press
// starts it, and both the release and a cancelled touch pause it, so an interrupted touch does not
// leave it running.
void EatLayer::addDrinking()
{
    for (int i = 0; i < 2; ++i) {
        // Kept only once "cup_up" holds it: a heart nothing holds is gone at the end of the frame.
        engine::ParticleSystem* heart =
            engine::ParticleSystem::create(NumberedText::format("particles/heartParticle%d.plist", i + 1));
        hearts[i] = heart;
        // A heart that could not be loaded leaves null in its slot, which the later loops skip.
        if (!heart)
            continue;
        heart->setPosition(180, 250);
        nodes.cupFront->addChild(heart, -1);
        heart->setVisible(false);
    }
    engine::Node* touchArea = nodes.cupTouchArea;
    cupTouch = static_cast<TouchNodeComponent*>(TouchNodeComponent::createObject());
    // The pointer is kept only when the node took the component, since waitForWhatIsLeft reads it
    // as the sign that the cup can be held.
    if (!cupTouch || !touchArea->addComponent(cupTouch)) {
        cupTouch = nullptr;
        return;
    }
    cupTouch->changeSound(kDrinkSound);
    // The progress is asked for at call time because initFood makes drinkSprite only after this
    // method; until then the answer is 0.
    drinkFeedback.attach(touchArea, [this] { return drinkSprite ? drinkSprite->getProgress() : 0.0f; });
    onTouchBegan(cupTouch, [this] { startDrinking(); });
    onDrop(cupTouch, [this] { pauseDrinking(); });
    onCancel(cupTouch, [this] { pauseDrinking(); });
}

void EatLayer::startDrinking()
{
    // -1 means no loop is playing. A loop still running is stopped before its number is
    // overwritten, as it could not be stopped by number afterwards.
    if (loopSoundId != -1)
        SoundPlayer::getInstance()->stopEffectLoop(loopSoundId);
    loopSoundId = SoundPlayer::getInstance()->playEffectLoop(kDrinkSound);
    drinkFeedback.pressed();
    if (drinkSprite)
        drinkSprite->resumAction();
    auto restartHearts = [this] {
        for (engine::ParticleSystem* heart : hearts)
            if (heart) {
                heart->setVisible(true);
                heart->resetSystem();
            }
    };
    // The hearts burst at once and a second time when the hold has lasted 5 s.
    nodes.cupFront->runAction(engine::Sequence::create(engine::CallFunc::create(restartHearts),
                                                       engine::DelayTime::create(5.0f),
                                                       engine::CallFunc::create(restartHearts)));
}

// The common part of a pause and of the end of the drink. It stops all effects, not just the
// drinking loop, so another sound playing at this moment ends too, and loopSoundId goes back to -1
// to match.
void EatLayer::quietHearts()
{
    if (cupTouch)
        cupTouch->stopSound();
    SoundPlayer::getInstance()->stopAllEffect();
    loopSoundId = -1;
    for (engine::ParticleSystem* heart : hearts)
        if (heart)
            heart->stopSystem();
    // Cancels the second burst that startDrinking has planned; otherwise the hearts would come
    // back after the release.
    nodes.cupFront->stopAllActions();
}

void EatLayer::pauseDrinking()
{
    drinkFeedback.released();
    quietHearts();
    if (drinkSprite)
        drinkSprite->pasuAction();
}

// Ends the drink for good: the coffee is hidden and the cup's touch is switched off, so no new
// hold can start the sound and the hearts again. Then the meal ends if the extra is gone already,
// or the hint turns to the extra.
void EatLayer::finishDrinking()
{
    if (drinkSprite)
        drinkSprite->getSrcSprite()->setVisible(false);
    quietHearts();
    if (cupTouch)
        cupTouch->setEnabled(false);
    drunk = true;
    drinkFeedback.finished();
    engine::log("isDrinkEnd");
    nodes.steam->stopSystem();
    if (eaten)
        checkEnd();
    else
        waitForWhatIsLeft();
}

// Sets up the chosen extra as something to bite. If its picture or the eating sprite cannot be
// made, eaten stays true and eatSprite is null, so the meal goes on with the drink alone.
void EatLayer::addExtra()
{
    engine::Node* plate = nodes.plate;
    const int index = FoodData::getExtrasIndex();
    engine::Sprite* extra = engine::Sprite::create(DrinkPictures::extra(index));
    eatSprite = EatSprite::create();
    if (!extra || !eatSprite) {
        eatSprite = nullptr;
        return;
    }
    // From here on the end of the drink no longer ends the meal by itself.
    eaten = false;
    plate->setVisible(true);
    extra->setPosition(plate->getPosition() + engine::Vec2{0.0f, kOnPlateRise});
    if (standsWithoutPlate(index)) {
        plate->setVisible(false);
        extra->setPosition(plate->getPosition() + engine::Vec2{0.0f, kStandingRise});
    }
    eatSprite->setCheckEnable(true);
    eatSprite->maskPath = "png/eat.png";
    eatSprite->biteSoundPath = "sound/eat 2.mp3";
    nodes.bg->addChild(eatSprite);
    eatSprite->CloneSprite();
    eatSprite->setEnable(false);
    eatSprite->addSprite(extra);
    extraPicture = extra;
    // Each bite moves the hand on to the next spot of the grid, and the hint is shown again at
    // once while food is left.
    eatSprite->biteCallback = [this](engine::Vec2) {
        ++biteSpot;
        if (!eaten)
            hintCoach.showNow();
    };
    eatSprite->CloneSprite();
    eatSprite->setEnable(true);
    // Reports can go on arriving after the share has passed the limit. justEaten is true for the
    // first of them only, so the leftovers fade once and the hint changes once; checkEnd guards
    // itself against repeats.
    eatSprite->reportCallback = [this](float share) {
        if (share <= kEatenShare)
            return;
        const bool justEaten = !eaten;
        eaten = true;
        engine::log("isEatEnd");
        if (justEaten)
            clearLeftovers();
        if (drunk)
            checkEnd();
        else if (justEaten)
            waitForWhatIsLeft();
    };
}

void EatLayer::clearLeftovers()
{
    // What the last bites left would float over the plate as a sliver and crumbs: the child has eaten it.
    eatSprite->setCascadeOpacityEnabled(true);
    // Each piece needs the flag as well, because the fade reaches a nested piece only through
    // parents that all pass their opacity on.
    eatSprite->enumerateDescendants([](engine::Node* piece) {
        piece->setCascadeOpacityEnabled(true);
        return false;
    });
    // The sprite is hidden and not removed, since checkEnd still uses the pointer.
    eatSprite->runAction(engine::Sequence::create(engine::FadeOut::create(kLeftoversFade), engine::Hide::create()));
}

// Drops the hint in from the top and starts listening for a touch on the whole layer only when it
// has landed, so an earlier touch does not send it away. The first release after that shoots it up
// and out.
void EatLayer::showTapHint()
{
    engine::Node* hint = nodes.tapHint;
    hint->setVisible(true);
    const engine::Vec2 place = hint->getPosition();
    ActionHelper::showBouce(
        hint, place, ActionHelper::SHOW_FROM_TOP,
        [this, hint] {
            auto* firstTouch = static_cast<TouchNodeComponent*>(TouchNodeComponent::createObject());
            if (!firstTouch || !addComponent(firstTouch))
                return;
            onDrop(firstTouch, [this, firstTouch, hint] {
                firstTouch->setEnabled(false);
                removeComponent("TouchNodeComponent");
                // From low on the table the shot upward could stop short of the top edge: hidden at its end.
                hint->runAction(engine::Sequence::create(
                    engine::EaseElasticIn::create(engine::MoveBy::create(0.5f, engine::Vec2{0.0f, 1000.0f}), 1.0f),
                    engine::Hide::create()));
            });
        },
        kHintDuration);
}

// Reached from finishDrinking and from the extra's report, each time only with both flags set;
// mealEnded turns later calls away. It is set before the hint is chosen because waitForWhatIsLeft
// reads it to point at the next button.
void EatLayer::checkEnd()
{
    if (mealEnded)
        return;
    mealEnded = true;
    waitForWhatIsLeft();
    // No more bites are taken once the meal is over. There is no eating sprite when no extra was
    // chosen.
    if (eatSprite)
        eatSprite->setEnable(false);
    engine::Node* next = nodes.next;
    ActionHelper::showBackInOut(next, next->getPosition(), ActionHelper::SHOW_FROM_RIGHT, nullptr, kSlideDuration);
    next->setVisible(true);
    engine::ui::Widget* again = nodes.eatAgain;
    // The sound and the slide belong to the button's first appearance, so they are skipped when it
    // already shows.
    if (!again->isVisible()) {
        studioLayer->playNodeSound("eat_again");
        SoundPlayer::getInstance()->playEffect(kFlyInSound);
        ActionHelper::showBackInOut(again, eatAgainPosition, ActionHelper::SHOW_FROM_TOP, nullptr, kSlideDuration);
        again->setVisible(true);
        again->setEnabled(true);
    }
}

// The camera works on this screen, while the other three hand their own name to the road, which
// finds the next screen by it. Other names are ignored here.
void EatLayer::touchEnd(engine::ui::Widget* widget)
{
    const std::string& name = widget->getName();
    if (name == "btn_camer") {
        saveAbumle();
        SoundPlayer::getInstance()->playEffect("sound/camera.mp3");
    } else if (name == "btn_pre" || name == "eat_again" || name == "btn_next") {
        Road::leave(this, name);
    }
}

// Touch goes off before anything else, so a second press cannot start another photo while this one
// is made. When the album opens, switching touch on again is left to it.
void EatLayer::saveAbumle()
{
    setTouch(false);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    // The photo has the frame's own pixels (never fewer than the design points), so a large screen
    // keeps a sharp picture.
    const float scale = std::max(1.0f, director->getView() ? director->getView()->getScaleX() : 1.0f);
    // A visible size of 640 by 960 at a view scale of 1.5 gives a photo of 960 by 1440 pixels; a
    // view scale of 0.5 is raised to 1 and gives 640 by 960.
    engine::RenderTexture* photo = engine::RenderTexture::create(int(std::lround(visible.width * scale)),
                                                                 int(std::lround(visible.height * scale)));
    if (photo) {
        // Without the buttons; mostly a copy of the frame just drawn.
        engine::drawNodePicture(*photo, *this, scale, {nodes.overlay});
        // The queued drawing is carried out now, so the picture is filled before the album
        // receives it.
        engine::Director::getInstance()->getRenderer().flush();
    }

    // A photo that could not be made and an album that could not be opened share the failure path
    // below.
    AblumLayer* album = photo ? AblumLayer::create() : nullptr;
    if (!album) {
        // The pop-up would have switched touch on again; without it the screen must not freeze.
        engine::log("EatLayer: the photo album could not be opened");
        setTouch(true);
        return;
    }
    // The pop-up coaches the child while it is open; the meal's hint comes back when it closes.
    hintCoach.waitForNothing();
    // The meal may stand at any point when the pop-up closes, so the hint is worked out anew and
    // not remembered.
    album->closeCallback = [this] { waitForWhatIsLeft(); };
    addChild(album, kAlbumZOrder);
    album->setRender(photo);
    SoundPlayer::getInstance()->playEffect("sound/general/pop_up_open.mp3");
}
