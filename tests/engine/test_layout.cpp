/*
 * Loads layout fixtures through LayoutReader and checks the resulting node tree, its placement for
 * a given height, its timeline and the reports for faulty files. The fixture points the shared
 * FileUtils at the fixture folder and starts a scene, and frames() then drives the director in
 * steps of a sixtieth of a second. Timeline tests run the timeline as an action on the layout's
 * root, so it advances only through those steps, one timeline frame each. Faulty files are looked
 * at in two ways: check() lists the problems, while createNode() logs them and builds what it can.
 */
#include "engine/audio/AudioComponent.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

const std::string kFixtures = std::string(VELLUTO_FIXTURES_DIR) + "/layouts";
constexpr float kFrame = 1.0f / 60.0f;
// dot.png
constexpr float kDot = 16.0f;

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileUtils* files = FileUtils::getInstance();
        // FileUtils is shared by the whole process, so its settings are saved here and put back in
        // TearDown. Otherwise later tests would look for their files in this folder.
        _savedRoot = files->getResourceRoot();
        _savedPaths = files->getSearchPaths();
        files->setResourceRoot(kFixtures);
        // The built tree has the texts' default font.
        files->setSearchPaths({std::string(VELLUTO_RESOURCE_DIR) + "/ios"});
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override
    {
        Director::getInstance()->reset();
        FileUtils::getInstance()->setResourceRoot(_savedRoot);
        FileUtils::getInstance()->setSearchPaths(_savedPaths);
    }

    // The layout, added to the running scene.
    Node* load(const std::string& file)
    {
        Node* root = LayoutReader::createNode(file);
        // A file that cannot be loaded gives null, which is passed on for the test to check. A
        // loaded root is kept alive by the scene, so the raw pointer stays usable after this
        // returns.
        if (root)
            scene->addChild(root);
        return root;
    }
    // The layout's timeline, running on the layout's root in the running scene.
    Timeline* playLayout(const std::string& file)
    {
        LayoutReader::Loaded layout = LayoutReader::load(file);
        scene->addChild(layout.root.get());
        layout.root->runAction(layout.timeline.get());
        // The local references end with this function. The pointer stays good because the running
        // action is held for as long as it runs on the root, which the scene holds. Neither part
        // is checked for null, so the file has to be one with a timeline.
        return layout.timeline.get();
    }
    static void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Director::getInstance()->mainLoop(kFrame);
    }

    Scene* scene = nullptr;

private:
    std::string _savedRoot;
    std::vector<std::string> _savedPaths;
};

TEST_F(LayoutTest, NamesAreFoundDepthFirst)
{
    Node* root = load("good_placement.csb");
    ASSERT_NE(root, nullptr);
    // Two nodes carry this name, one inside the panel at (10, 10) and one directly under the root
    // at (50, 50). The position below tells which was found.
    Node* twin = root->findDescendantByName("twin");
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->getParent()->getName(), "panel") << "the panel's child comes before the later sibling";
    EXPECT_EQ(twin->getPosition(), Vec2(10, 10));
    EXPECT_TRUE(twin->isCascadeOpacityEnabled());
    EXPECT_TRUE(twin->isCascadeColorEnabled());
}

TEST_F(LayoutTest, LayoutPassPlacesNodesForTheVisibleHeight)
{
    // Two heights separate a place that follows the height from one that merely fits a single
    // size. At 960 top_bar lies at y 860 and corner at (604, 914); at 1138 they lie at 1038 and
    // 1092.
    for (float height : {960.0f, 1138.0f}) {
        SCOPED_TRACE("height " + std::to_string(height));
        RefPtr<Node> root = LayoutReader::createNode("good_placement.csb");
        ASSERT_TRUE(root);
        // The size has to be set before the pass, which places the children by the root's current
        // size.
        root->setContentSize({640, height});
        LayoutReader::doLayout(root.get());

        auto at = [&](const char* name) { return root->findDescendantByName(name)->getPosition(); };
        EXPECT_EQ(root->getChildByName("twin")->getPosition(), Vec2(50, 50)) << "absolute";
        EXPECT_EQ(at("centre"), Vec2(320, height / 2)) << "share of the parent";
        EXPECT_EQ(at("top_bar"), Vec2(0, height - 100)) << "top edge, bottom-left anchor";
        EXPECT_EQ(root->findDescendantByName("top_bar")->getContentSize(), Size(640, 100));
        // Scaled twice: a 32-point box, centred on its position.
        EXPECT_EQ(at("corner"), Vec2(640 - 20 - kDot, height - 30 - kDot)) << "right and top edges";
        // Measured from the left and bottom edges, so it is the same for both heights.
        EXPECT_EQ(at("low_left"), Vec2(10, 40)) << "left and bottom edges";
    }
}

TEST_F(LayoutTest, TimelinePlaysItsFramesWithInterpolation)
{
    // The count runs on through the whole process, so only the difference over this load means
    // anything.
    const uint64_t parsedBefore = LayoutReader::parsedFiles();
    LayoutReader::Loaded layout = LayoutReader::load("good_placement.csb");
    EXPECT_EQ(LayoutReader::parsedFiles(), parsedBefore + 1) << "the tree and the timeline come from one parse";
    ASSERT_TRUE(layout.root);
    ASSERT_TRUE(layout.timeline);
    Node* root = layout.root.get();
    Timeline* timeline = layout.timeline.get();
    scene->addChild(root);
    root->runAction(timeline);
    Node* corner = root->findDescendantByName("corner");
    Node* panel = root->findDescendantByName("panel");
    Node* twin = panel->getChildByName("twin");

    // The frame's values are applied at once: the opacity below is read without a main loop step
    // in between.
    timeline->gotoFrameAndPause(0);
    EXPECT_EQ(corner->getOpacity(), 0);
    timeline->play("show", false);
    frames(15);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);
    // Halfway from 0 to 255 is 127.5, so the value is rounded up and not cut to 127.
    EXPECT_EQ(corner->getOpacity(), 128);
    EXPECT_FLOAT_EQ(panel->getPositionX(), 250.0f);
    frames(15);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(corner->getOpacity(), 255);
    EXPECT_FLOAT_EQ(panel->getPositionX(), 400.0f) << "after the last key the last value holds";
    frames(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 30) << "an animation without loop stays on its last frame";

    // "hide" covers frames 30 to 60. Fourteen steps reach frame 44 with the node still shown, and
    // the next one reaches the key at 45: visibility is not blended on the way.
    timeline->play("hide", false);
    frames(14);
    EXPECT_TRUE(twin->isVisible());
    frames(1);
    EXPECT_FALSE(twin->isVisible()) << "visibility switches on its key frame";
}

TEST_F(LayoutTest, LastFrameCallbackRunsOncePerRunAndOncePerRoundWhenLooping)
{
    Timeline* timeline = playLayout("good_placement.csb");
    int calls = 0;
    timeline->setLastFrameCallFunc([&] { ++calls; });
    timeline->play("show", false);
    // "show" is 30 frames long, so this stops one step before its end.
    frames(29);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    frames(100);
    EXPECT_EQ(calls, 1);

    calls = 0;
    // The callback set above is still in place, as play does not remove it. Sixty steps make two
    // rounds of 30.
    timeline->play("show", true);
    frames(60);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(timeline->isPlaying());
    // The end of a round stays on the last frame, and the jump back to the start belongs to the
    // following step. So step 60 shows 30 and not 0.
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
}

// The layout layer's way: a callback that clears itself, then a second animation played with none.
TEST_F(LayoutTest, SecondAnimationWithoutCallbackKeepsTheEarlierOne)
{
    Timeline* timeline = playLayout("good_placement.csb");
    int calls = 0;
    timeline->setLastFrameCallFunc([&] {
        // The callback drops itself while it is running and then still uses its capture, so the
        // timeline must keep the callable alive until the call returns.
        timeline->clearLastFrameCallFunc();
        ++calls;
    });
    timeline->play("show", false);
    frames(10);
    // "show" is cut off at frame 10 and never reaches its end, so it makes no call. "hide" starts
    // at 30, and 29 steps bring it to 59, one short of its last frame.
    timeline->play("hide", false);
    frames(29);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
    EXPECT_EQ(calls, 1) << "the end of the second animation reaches the first callback";
    timeline->play("show", false);
    frames(40);
    EXPECT_EQ(calls, 1) << "cleared by itself";
}

TEST_F(LayoutTest, ResumeAfterGotoFrameAndPauseGoesOnFromThatFrame)
{
    Timeline* timeline = playLayout("good_placement.csb");
    int calls = 0;
    timeline->setLastFrameCallFunc([&] { ++calls; });
    timeline->play("show", false);
    frames(30);
    ASSERT_EQ(calls, 1);
    timeline->gotoFrameAndPause(10);
    // Resuming keeps "show" as the current animation with its end at 30. From frame 10, five steps
    // give 15 and fifteen more reach the end, which calls back a second time.
    timeline->resume();
    frames(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);
    EXPECT_EQ(calls, 1);
    frames(15);
    EXPECT_EQ(calls, 2) << "the animation's end is reached after the remaining frames";
}

TEST_F(LayoutTest, MissingAnimationPlaysNothingAndNeverCallsBack)
{
    Timeline* timeline = playLayout("good_placement.csb");
    int calls = 0;
    timeline->setLastFrameCallFunc([&] { ++calls; });
    timeline->play("show", false);
    // Leaves "show" in the middle of its run. The unknown name must stop it too, or the 60 steps
    // below would carry it past frame 30 and call back.
    frames(5);
    LogCapture log;
    timeline->play("no_such_animation", false);
    EXPECT_TRUE(log.contains("no animation named 'no_such_animation'"));
    frames(60);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(calls, 0);
}

TEST_F(LayoutTest, AudioChildCarriesTheSound)
{
    Node* root = load("good_placement.csb");
    // Two lookups under one name: the sound is a component called "Audio" on a child node that is
    // also called "Audio".
    Node* holder = root->findDescendantByName("speaker")->getChildByName("Audio");
    ASSERT_NE(holder, nullptr);
    auto* audio = dynamic_cast<AudioComponent*>(holder->getComponent("Audio"));
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->getFileName(), "tone.mp3");
    EXPECT_FALSE(audio->isLoop());
    // Chosen before playing, so the test does not need a sound device.
    AudioEngine::getInstance()->useSilentBackend();
    EXPECT_GE(audio->playAudio(), 1);
}

TEST_F(LayoutTest, WidgetKindsLoadWithTheirProperties)
{
    EXPECT_EQ(LayoutReader::check("good_widgets.csb"), std::vector<std::string>{});
    Node* root = load("good_widgets.csb");
    ASSERT_NE(root, nullptr);
    auto* button = dynamic_cast<ui::Button*>(root->findDescendantByName("btn_go"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTitleText(), "Go");
    EXPECT_NE(button->getChildByName("Audio"), nullptr);
    auto* list = dynamic_cast<ui::ListView*>(root->findDescendantByName("list"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getItem(1)->getName(), "item1");
    auto* scroller = dynamic_cast<ui::ScrollView*>(root->findDescendantByName("scroller"));
    ASSERT_NE(scroller, nullptr);
    Node* scrolled = root->findDescendantByName("scrolled");
    // Nodes inside a scroll view hang under its inner container and not under the view itself, so
    // their relative positions are taken from the container's size.
    EXPECT_EQ(scrolled->getParent(), scroller->getInnerContainer());
    EXPECT_EQ(scrolled->getPosition(), Vec2(100, 300)) << "a share of the inner container";
    // Creating the tree is enough for this size; no separate layout pass is run here.
    EXPECT_EQ(root->findDescendantByName("backdrop")->getContentSize(), Size(640, 960));
}

// One faulty file with its expected outcome. loads is false when nothing can be built at all
// (absent file, broken JSON, other content) and true when only some parts are wrong and a root
// still comes back.
struct BadFile {
    const char* file;
    bool loads;
    // Each "PLACE: what" must be among the problems.
    std::vector<std::string> problems;
};

TEST_F(LayoutTest, BadFilesAreReportedWithPathAndPlace)
{
    // A place is a path into the file with indexes from 0, so "/root/children/1/kind" is the kind
    // of the root's second child. One file can hold many faults: the last one must report all
    // eight, which shows that checking goes on after the first.
    const std::vector<BadFile> cases = {
        {"no_such_file.csb", false, {"no such layout file"}},
        {"bad_invalid_json.csb", false, {"invalid JSON", "line 4"}},
        {"bad_not_a_layout.csb", false, {"not a layout file"}},
        {"bad_unknown_kind.csb", true, {"/root/children/1/kind: unknown kind 'sprit'"}},
        {"bad_missing_picture.csb",
         true,
         {"/root/children/0/picture: missing picture 'no_such_picture.png'",
          "/root/children/1/pressed: missing picture 'no_such_pressed.png'"}},
        {"bad_value.csb",
         true,
         {"/root/children/0/opacity: bad value", "/root/children/1/position: bad value",
          "/root/children/2/actionTag: bad value: action tag 3 is used twice",
          "/root/children/3/hAlign: bad value: 'middle'", "/root/children/3/colour: unknown property",
          "/timeline/animations/0/end: bad value", "/timeline/tracks/0/keys/0/easing: bad value",
          "/timeline/tracks/0: no node found by name path 'nobody'"}},
    };
    for (const BadFile& bad : cases) {
        SCOPED_TRACE(bad.file);
        const std::vector<std::string> problems = LayoutReader::check(bad.file);
        // Text and file name must stand in the same problem. Further problems beyond the listed
        // ones do not fail the case.
        auto found = [&](const std::string& text) {
            for (const std::string& problem : problems)
                if (problem.find(text) != std::string::npos && problem.find(bad.file) != std::string::npos)
                    return true;
            return false;
        };
        for (const std::string& expected : bad.problems)
            EXPECT_TRUE(found(expected)) << "wanted: " << expected << "\n" << ::testing::PrintToString(problems);

        // Opened after check(), so what it catches comes from createNode alone.
        LogCapture log;
        RefPtr<Node> root = LayoutReader::createNode(bad.file);
        EXPECT_EQ(bool(root), bad.loads);
        EXPECT_TRUE(log.contains(bad.file)) << "the loader logs the file's path";
    }
    // The counterpart: a good file must give an empty list, or the matches above would prove
    // little.
    EXPECT_EQ(LayoutReader::check("good_placement.csb"), std::vector<std::string>{});
}

TEST_F(LayoutTest, BadPartsAreLeftOutAndTheRestLoads)
{
    LogCapture log;
    Node* unknown = load("bad_unknown_kind.csb");
    EXPECT_NE(unknown->findDescendantByName("kept"), nullptr);
    EXPECT_EQ(unknown->findDescendantByName("dropped"), nullptr);
    // A node of unknown kind takes its whole subtree with it, while its sibling "kept" stays.
    EXPECT_EQ(unknown->findDescendantByName("dropped_child"), nullptr);

    Node* missing = load("bad_missing_picture.csb");
    auto* ghost = dynamic_cast<Sprite*>(missing->findDescendantByName("ghost"));
    ASSERT_NE(ghost, nullptr) << "a node whose picture is missing is still made, empty";
    EXPECT_EQ(ghost->getTexture(), nullptr);
    EXPECT_EQ(ghost->getPosition(), Vec2(5, 6));

    Node* values = load("bad_value.csb");
    EXPECT_EQ(values->findDescendantByName("faded")->getOpacity(), 255) << "a bad value keeps the default";
    EXPECT_EQ(values->findDescendantByName("faded")->getPosition(), Vec2(1, 2));
    EXPECT_FALSE(values->findDescendantByName("shifted")->isVisible()) << "the node's other properties load";
    // The three incomplete trees are still in the running scene, so these steps put them through
    // the main loop as well.
    frames(2);
}

} // namespace
