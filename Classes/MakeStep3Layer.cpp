/*
 * Runs one step of the game as a chain of stages, each started by the callback that ends the one
 * before: showUI, addCompoent, showAddChicos, endPour, celebrate, showButtons. Waiting is done by
 * actions and delays on the nodes, so a stage whose callback does not run leaves the later ones
 * unstarted. The glitter index read from FoodData picks the pictures and stream textures. The
 * stages share the nodes bound in init, boxGlitter, which fillBox must set before the pour slides
 * it, and the pourParticles list that endPour hides.
 */
#include "Classes/MakeStep3Layer.h"

#include "Classes/FoodData.h"
#include "Classes/GlitterPictures.h"
#include "Classes/common/base/NodeHelper.h"
#include "Classes/common/base/SoundPlayer.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/component/TouchMoveComponent.h"
#include "Classes/common/component/VeskEvents.h"
#include "Classes/common/scene/ActionHelper.h"
#include "Classes/common/scene/Hints.h"
#include "Classes/common/scene/LayoutNodes.h"
#include "Classes/common/scene/MakeStepNodes.h"
#include "Classes/common/scene/Road.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

DYN_IMPLEMENT_CLASS(MakeStep3Layer)

namespace {

constexpr int kMostStreams = 10;
constexpr float kTipAngle = 67.8f;
constexpr float kTipSeconds = 0.5f;
// The box glitter slides out of its box in three legs while the cup fills a little longer.
constexpr float kGlitterLeg = 160.0f;
// Three equal legs of 160 make 480 units in 6.5 seconds. The speed changes from 64 units a second
// to about 53 and then 160, so the last of the glitter rushes out.
constexpr float kLegSeconds[] = {2.5f, 3.0f, 1.0f};
// Half a second more than the 6.5 seconds of the legs: the cup is still filling when endPour runs,
// and is full before celebrate comes at 7.5 seconds.
constexpr float kCupFillSeconds = 7.0f;
constexpr const char* kFlyInSound = "sound/general/ingredients_fly_in.mp3";

// A particle file that fails to load adds nothing, so callers need no check of their own.
void addParticles(engine::Node* parent, const char* file, const engine::Vec2& position, int zOrder = 0)
{
    if (engine::ParticleSystem* particles = engine::ParticleSystem::create(file)) {
        particles->setPosition(position);
        parent->addChild(particles, zOrder);
    }
}

} // namespace

MakeStep3Layer* MakeStep3Layer::create()
{
    return engine::createAutoreleased<MakeStep3Layer>();
}

bool MakeStep3Layer::init()
{
    // The base must succeed first; any failure here or in the layout calls below makes init return
    // false.
    if (!BaseStepLayer::init())
        return false;
    buttonsArmed = true;
    return MakeStepNodes::loadLayout(this, kLayout, {"cup", "box", "box_temp", "pour", "btn_reset", "btn_next"}) &&
           LayoutNodes::bind(studioLayer, {{"box", nodes.box},
                                           {"box_down", nodes.boxInside},
                                           {"box_temp", nodes.overCup},
                                           {"pour", nodes.pour},
                                           {"cup", nodes.cup},
                                           {"cup_up", nodes.cupFront},
                                           {"btn_next", nodes.next},
                                           {"btn_reset", nodes.reset}});
}

void MakeStep3Layer::onEnterTransitionDidFinish()
{
    BaseStepLayer::onEnterTransitionDidFinish();
    ActionHelper::delayFunc(0.1f, this, [this] { showUI(); });
}

void MakeStep3Layer::touchEnd(engine::ui::Widget* widget)
{
    // Disarming comes before the name is looked at, so a second press during the scene change
    // cannot call Road::leave again.
    if (!buttonsArmed || !widget)
        return;
    buttonsArmed = false;
    const std::string& name = widget->getName();
    engine::log("%s", name.c_str());
    if (name == "btn_reset" || name == "btn_next")
        Road::leave(this, name);
}

void MakeStep3Layer::showUI()
{
    engine::Node* box = nodes.box;
    engine::Node* cup = nodes.cup;
    cup->setVisible(true);
    SoundPlayer::getInstance()->playEffect(kFlyInSound);
    NodeHelper::addCentred(cup, engine::Sprite::create("png/3/cup_shadow.png"), -10);
    ActionHelper::showBezier(
        cup, cup->getPosition(), ActionHelper::SHOW_FROM_RIGHT,
        [this, box, cup] {
            // The box is filled while still hidden, so it flies in with its glitter and front
            // already in place.
            fillBox();
            box->setVisible(true);
            SoundPlayer::getInstance()->playEffect(kFlyInSound);
            ActionHelper::showBackInOut(
                box, box->getPosition(), ActionHelper::SHOW_FROM_LEFT,
                [this, box, cup] {
                    // The drag is added only once the box has landed, so it cannot be picked up in
                    // flight. Without a drag there is nothing to hint at, and the hint is left
                    // out.
                    if (TouchMoveComponent* drag = addCompoent())
                        hintCoach.waitFor(Hints::drag(
                            *this, box, drag, [box] { return box->getPosition(); },
                            [cup] { return cup->getPosition(); }));
                },
                1.1f);
        },
        1.25f);
}

// The glitter inside the box, clipped to the box's inner shape, and the box's front over it.
void MakeStep3Layer::fillBox()
{
    engine::Node* box = nodes.box;
    // The layers inside the box depend on order: the glitter goes into the clip, and the front
    // picture is added to the box itself at 10, so that it covers the glitter's near edge.
    engine::ClippingNode* clip = MakeStepNodes::addInnerShapeClip(box, nodes.boxInside);
    boxGlitter = engine::Sprite::create(GlitterPictures::box(FoodData::getGlitterIndex()));
    if (clip && boxGlitter) {
        boxGlitter->setPosition(NodeHelper::contentCentre(box));
        clip->addChild(boxGlitter, 5);
    }
    NodeHelper::addCentred(box, engine::Sprite::create("png/2/box0.png"), 10);
}

TouchMoveComponent* MakeStep3Layer::addCompoent()
{
    engine::Node* box = nodes.box;
    TouchMoveComponent* drag = MakeStepNodes::addDropDrag(this, box, nodes.cup);
    if (!drag)
        return nullptr;
    onDrop(drag, [this, drag, box] {
        engine::log("ComponentTouchEnd");
        // Switched off before anything moves: a further drag would fight the tipping actions, and
        // a second drop would start a second pour.
        drag->setEnabled(false);
        hintCoach.waitForNothing();
        // MoveTo sets a position in the space of the box's parent, so the centre of the target
        // node is converted to that space first.
        const engine::Vec2 overCup = MakeStepNodes::centreIn(nodes.overCup, box->getParent());
        // Moving and tipping share the same half second; the pour starts when both are done, with
        // the box standing at 67.8 degrees.
        box->runAction(engine::Sequence::create(engine::Spawn::create(engine::MoveTo::create(kTipSeconds, overCup),
                                                                      engine::RotateTo::create(kTipSeconds, kTipAngle)),
                                                engine::CallFunc::create([this] { showAddChicos(); })));
    });
    return drag;
}

void MakeStep3Layer::showAddChicos()
{
    engine::Node* box = nodes.box;
    engine::Node* cup = nodes.cup;
    const int glitter = FoodData::getGlitterIndex();
    for (const std::string& texture : getImage(glitter)) {
        engine::ParticleSystem* stream = engine::ParticleSystem::create("particles/pourFlour.plist");
        // A stream that cannot be created is skipped, which keeps nulls out of pourParticles;
        // endPour uses its entries unchecked.
        if (!stream)
            continue;
        stream->setPosition(nodes.pour->getPosition());
        // The stream is a child of the tipped box, so the rotations add up: 67.8 - 50.86 leaves it
        // about 17 degrees from upright. The negative x scale mirrors it. A change of kTipAngle
        // therefore turns the streams as well.
        stream->setRotation(-50.86f);
        stream->setScaleX(-1.7f);
        stream->setScaleY(1.68f);
        stream->setTexture(engine::TextureCache::getInstance()->addImage(texture));
        box->addChild(stream, 200);
        pourParticles.push_back(stream);
    }

    if (engine::Sprite* cupGlitter = engine::Sprite::create(GlitterPictures::cup(glitter))) {
        cupGlitter->setPosition(NodeHelper::contentCentre(cup));
        cup->addChild(cupGlitter);
        cupGlitter->setScale(0.0f);
        cupGlitter->runAction(engine::ScaleTo::create(kCupFillSeconds, 1.0f));
    }
    // Brought in front of the glitter, which was added to the cup at the default order.
    nodes.cupFront->setLocalZOrder(100);
    // Kept so that leaving the screen mid-pour stops it.
    loopSoundId = SoundPlayer::getInstance()->playEffectLoop("sound/add sugar.mp3");
    pourSoundId = SoundPlayer::getInstance()->playEffectLoop("sound/pour_glitter.mp3");

    if (!boxGlitter)
        return;
    std::vector<engine::FiniteTimeAction*> slide;
    // MoveBy works in the parent's space, and the parent sits inside the tipped box, so the
    // glitter slides along the box's own axis, not across the screen.
    for (float seconds : kLegSeconds)
        slide.push_back(engine::MoveBy::create(seconds, {kGlitterLeg, 0.0f}));
    slide.push_back(engine::CallFunc::create([this] { endPour(); }));
    slide.push_back(engine::DelayTime::create(1.0f));
    slide.push_back(engine::CallFunc::create([this] { celebrate(); }));
    boxGlitter->runAction(engine::Sequence::create(slide));
}

// The streams stop, the cup twinkles and the empty box leaves to the left.
void MakeStep3Layer::endPour()
{
    // The streams are hidden, not removed: they remain children of the box and leave with it, and
    // the pointers in pourParticles stay usable.
    for (engine::ParticleSystem* stream : pourParticles)
        stream->setVisible(false);
    // This stops all effects, so both loop ids are cleared at once and no longer name a stopped
    // sound.
    SoundPlayer::getInstance()->stopAllEffect();
    loopSoundId = -1;
    pourSoundId = -1;
    const engine::Vec2 middle = NodeHelper::contentCentre(nodes.cup);
    for (float dx : {0.0f, -30.0f, -60.0f})
        addParticles(nodes.cup, "particles/foodParticle.plist", middle + engine::Vec2(dx, 0.0f));
    // The box is upright after a quarter second while its move to the left takes half a second.
    nodes.box->runAction(
        engine::Spawn::create(engine::RotateTo::create(0.25f, 0.0f), engine::MoveBy::create(0.5f, {-500.0f, 0.0f})));
}

void MakeStep3Layer::celebrate()
{
    addParticles(nodes.cup, "particles/finish.plist", NodeHelper::contentCentre(nodes.cup));
    SoundPlayer::getInstance()->playEffect("sound/done.mp3");
    ActionHelper::delayFunc(2.0f, nodes.cup, [this] { showButtons(); });
}

void MakeStep3Layer::showButtons()
{
    MakeStepNodes::showNextAndReset(this, nodes.next, nodes.reset);
}

// The search ends at the first gap: with files for colours 0, 1 and 3 the result holds two
// textures, and colour 3 is not reached. No file for colour 0 gives an empty list, and then the
// pour runs without streams.
std::vector<std::string> MakeStep3Layer::getImage(int glitterIndex)
{
    std::vector<std::string> textures;
    const engine::FileUtils* files = engine::FileUtils::getInstance();
    for (int colour = 0; colour < kMostStreams; ++colour) {
        std::string texture = GlitterPictures::stream(glitterIndex, colour);
        if (!files->isFileExist(texture))
            break;
        textures.push_back(std::move(texture));
    }
    return textures;
}
