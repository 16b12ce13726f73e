/*
 * These tests load a `StudioLayer` from a small fixture layout, tap its widgets and check what
 * comes back. Each tap on a button can show up in four places: a tagged action on the node, a
 * started sound, the `clickCallback` and the virtual `clickBtn`. The fixture records the last
 * three, so a test can compare names and order. Other tests cover animations, lookups by name, a
 * layout that cannot be found and the state a layer is left in when its exit transition starts.
 */
#include "Classes/common/base/StudioLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "tests/game/support/GameTest.h"

#include <string>
#include <vector>

namespace {

using Files = std::vector<std::string>;

class RecordingLayer : public StudioLayer {
public:
    static RecordingLayer* create(const std::string& path)
    {
        // The path reaches the layer through the configuring lambda, because `create` has to hand
        // back the derived type and so cannot go through `StudioLayer::create`.
        return engine::createConfigured<RecordingLayer>([&path](RecordingLayer& layer) { layer.filePath = path; });
    }
    void clickBtn(engine::ui::Widget* widget) override { hooked.push_back(widget->getName()); }
    std::vector<std::string> hooked;
};

class StudioLayerTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        layer = RecordingLayer::create(gameFixture("framework.csb"));
        layer->clickCallback = [this](engine::ui::Widget* widget) { pressed.push_back(widget->getName()); };
        scene->addChild(layer);
        frames(1);
        // The mark is taken last, so sounds started while the layer was loading and entering the
        // scene do not count in `sounds()`.
        mark = audio->mark();
    }
    Files sounds() { return audio->startedSince(mark); }
    // The wobble is recognised by its action tag, 521. The node is used without a null check, so
    // the name must exist in the fixture layout.
    bool wobbling(const std::string& name) { return layer->getNodeByName(name)->getActionByTag(521) != nullptr; }

    RecordingLayer* layer = nullptr;
    std::vector<std::string> pressed;
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    uint64_t mark = 0;
};

TEST_F(StudioLayerTest, ButtonsWobbleClickAndReportOnRelease)
{
    tapNode(layer->getNodeByName("btn_quiet"));
    EXPECT_TRUE(wobbling("btn_quiet"));
    tapNode(layer->getNodeByName("btn_loud"));
    // The order follows the taps: `btn_quiet` gives the general sound, `btn_loud` gives one of its
    // own in place of it, not in addition.
    EXPECT_EQ(sounds(), (Files{StudioLayer::generalBtnSound, "sound/general/select.mp3"}));
    EXPECT_EQ(pressed, (std::vector<std::string>{"btn_quiet", "btn_loud"}));
    // The callback and the virtual hook both receive each press, in the same order.
    EXPECT_EQ(layer->hooked, pressed);
    seconds(0.7f);
    EXPECT_FALSE(wobbling("btn_quiet"));
    // The comparison is exact, so the wobble has to finish on the original scale itself and not
    // merely close to it.
    EXPECT_EQ(layer->getNodeByName("btn_quiet")->getScaleX(), 1.0f);
    EXPECT_EQ(layer->getNodeByName("btn_quiet")->getScaleY(), 1.0f);
}

TEST_F(StudioLayerTest, LockedPressesGetNoWobbleNoSoundNoCallback)
{
    layer->setIsChange(true);
    tapNode(layer->getNodeByName("btn_quiet"));
    EXPECT_FALSE(wobbling("btn_quiet"));
    EXPECT_EQ(sounds(), Files{});
    EXPECT_TRUE(pressed.empty());
    EXPECT_TRUE(layer->hooked.empty());

    // The press effect switched off: still a click and a report, but no wobble.
    layer->setIsChange(false);
    layer->setClickAction(StudioLayer::CLICK_ACTION_NONE);
    tapNode(layer->getNodeByName("btn_quiet"));
    EXPECT_FALSE(wobbling("btn_quiet"));
    // One entry in total: this tap was reported, and the locked one above was dropped rather than
    // queued for the unlock.
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(StudioLayerTest, ACheckBoxWobblesButDoesNotClick)
{
    tapNode(layer->getNodeByName("box"));
    EXPECT_TRUE(wobbling("box"));
    EXPECT_EQ(sounds(), Files{});
    EXPECT_EQ(pressed, std::vector<std::string>{"box"});
    EXPECT_EQ(layer->hooked, std::vector<std::string>{"box"});
}

TEST_F(StudioLayerTest, AnEmptySecondEndHandlerKeepsTheFirstWaitingAndEachRunsOnce)
{
    int firstEnds = 0;
    layer->playAction("first", [&] { ++firstEnds; });
    // Starting an animation without a handler must not clear the one already waiting; the count
    // below reaches 1 although "second" took over.
    layer->playAction("second");
    seconds(0.6f);
    EXPECT_EQ(firstEnds, 1);
    layer->playAction("first");
    seconds(0.6f);
    // Playing "first" again without a handler leaves the count at 1, because a handler is dropped
    // once it has run.
    EXPECT_EQ(firstEnds, 1);
    // A missing animation never calls its handler.
    int missingEnds = 0;
    layer->playAction("nowhere", [&] { ++missingEnds; });
    seconds(1.0f);
    EXPECT_EQ(missingEnds, 0);
}

TEST_F(StudioLayerTest, LookupsOfMissingNodesAndSounds)
{
    // A missing node gives the zero vector, which a caller cannot tell from a node that really
    // stands at the origin.
    EXPECT_EQ(layer->getPosinWord("nowhere"), engine::Vec2());
    engine::Node* button = layer->getNodeByName("btn_quiet");
    EXPECT_EQ(layer->getPosinWord("btn_quiet"), button->convertToWorldSpace(button->getAnchorPointInPoints()));
    EXPECT_GT(layer->playNodeSound("speaker"), 0);
    EXPECT_EQ(layer->playNodeSound("mute"), -1);    // no "Audio" child
    EXPECT_EQ(layer->playNodeSound("fake"), -1);    // an "Audio" child without a sound
    EXPECT_EQ(layer->playNodeSound("nowhere"), -1); // no node
    // Of the four calls only "speaker" started anything; the ones that returned -1 left no sound
    // behind.
    EXPECT_EQ(sounds(), Files{"sound/general/pop_up_open.mp3"});
}

TEST_F(StudioLayerTest, ALayerReadsItsLayoutOnceForTheTreeAndTheTimeline)
{
    const uint64_t before = engine::LayoutReader::parsedFiles();
    StudioLayer* loaded = StudioLayer::create(gameFixture("framework.csb"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded->getNodeByName("speaker"), nullptr);
    EXPECT_NE(loaded->getAction(), nullptr);
    // `parsedFiles` is a running total, so only the difference counts. One parse must supply both
    // the node tree and the timeline action.
    EXPECT_EQ(engine::LayoutReader::parsedFiles(), before + 1);
}

TEST_F(StudioLayerTest, AMissingLayoutGivesAnEmptyLayer)
{
    StudioLayer* empty = StudioLayer::create("no/such/layout.csb");
    // A failed load still returns a layer, so a null check does not reveal it; the missing nodes
    // and the null action do.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getNodeByName("bg"), nullptr);
    EXPECT_EQ(empty->getAction(), nullptr);
    empty->playAction("in", [] { FAIL(); });
    EXPECT_EQ(empty->playNodeSound("showAudio"), -1);
    auto* registered = dynamic_cast<StudioLayer*>(DynObject::createDynObject("StudioLayer"));
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->getClassInfo()->className, "StudioLayer");
}

TEST_F(StudioLayerTest, LeavingLocksAndDisarmsTheButtons)
{
    layer->onExitTransitionDidStart();
    EXPECT_TRUE(layer->getIsChange());
    // Leaving has set the lock, which alone would silence the tap. Clearing it by hand shows that
    // the buttons themselves no longer respond.
    layer->setIsChange(false);
    tapNode(layer->getNodeByName("btn_quiet"));
    EXPECT_TRUE(pressed.empty());
}

TEST_F(StudioLayerTest, PopUpLayoutsLoadWithoutProblems)
{
    // Checked in the built resource tree, where the game finds them.
    for (const char* path : {"popLayer/pop_yesno.csb", "popLayer/pop_ok.csb"})
        EXPECT_EQ(engine::LayoutReader::check(std::string(VELLUTO_RESOURCE_DIR) + "/studio/" + path),
                  std::vector<std::string>{})
            << path;
}

} // namespace
