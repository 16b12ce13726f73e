#include "Classes/MakeStep1Layer.h"

#include "Classes/common/base/NodeHelper.h"
#include "Classes/common/base/SoundPlayer.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/component/ComponentEventNames.h"
#include "Classes/common/component/TouchMoveComponent.h"
#include "Classes/common/component/TouchRotateComponent.h"
#include "Classes/common/component/VeskEvents.h"
#include "Classes/common/scene/ActionHelper.h"
#include "Classes/common/scene/Hints.h"
#include "Classes/common/scene/LayoutNodes.h"
#include "Classes/common/scene/MakeStepNodes.h"
#include "Classes/common/scene/NumberedText.h"
#include "Classes/common/scene/Road.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"

DYN_IMPLEMENT_CLASS(MakeStep1Layer)

using engine::Node;
using engine::Vec2;

namespace {

const char* const kLayout = "MakeStep1Layer.csb";

const char* const kBowlBeans = "png/1/bowl_bean.png";
const char* const kEmptyDrawer = "png/1/machine_drawer1.png";
const char* const kDrawerPicture = "png/1/machine_drawer%d.png";
const char* const kHeapPicture = "png/1/machine_bean%d.png";
const char* const kFallingBeans = "particles/chacolate.plist";
const char* const kGrindDust = "particles/grindParticle.plist";
const char* const kSparkles = "particles/decorateParticle.plist";
const char* const kFlyInSound = "sound/general/ingredients_fly_in.mp3";
const char* const kPourSound = "sound/add sugar.mp3";
const char* const kBeansRattle = "sound/pour_beans.mp3";
const char* const kGrindSound = "sound/dough_mix.mp3";
const char* const kDoneSound = "sound/done.mp3";

constexpr int kBowlRimZOrder = 100;
constexpr float kTippedBowlScale = 0.8f;
// Used twice: as the bowl's tilt and, negated, for the falling beans. Changing it here keeps the
// two matched.
constexpr float kTippedBowlDegrees = 45.0f;
// The grind dust turns with the crank, drawn under it.
constexpr int kGrindDustZOrder = -1;
constexpr float kGrindDustScale = 0.7f;
// The third picture stage is the full drawer: the grinding is done.
constexpr int kFinalStage = 3;
constexpr float kHandOverDelay = 2.0f;

} // namespace

MakeStep1Layer* MakeStep1Layer::create()
{
    return engine::createAutoreleased<MakeStep1Layer>();
}

bool MakeStep1Layer::init()
{
    if (!BaseStepLayer::init())
        return false;
    if (!MakeStepNodes::loadLayout(this, kLayout, {"machine", "bowl", "bowl_mac", "machine_bean", "xuanzhuan"}))
        return false;
    turnCounter = 1;
    return LayoutNodes::bind(studioLayer, {{"machine", nodes.machine},
                                           {"machine_rotate", nodes.crank},
                                           {"xuanzhuan", nodes.turnHint},
                                           {"machine_drop_area", nodes.dropArea},
                                           {"machine_bean", nodes.heap},
                                           {"machine_drawer", nodes.drawer},
                                           {"bowl", nodes.bowl},
                                           {"bowl_down", nodes.bowlInside},
                                           {"bowl_up", nodes.bowlRim},
                                           {"bowl_mac", nodes.bowlOverHopper},
                                           {"bowlPos", nodes.pourSpot}});
}

void MakeStep1Layer::onEnterTransitionDidFinish()
{
    BaseStepLayer::onEnterTransitionDidFinish();
    ActionHelper::delayFunc(0.1f, this, [this] { showUI(); });
}

// Deliberately empty as an override: this step takes its input from the touch components on the
// bowl and the crank.
void MakeStep1Layer::touchEnd(engine::ui::Widget*) {}

// Stage 1: the grinder arcs in from the right, then the bowl bounces in from the left.
void MakeStep1Layer::showUI()
{
    Node* machine = nodes.machine;
    Node* bowl = nodes.bowl;
    Node* crank = nodes.crank;
    nodes.bowlRim->setLocalZOrder(kBowlRimZOrder);
    machine->setVisible(true);
    buildBowlContents();

    SoundPlayer::getInstance()->playEffect(kFlyInSound);
    const Vec2 bowlPlace = bowl->getPosition();
    ActionHelper::showBezier(
        machine, machine->getPosition(), ActionHelper::SHOW_FROM_RIGHT,
        [this, bowl, bowlPlace, crank] {
            bowl->setVisible(true);
            SoundPlayer::getInstance()->playEffect(kFlyInSound);
            ActionHelper::showBouce(
                bowl, bowlPlace, ActionHelper::SHOW_FROM_LEFT,
                [this, bowl, crank] {
                    TouchMoveComponent* drag = addCompoent();
                    if (finger && drag)
                        hintCoach.waitFor(Hints::drag(
                            *this, bowl, drag,
                            [this, bowl] { return MakeStepNodes::centreIn(bowl, finger->getParent()); },
                            [this, crank] { return MakeStepNodes::centreIn(crank, finger->getParent()); }));
                },
                1.0f);
        },
        1.25f);
}

// The beans sit in a clipping node whose stencil is the bowl's inner shape, so they vanish as they slide
// out over the rim.
void MakeStep1Layer::buildBowlContents()
{
    Node* innerShape = nodes.bowlInside;
    engine::ClippingNode* clip = MakeStepNodes::addInnerShapeClip(nodes.bowl, innerShape);
    if (!clip)
        return;

    beanSprite = engine::Sprite::create(kBowlBeans);
    // Without its picture the beans are an empty sprite, so the pouring still runs its course.
    if (!beanSprite)
        beanSprite = engine::Sprite::create();
    beanSprite->setPosition(NodeHelper::contentCentre(innerShape));
    clip->addChild(beanSprite);
}

// Stage 2: the bowl waits to be dropped with its centre over the hopper or the crank (the layout's
// "machine_drop_area" spans both); a miss springs it back.
TouchMoveComponent* MakeStep1Layer::addCompoent()
{
    TouchMoveComponent* drag = MakeStepNodes::addDropDrag(this, nodes.bowl, nodes.dropArea);
    if (!drag)
        return nullptr;
    onDrop(drag, [this, drag] {
        engine::log("ComponentTouchEnd");
        drag->setEnabled(false);
        hintCoach.waitForNothing();
        tipBowlOverHopper();
    });
    return drag;
}

void MakeStep1Layer::tipBowlOverHopper()
{
    Node* bowl = nodes.bowl;
    const Vec2 target = MakeStepNodes::centreIn(nodes.bowlOverHopper, bowl->getParent());
    bowl->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(0.5f, target), engine::ScaleTo::create(0.5f, kTippedBowlScale)),
        engine::RotateTo::create(0.5f, kTippedBowlDegrees), engine::CallFunc::create([this] { showAddChicos(); })));
}

// Stage 3: the beans slide out of the tipped bowl and tumble into the hopper, the heap grows in it, the
// bowl leaves and the grinder moves to the middle of the screen.
void MakeStep1Layer::showAddChicos()
{
    if (!beanSprite)
        return;
    Node* bowl = nodes.bowl;
    Node* pourSpot = nodes.pourSpot;
    Node* heap = nodes.heap;
    Node* hint = nodes.turnHint;
    Node* machine = nodes.machine;

    auto startPouring = [this, bowl, pourSpot] {
        loopSoundId = SoundPlayer::getInstance()->playEffectLoop(kPourSound);
        pourSoundId = SoundPlayer::getInstance()->playEffectLoop(kBeansRattle);
        if (auto* beans = engine::ParticleSystem::create(kFallingBeans)) {
            const Node* spotParent = pourSpot->getParent();
            const Vec2 spotWorld =
                spotParent ? spotParent->convertToWorldSpace(pourSpot->getPosition()) : pourSpot->getPosition();
            beans->setPosition(bowl->convertToNodeSpace(spotWorld));
            bowl->addChild(beans);
            // Against the bowl's tilt, so the beans fall straight down.
            beans->setRotation(-kTippedBowlDegrees);
        }
    };
    auto growHeap = [heap] {
        heap->setScale(0.0f);
        heap->setVisible(true);
        heap->runAction(engine::ScaleTo::create(2.5f, 1.0f));
    };
    auto grinderReady = [this] {
        addRotationCompoent();
        nodes.drawer->setTexture(kEmptyDrawer);
        waitForTurning();
    };
    auto centreGrinder = [this, hint, machine, grinderReady] {
        hint->setScaleX(-1.0f);
        const Vec2 screenCentre = NodeHelper::contentCentre(this);
        const Node* parent = machine->getParent();
        const Vec2 target = parent ? parent->convertToNodeSpace(screenCentre) : screenCentre;
        machine->runAction(
            engine::Sequence::create(engine::MoveTo::create(0.5f, target), engine::CallFunc::create(grinderReady)));
    };
    auto bowlLeaves = [this, bowl, centreGrinder] {
        stopEffects();
        bowl->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.3f),
            engine::Spawn::create(engine::MoveBy::create(0.5f, {-1000.0f, 0.0f}), engine::RotateTo::create(0.5f, 0.0f)),
            engine::CallFunc::create(centreGrinder)));
    };
    beanSprite->runAction(
        engine::Sequence::create(engine::MoveBy::create(0.5f, {50.0f, -10.0f}), engine::CallFunc::create(startPouring),
                                 engine::MoveBy::create(1.5f, {50.0f, -10.0f}), engine::CallFunc::create(growHeap),
                                 engine::MoveBy::create(2.5f, {200.0f, 0.0f}), engine::CallFunc::create(bowlLeaves)));
}

// Stage 4: every turning step of the crank counts; the drawer fills at 200 and 400 and the grinding is
// done at 600. The sound, dust and shaking heap start with the first step of each touch.
void MakeStep1Layer::addRotationCompoent()
{
    Node* crank = nodes.crank;
    auto* rotate = static_cast<TouchRotateComponent*>(TouchRotateComponent::createObject());
    if (!rotate)
        return;
    crank->addComponent(rotate);

    engine::ParticleSystem* dust = engine::ParticleSystem::create(kGrindDust);
    if (dust) {
        dust->setName("grind_particles");
        dust->setPosition(NodeHelper::contentCentre(crank));
        crank->addChild(dust, kGrindDustZOrder);
        dust->setScale(kGrindDustScale);
        dust->setVisible(false);
    }
    onTouchBegan(rotate, [this] { onCrankTouched(); });
    onTurned(rotate, [this, rotate, dust] { onCrankTurned(rotate, dust); });
    // The finger lifted over the crank.
    rotate->addListners(ComponentTouchEnd, [this, dust](VeskComponent*, OperateListner*) {
        engine::log("ComponentTouchEnd");
        stopGrinding(dust);
    });
    // Lifted off it, the grinding stops too, or it would go on with nobody turning.
    onCancel(rotate, [this, dust] { stopGrinding(dust); });
}

// The turning arrow turns around the crank until a touch on the crank; it comes back once turning stops.
void MakeStep1Layer::waitForTurning()
{
    Node* arrow = nodes.turnHint;
    HintCoach::Hint turning;
    turning.show = [arrow] {
        arrow->stopAllActions();
        arrow->setVisible(true);
        arrow->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, 30.0f)));
    };
    turning.showing = [arrow] { return arrow->isVisible(); };
    Node* crank = nodes.crank;
    turning.object = [crank] { return crank; };
    turning.target = [crank] { return Hints::worldBox(crank); };
    hintCoach.waitFor(std::move(turning));
}

void MakeStep1Layer::onCrankTouched()
{
    nodes.turnHint->setVisible(false);
    stopEffects();
    grindStarting = true;
}

void MakeStep1Layer::onCrankTurned(TouchRotateComponent* crank, engine::ParticleSystem* grindParticles)
{
    ++turnCounter;
    hintCoach.restartCount();
    if (grindStarting) {
        grindStarting = false;
        loopSoundId = SoundPlayer::getInstance()->playEffectLoop(kGrindSound);
        if (grindParticles)
            grindParticles->setVisible(true);
        nodes.heap->runAction(engine::RepeatForever::create(ActionHelper::createShakeAction(5.0f, 0.05f)));
    }
    if (turnCounter % kTurnsPerStage != 0)
        return;
    const int stage = turnCounter / kTurnsPerStage;
    if (stage == kFinalStage)
        finishGrinding(crank, grindParticles);
    else
        showProgress(stage);
}

void MakeStep1Layer::stopGrinding(engine::ParticleSystem* grindParticles)
{
    engine::log("MakeStep1Layer: grinding stops at turn counter %d", turnCounter);
    stopEffects();
    if (grindParticles)
        grindParticles->setVisible(false);
    nodes.heap->stopAllActions();
    grindStarting = false;
}

void MakeStep1Layer::showProgress(int stage)
{
    const std::string drawerPicture = NumberedText::format(kDrawerPicture, stage + 1);
    const std::string heapPicture = NumberedText::format(kHeapPicture, stage);
    engine::log("MakeStep1Layer: turn counter %d: drawer %s, heap %s", turnCounter, drawerPicture.c_str(),
                heapPicture.c_str());
    nodes.drawer->setTexture(drawerPicture);
    nodes.heap->setTexture(heapPicture);
}

void MakeStep1Layer::finishGrinding(TouchRotateComponent* crank, engine::ParticleSystem* grindParticles)
{
    crank->setEnabled(false);
    hintCoach.waitForNothing();
    nodes.heap->runAction(engine::FadeOut::create(0.5f));
    engine::log("next");
    stopEffects();
    if (grindParticles)
        grindParticles->setVisible(false);
    if (auto* sparkles = engine::ParticleSystem::create(kSparkles)) {
        sparkles->setPosition(NodeHelper::contentCentre(nodes.drawer));
        nodes.drawer->addChild(sparkles);
    }
    SoundPlayer::getInstance()->playEffect(kDoneSound);
    ActionHelper::delayFunc(kHandOverDelay, this, [this] { Road::leave(this, "grinding done"); });
}

// Every effect stops; the loop the screen owned is gone with them.
void MakeStep1Layer::stopEffects()
{
    SoundPlayer::getInstance()->stopAllEffect();
    loopSoundId = -1;
    pourSoundId = -1;
}
