/*
 * Takes the pouring step through its life: it enters with a chosen glitter, pours it from the box
 * into the cup, and leaves for step 4 or breaks off. Tests that need the screen get it from
 * enterStep, which returns once the entrance has had its time. The pouring tests then call
 * showAddChicos themselves and advance the clock, so their moments count from that call. Two tests
 * also put a fixture folder with a gap in its colours into the search paths, to fix how many
 * streams there must be.
 */
#include "Classes/FoodData.h"
#include "Classes/MakeStep3Layer.h"
#include "Classes/MakeStep4Layer.h"
#include "Classes/common/base/StudioLayer.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "tests/game/StepChecks.h"
#include "tests/game/support/GameTest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Colours 0, 1 and 3 of glitter 2, the gap at 2.
const char* const kStreamFixture = "glitter_streams/";
// The cup and the box have landed and the box is filled.
constexpr float kArrivalSeconds = 2.6f;

class MakeStep3LayerTest : public GameTest {
protected:
    MakeStep3Layer* enterStep(int glitter)
    {
        // Stored before the layer is created, so the choice is in place whenever the layer reads
        // it.
        FoodData::setGlitterIndex(glitter);
        MakeStep3Layer* step = MakeStep3Layer::create();
        scene->addChild(step);
        seconds(kArrivalSeconds);
        return step;
    }
    engine::Node* node(MakeStep3Layer* step, const char* name) { return step->studioLayer->getNodeByName(name); }
};

} // namespace

TEST_F(MakeStep3LayerTest, StreamTexturesEndBeforeTheFirstMissingColour)
{
    // Replaces the whole search path list, so the game's own pictures cannot fill the gap. For
    // glitter 2, colours 0 and 1 are found and 2 is missing; the search ends there and colour 3 is
    // left out although its file exists.
    engine::FileUtils::getInstance()->setSearchPaths({gameFixture(kStreamFixture)});
    EXPECT_EQ(MakeStep3Layer::getImage(2),
              (std::vector<std::string>{"png/2/box_glitter2_0.png", "png/2/box_glitter2_1.png"}));
    // No colour 0: no streams at all.
    EXPECT_TRUE(MakeStep3Layer::getImage(4).empty());
}

TEST_F(MakeStep3LayerTest, PoursOneStreamPerTextureInOrder)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Added in front instead of replacing the list, because the complete layer also needs the
    // game's other assets.
    files->addSearchPath(gameFixture(kStreamFixture), true);
    MakeStep3Layer* step = enterStep(2);
    step->showAddChicos();

    const std::vector<engine::ParticleSystem*>& streams = step->getPourParticles();
    ASSERT_EQ(streams.size(), 2u);
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    for (int colour = 0; colour < 2; ++colour) {
        const std::string expected =
            gameFixture(kStreamFixture) + "png/2/box_glitter2_" + std::to_string(colour) + ".png";
        // Cached textures are keyed by resolved path, so the expected name is resolved too before
        // the two are compared.
        EXPECT_EQ(textures->getKeyForTexture(streams[colour]->getTexture()), files->fullPathForFilename(expected));
        EXPECT_EQ(streams[colour]->getParent(), node(step, "box"));
    }
}

TEST_F(MakeStep3LayerTest, TheStreamsStopAfterSixAndAHalfSecondsWhileTheCupFillsForSeven)
{
    MakeStep3Layer* step = enterStep(2);
    engine::Node* box = node(step, "box");
    step->showAddChicos();
    // The glitter inside the box and the one growing in the cup.
    engine::Node* boxGlitter = box->getChildByName("clipNode")->getChildren().front();
    const float boxGlitterStart = boxGlitter->getPositionX();
    // The growing glitter is recognised by its picture, and it exists only after showAddChicos has
    // run.
    engine::Node* cupGlitter = nullptr;
    for (engine::Node* child : node(step, "cup")->getChildren())
        if (showsPicture(child, "png/3/cup_glitter2.png"))
            cupGlitter = child;
    ASSERT_NE(cupGlitter, nullptr);

    // The checks fall on both sides of each limit: 6.4 s and 6.6 s around the streams' end at 6.5
    // s, then 7.1 s, just past the cup's 7 s. At 6.6 s the box glitter has gone its full 480 while
    // the cup is still growing.
    seconds(6.4f);
    EXPECT_TRUE(step->getPourParticles().front()->isVisible());
    seconds(0.2f);
    EXPECT_FALSE(step->getPourParticles().front()->isVisible());
    EXPECT_FLOAT_EQ(boxGlitter->getPositionX() - boxGlitterStart, 480.0f);
    EXPECT_LT(cupGlitter->getScale(), 1.0f);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(cupGlitter->getScale(), 1.0f);
}

TEST_F(MakeStep3LayerTest, ShowsThePicturesOfTheChosenGlitter)
{
    // The first, a middle and the last of the fifteen glitters.
    for (int glitter : {0, 7, 14}) {
        SCOPED_TRACE(glitter);
        MakeStep3Layer* step = enterStep(glitter);
        step->showAddChicos();
        EXPECT_TRUE(showsPicture(node(step, "box"), "png/2/box_glitter" + std::to_string(glitter) + ".png"));
        EXPECT_TRUE(showsPicture(node(step, "cup"), "png/3/cup_glitter" + std::to_string(glitter) + ".png"));
        step->removeFromParent();
    }
}

TEST_F(MakeStep3LayerTest, LeavingWhilePouringStopsThePouringSound)
{
    MakeStep3Layer* step = enterStep(2);
    step->showAddChicos();
    // Far short of the 6.5 s of pouring, so it is leaving that must silence the loop, not the end
    // of the pour.
    seconds(1.0f);
    EXPECT_TRUE(leavingStopsLoop(step, "sound/add sugar.mp3"));
}

TEST_F(MakeStep3LayerTest, OnlyTheFirstPressOfNextChangesTheScene)
{
    MakeStep3Layer* step = enterStep(2);
    auto* next = dynamic_cast<engine::ui::Widget*>(node(step, "btn_next"));
    ASSERT_NE(next, nullptr);
    engine::LogCapture log;
    // No frame runs between the two presses, so the second arrives before the scene has had time
    // to change.
    step->touchEnd(next);
    step->touchEnd(next);
    seconds(1.2f);
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "btn_next"), 1);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, scene);
    EXPECT_NE(dynamic_cast<MakeStep4Layer*>(running->getChildren().front()), nullptr);
}

TEST_F(MakeStep3LayerTest, APressOfAnotherNameDisarmsTheButtons)
{
    MakeStep3Layer* step = enterStep(2);
    // Never added to the scene: touchEnd is called directly and the name is what matters.
    engine::ui::Widget* other = engine::ui::Widget::create();
    other->setName("btn_other");
    step->touchEnd(other);
    step->touchEnd(dynamic_cast<engine::ui::Widget*>(node(step, "btn_next")));
    // As long as the wait that suffices for the scene change after a real press of next, so an
    // unchanged scene is not merely a late one.
    seconds(1.2f);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene);
}
