/*
 * Plays the garland step as a chain in which the end of each animation or drop starts the next
 * stage. The cup and the list arrive together; a garland dropped from the list shows itself off
 * and leaves, then its container bounces in, and dropping that on the cup starts the pour, whose
 * end unlocks the two buttons. The chosen index travels along the chain as an argument and is also
 * kept in FoodData, from which the pour picks its stream. The list and the prompts come from the
 * base layer, set up by the values given to its constructor.
 */
#include "Classes/MakeStep5Layer.h"

#include "Classes/FoodData.h"
#include "Classes/common/base/NodeHelper.h"
#include "Classes/common/base/SoundPlayer.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/component/TouchMoveComponent.h"
#include "Classes/common/component/VeskEvents.h"
#include "Classes/common/scene/ActionHelper.h"
#include "Classes/common/scene/Hints.h"
#include "Classes/common/scene/LayoutNodes.h"
#include "Classes/common/scene/MakeStepNodes.h"
#include "Classes/common/scene/NumberedText.h"
#include "Classes/common/scene/Road.h"
#include "engine/action/Actions.h"
#include "engine/action/Animate.h"
#include "engine/action/Animation.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <array>

DYN_IMPLEMENT_CLASS(MakeStep5Layer)

namespace {

// Garland indices run from 0 to 17. The colour table and the list's item count both take their
// size from here, so one more garland needs a colour row as well.
constexpr int kGarlandCount = 18;
constexpr float kOthersFadeSeconds = 1.5f;
// In degrees. The container turns to this angle on its way to the cup and back to 0 once the pour
// is over.
constexpr float kPourTilt = -95.78f;
constexpr float kCupRise = 100.0f;
constexpr float kCupPourScale = 1.1f;
constexpr int kCupFrontZOrder = 100;
constexpr const char* kFlyInSound = "sound/general/ingredients_fly_in.mp3";
constexpr const char* kDoneSound = "sound/done.mp3";

// Garlands poured as cream; the others pour as sauce. The table also names 18, which no list has.
constexpr std::array kCreamGarlands = {1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13, 15, 18};
// The stream pictures are drawn white and tinted per garland: a cream pours in its cream's colour, a
// sauce in its sauce's, as the garland's pictures show them (the "garland" palette of the art).
constexpr std::array<engine::Color3B, kGarlandCount> kStreamColours = {{
    {138, 82, 54},
    {255, 248, 240},
    {255, 214, 229},
    {255, 248, 240},
    {201, 162, 126},
    {231, 220, 255},
    {216, 247, 233},
    {255, 242, 194},
    {217, 137, 59},
    {255, 248, 240},
    {255, 224, 208},
    {255, 95, 154},
    {217, 241, 255},
    {255, 248, 240},
    {143, 106, 217},
    {255, 214, 229},
    {107, 63, 46},
    {65, 184, 143},
}};

BaseMakeLayer::StepValues garlandValues()
{
    BaseMakeLayer::StepValues values;
    values.layoutFile = "MakeStep5Layer.csb";
    // Hidden until their stage comes: the cup until showEntrance, the container until
    // bringContainer, the stream until addGarland, the buttons until showButtons. cup_coffee_limit
    // serves as an area, for the garland's landing and the container's drop.
    values.startHidden = {"cup",       "cup_coffee_limit", "cup_garland", "cup_particle",
                          "btn_reset", "btn_next",         "garland_pour"};
    values.itemCount = kGarlandCount;
    values.itemPictureFormat = "png/5/garland_ui/garland%d.png";
    values.buttonNameFormat = "garland%d";
    values.targetName = "cup";
    values.cellsEnabledAtStart = true;
    return values;
}

} // namespace

MakeStep5Layer::MakeStep5Layer() : BaseMakeLayer(garlandValues()) {}

std::vector<std::string> MakeStep5Layer::streamFrames(int garlandIndex)
{
    // Whatever is not in the cream list gets the sauce pair, so 4 gives garland0 and garland1
    // while 0, 8 or an index out of range gives garland2 and garland3.
    if (std::find(kCreamGarlands.begin(), kCreamGarlands.end(), garlandIndex) != kCreamGarlands.end())
        return {"png/5/garland0.png", "png/5/garland1.png"};
    return {"png/5/garland2.png", "png/5/garland3.png"};
}

engine::Color3B MakeStep5Layer::streamColour(int garlandIndex)
{
    // Checked before the cast below, which would turn a negative index into a huge one. The first
    // index refused at the top is 18; white leaves the stream pictures as drawn.
    if (garlandIndex < 0 || garlandIndex >= kGarlandCount)
        return engine::Color3B::white();
    return kStreamColours[size_t(garlandIndex)];
}

std::string MakeStep5Layer::containerPicture(int garlandIndex)
{
    return NumberedText::format("png/5/garland_container%d.png", garlandIndex);
}

bool MakeStep5Layer::init()
{
    // The base's init has to succeed first, since the binding looks the names up in studioLayer. A
    // name that cannot be bound fails the whole step, so the stages use the nodes without null
    // checks.
    if (!BaseMakeLayer::init() || !LayoutNodes::bind(studioLayer, {{"cup", nodes.cup},
                                                                   {"cup_coffee", nodes.coffee},
                                                                   {"cup_up", nodes.cupFront},
                                                                   {"cup_coffee_limit", nodes.cupLimit},
                                                                   {"cup_particle", nodes.cupSteam},
                                                                   {"cup_particle1", nodes.cupSparkleSpots[0]},
                                                                   {"cup_particle2", nodes.cupSparkleSpots[1]},
                                                                   {"cup_particle3", nodes.cupSparkleSpots[2]},
                                                                   {"cup_garland", nodes.container},
                                                                   {"cup_pos1", nodes.pourStart},
                                                                   {"cup_pos2", nodes.pourEnd},
                                                                   {"garland_pour", nodes.stream},
                                                                   {"btn_next", nodes.next},
                                                                   {"btn_reset", nodes.reset}}))
        return false;
    // Remembered now because the drag and the pour move the container; bringContainer puts it back
    // here before each entrance.
    containerHome = nodes.container->getPosition();
    nodes.cupSteam->stopSystem();
    return true;
}

// The cup and the list fly in at the same time, 1.25 and 1.1 seconds long, and neither waits for
// the other. The cup's landing adds its decorations, the list's landing starts the hints.
void MakeStep5Layer::showEntrance()
{
    engine::Node* cup = nodes.cup;
    cup->setVisible(true);
    nodes.coffee->setTexture(NumberedText::format("png/5/cup_coffee%d.png", FoodData::getGlitterIndex()));
    ActionHelper::showBezier(
        cup, cup->getPosition(), ActionHelper::SHOW_FROM_RIGHT, [this] { decorateCup(); }, 1.25f);
    listView->setVisible(true);
    SoundPlayer::getInstance()->playEffect(kFlyInSound);
    ActionHelper::showBackInOut(
        listView, listView->getPosition(), ActionHelper::SHOW_FROM_RIGHT,
        [this] {
            runScrollHint({});
            ActionHelper::delayFunc(2.0f, this, [this] { enableCellsAndPrompt(); });
        },
        1.1f);
    // A player who scrolls has found the list, so the prompt gives way, as it does when a cell is
    // touched.
    listView->addScrollEventListener([this](engine::Ref*, engine::ui::ScrollView::EventType type) {
        if (type == engine::ui::ScrollView::EventType::Scrolling)
            stopPrompt();
    });
}

void MakeStep5Layer::decorateCup()
{
    engine::Node* cup = nodes.cup;
    // A child with a negative z order is drawn before its parent, which puts the shadow behind the
    // cup.
    if (engine::Sprite* shadow = engine::Sprite::create("png/5/cup_shadow.png")) {
        shadow->setPosition(NodeHelper::contentCentre(cup));
        cup->addChild(shadow, -1);
    }
    // The anchors lie in the cup's own space.
    const char* const files[] = {"particles/foodParticle.plist", "particles/foodParticle.plist",
                                 "particles/smoke.plist"};
    // Files and spots pair up by index: the first two spots sparkle and the third smokes. A spot
    // added to the array needs a file here too, or the loop reads past the end of the list.
    for (size_t index = 0; index < nodes.cupSparkleSpots.size(); ++index) {
        engine::Node* place = nodes.cupSparkleSpots[index];
        if (engine::ParticleSystem* particles = engine::ParticleSystem::create(files[index])) {
            particles->setPosition(place->getPosition());
            cup->addChild(particles);
        }
    }
}

void MakeStep5Layer::cellTouchBegan(engine::ui::Widget* /*cell*/)
{
    stopPrompt();
}

void MakeStep5Layer::cellDropped(engine::ui::Widget* cell)
{
    // The rest of the list fades in 1.5 seconds, before the chosen garland starts to leave at 2.0.
    for (engine::ui::Widget* other : listView->getItems())
        if (other != cell)
            other->runAction(engine::FadeOut::create(kOthersFadeSeconds));
    // MoveTo works in the space of the cell's parent, so the landing area's centre is converted to
    // it. A cell without a parent stays where it is.
    const engine::Vec2 landing = cell->getParent() ? centreIn(nodes.cupLimit, cell->getParent()) : cell->getPosition();
    // Clears a drag left on the container, so that the one addCompot attaches is the only one.
    nodes.container->removeAllComponents();
    const int garland = cell->getTag();
    // Half a second to the cup, 1.5 seconds of sparkle and half a second sliding out, so the
    // container is called 2.5 seconds after the drop. The index was read from the tag beforehand,
    // so the last step does not need the cell.
    cell->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, landing), engine::CallFunc::create([cell] {
            NodeHelper::addCentred(cell, engine::ParticleSystem::create("particles/decorateParticle.plist"), 0);
            SoundPlayer::getInstance()->playEffect(kDoneSound);
        }),
        engine::DelayTime::create(1.5f),
        engine::EaseElasticIn::create(engine::MoveBy::create(0.5f, {1000.0f, 0.0f}), 1.0f),
        engine::CallFunc::create([this, garland] { bringContainer(garland); })));
}

void MakeStep5Layer::bringContainer(int index)
{
    // Stored before anything else because addGarland takes the stream's pictures and colour from
    // FoodData, not from its argument.
    FoodData::setGarlandIndex(index);
    engine::Sprite* container = nodes.container;
    container->setTexture(containerPicture(index));
    container->setVisible(true);
    container->stopAllActions();
    container->setPosition(containerHome);
    stopPrompt();
    SoundPlayer::getInstance()->playEffect(kFlyInSound);
    ActionHelper::showBouce(
        container, containerHome, ActionHelper::SHOW_FROM_RIGHT,
        [this, container, index] {
            TouchMoveComponent* drag = addCompot(index);
            // The hint's two ends are worked out in the space of the finger's parent, so without a
            // finger there is no hint, but the container can still be dragged. They are passed as
            // functions, to be computed when asked for rather than fixed now.
            if (finger && finger->getParent() && drag)
                hintCoach.waitFor(Hints::drag(
                    *this, container, drag, [this, container] { return centreIn(container, finger->getParent()); },
                    [this] { return centreIn(nodes.cup, finger->getParent()); }));
        },
        1.0f);
}

TouchMoveComponent* MakeStep5Layer::addCompot(int index)
{
    TouchMoveComponent* drag = MakeStepNodes::addDropDrag(this, nodes.container, nodes.cupLimit);
    if (!drag)
        return nullptr;
    // The drag is switched off first, so the container cannot be pulled away or dropped again
    // while the actions of the pour move it.
    onDrop(drag, [this, drag, index] {
        drag->setEnabled(false);
        hintCoach.waitForNothing();
        startPouring(index);
    });
    return drag;
}

void MakeStep5Layer::startPouring(int index)
{
    listView->setEnabled(false);
    listView->setVisible(false);
    listView->runAction(engine::FadeOut::create(0.5f));
    nodes.cup->runAction(engine::Spawn::create(engine::MoveBy::create(1.5f, {0.0f, kCupRise}),
                                               engine::ScaleTo::create(1.5f, kCupPourScale)));
    // The container is in place after 1.0 second, so the pour begins while the cup still has half
    // a second of rising and growing left. The position of pourStart is used unconverted, which
    // needs both nodes to share a parent's space.
    nodes.container->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::MoveTo::create(1.0f, nodes.pourStart->getPosition()),
                                                       engine::RotateTo::create(1.0f, kPourTilt)),
                                 engine::CallFunc::create([this, index] { addGarland(index); })));
}

void MakeStep5Layer::addGarland(int index)
{
    engine::Node* stream = nodes.stream;
    stream->setVisible(true);
    engine::Node* cup = nodes.cup;
    if (engine::Sprite* garland = engine::Sprite::create(NumberedText::format("png/5/cup_garland%d.png", index))) {
        garland->setPosition(NodeHelper::contentCentre(cup));
        cup->addChild(garland);
        garland->setOpacity(0);
        // One second of delay and three of fading make the garland complete at 4.0 seconds,
        // shortly before the container's 4.5 second sweep ends.
        garland->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::FadeIn::create(3.0f)));
    }
    // Among siblings a higher z order is drawn later. The garland went in with the default order,
    // so this keeps the cup's front over it.
    nodes.cupFront->setLocalZOrder(kCupFrontZOrder);
    auto* animation = engine::Animation::create();
    const std::vector<std::string> frames = streamFrames(FoodData::getGarlandIndex());
    // Indexing 0 and 1 relies on streamFrames giving two names in either case.
    engine::log("MakeStep5Layer: garland %d pours with %s and %s", FoodData::getGarlandIndex(), frames[0].c_str(),
                frames[1].c_str());
    for (const std::string& frame : frames)
        animation->addSpriteFrameWithFile(frame);
    stream->setColor(streamColour(FoodData::getGarlandIndex()));
    animation->setDelayPerUnit(0.5f);
    // Two frames of half a second make a one-second loop that has no end of its own; pourFinished
    // stops it together with the looping sound started below.
    stream->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    loopSoundId = SoundPlayer::getInstance()->playEffectLoop("sound/addmilk.mp3");

    // The sweep from pourStart to pourEnd sets the length of the pour. pourFinished runs before
    // the container leaves, so the stream is gone by the time it turns upright and slides off to
    // the right.
    nodes.container->runAction(engine::Sequence::create(
        engine::CardinalSplineTo::create(4.5f, {nodes.pourStart->getPosition(), nodes.pourEnd->getPosition()}, 0.0f),
        engine::CallFunc::create([this] { pourFinished(); }),
        engine::Spawn::create(engine::RotateTo::create(0.5f, 0.0f), engine::MoveBy::create(1.0f, {1000.0f, 0.0f}))));
}

void MakeStep5Layer::pourFinished()
{
    engine::Node* cup = nodes.cup;
    if (engine::Sprite* light = engine::Sprite::create("png/5/cup-light_upper.png")) {
        light->setPosition(NodeHelper::contentCentre(cup));
        light->setOpacity(0);
        cup->addChild(light);
        light->runAction(engine::FadeIn::create(0.4f));
    }
    nodes.cupSteam->stopSystem();
    NodeHelper::addCentred(cup, engine::ParticleSystem::create("particles/finish.plist"), 0);
    // This ends the pouring loop too.
    engine::AudioEngine::getInstance()->stopAllEffects();
    loopSoundId = -1;
    // Has to come after stopAllEffects, which would cut this sound off as well.
    SoundPlayer::getInstance()->playEffect(kDoneSound);
    buttonsReady = true;
    nodes.stream->stopAllActions();
    nodes.stream->setVisible(false);
    // The container needs one second to slide out, so it is gone before the buttons appear.
    ActionHelper::delayFunc(2.0f, this, [this] { showButtons(); });
}

void MakeStep5Layer::showButtons()
{
    MakeStepNodes::showNextAndReset(this, nodes.next, nodes.reset);
}

void MakeStep5Layer::touchEnd(engine::ui::Widget* widget)
{
    if (!buttonsReady)
        return;
    // Cleared before leaving, so a second tap during the change of scene does nothing.
    buttonsReady = false;
    engine::log("%s", widget->getName().c_str());
    if (widget->getName() == "btn_next" || widget->getName() == "btn_reset")
        Road::leave(this, widget->getName());
}
