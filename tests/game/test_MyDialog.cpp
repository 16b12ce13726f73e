/*
 * Opens question dialogs and answers them with their buttons or the back key, checking that one
 * answer at most is reported, and only after the dialog has left the scene. The helper open hooks
 * a callback that collects every answer in results: 0 for ok, 1 for no and for the back key.
 * Presses count only between the opening and closing animations, so the tests wait half a second
 * before answering and a second before reading results. The last two tests spoil the layout file
 * and check that no dialog appears and the question is taken as no.
 */
#include "Classes/HomeLayer.h"
#include "Classes/common/base/KeyBackEvent.h"
#include "Classes/common/base/MyDialog.h"
#include "Classes/common/base/StudioLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "tests/game/support/GameTest.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

class MyDialogTest : public GameTest {
protected:
    MyDialog* open(const std::string& path)
    {
        MyDialog* dialog = MyDialog::create("Do you want to start over with a new game?", path);
        // Answers are appended, not overwritten, so a second report would show up as a longer
        // list.
        dialog->callback = [this](MyDialog* answered, int result) {
            results.push_back(result);
            // A parent of null at this moment means the dialog was already out of the scene when
            // it reported.
            removedBeforeReport = answered->getParent() == nullptr;
        };
        scene->addChild(dialog);
        return dialog;
    }
    engine::Node* node(MyDialog* dialog, const std::string& name) { return dialog->getNodeByName(name); }

    std::vector<int> results;
    // Starts false, so a callback that never runs fails the check as well.
    bool removedBeforeReport = false;
};

TEST_F(MyDialogTest, ShowsItsTextAndLocksWhileOpening)
{
    MyDialog* dialog = open(MyDialog::twoBtnPath);
    EXPECT_EQ(dialog->getLocalZOrder(), 600);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(node(dialog, "pop_Text"))->getString(), dialog->content);
    EXPECT_NE(dialog->bgWidget, nullptr);
    tapNode(node(dialog, "btn_yes")); // during "in"
    // Long enough for a complete closing, so an empty list means the early press was dropped and
    // not just put off.
    seconds(1.0f);
    // -1 stands for no answer yet.
    EXPECT_EQ(dialog->result, -1);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(dialog->getParent(), scene);
}

TEST_F(MyDialogTest, AnswersOnceAfterItHasGone)
{
    MyDialog* dialog = open(MyDialog::twoBtnPath);
    seconds(0.5f);
    tapNode(node(dialog, "pop_mask")); // another widget before any answer: nothing
    seconds(0.5f);
    EXPECT_TRUE(results.empty());
    tapNode(node(dialog, "btn_no"));
    tapNode(node(dialog, "btn_yes")); // the first press locked the dialog
    EXPECT_TRUE(results.empty());     // reported only once "out" has ended
    seconds(1.0f);
    // Compares value and count at once: the press of no gives 1, and the later press of yes must
    // add nothing.
    EXPECT_EQ(results, std::vector<int>{1});
    EXPECT_TRUE(removedBeforeReport);
}

TEST_F(MyDialogTest, BackKeyClosesEvenAnOkDialogAndGoesNoFurther)
{
    engine::Layer* screen = engine::Layer::create();
    scene->addChild(screen);
    int screenAsked = 0;
    // The handler always returns true, so it would take any key that reached it. It is registered
    // before the dialog opens, which puts the dialog ahead of it.
    KeyBackEvent::getInstance()->addBackEvent([&] { return ++screenAsked > 0; }, screen);
    open(MyDialog::oneBtnPath);
    frames(1);
    pressBackKey(); // while opening: consumed, but no answer yet
    seconds(0.5f);
    pressBackKey();
    seconds(1.0f);
    // The back key gives 1 even here, where the only button would have given 0.
    EXPECT_EQ(results, std::vector<int>{1});
    EXPECT_EQ(screenAsked, 0);
    pressBackKey(); // the dialog has gone: the screen answers again
    EXPECT_EQ(screenAsked, 1);
}

TEST_F(MyDialogTest, AButtonCannotChangeTheBackKeysAnswer)
{
    MyDialog* dialog = open(MyDialog::twoBtnPath);
    seconds(0.5f);
    // The lock works in this direction too: the key's answer stands although yes is pressed while
    // the dialog is closing.
    pressBackKey();
    tapNode(node(dialog, "btn_yes"));
    seconds(1.0f);
    EXPECT_EQ(results, std::vector<int>{1});
}

TEST_F(MyDialogTest, OkAnswersZero)
{
    MyDialog* dialog = open(MyDialog::oneBtnPath);
    seconds(0.5f);
    tapNode(node(dialog, "btn_ok"));
    seconds(1.0f);
    EXPECT_EQ(results, std::vector<int>{0});
}

// A question nobody could answer would hold the screen for ever: it is not asked.
TEST_F(MyDialogTest, ADialogThatCannotBeBuiltIsNotMade)
{
    // Three ways to fail: a file that does not exist, one cut off in the middle of its JSON, and
    // one that parses but whose root holds neither text nor buttons. Each stream is a temporary,
    // closed at the end of its statement, so the files are complete before they are read.
    std::ofstream(scratch / "broken.csb") << "{ \"format\": \"velluto-layout\", \"root\": ";
    std::ofstream(scratch / "bare.csb") << R"({"format": "velluto-layout", "version": 1,
        "root": {"kind": "node", "name": "pop_root", "size": [640, 960]}})";
    for (const std::string& path : {std::string("popLayer/no_such_dialog.csb"), (scratch / "broken.csb").string(),
                                    (scratch / "bare.csb").string()}) {
        SCOPED_TRACE(path);
        engine::LogCapture log;
        EXPECT_EQ(MyDialog::create("Are you sure you want to exit this game?", path), nullptr);
        // The log must name both the layout and the question, since the caller gets nothing but
        // null.
        EXPECT_TRUE(log.contains(path));
        EXPECT_TRUE(log.contains("Are you sure you want to exit this game?"));
    }
}

TEST_F(MyDialogTest, WithoutItsLayoutTheQuestionIsAnsweredNoAndTheScreenStaysUsable)
{
    // An output stream does not create missing folders.
    std::filesystem::create_directories(scratch / "popLayer");
    std::ofstream(scratch / MyDialog::twoBtnPath) << "not a layout";
    // In front, so that the spoilt layout is found before the game's own.
    engine::FileUtils::getInstance()->addSearchPath(scratch.string(), /*front=*/true);
    engine::LogCapture log;
    engine::Scene* homeScene = engine::Scene::create();
    homeScene->addChild(HomeLayer::create());
    engine::Director::getInstance()->replaceScene(homeScene);
    seconds(6.0f);
    auto* home = static_cast<HomeLayer*>(homeScene->getChildren()[0]);
    // The second press shows that a question which failed once does not block the back key
    // afterwards.
    for (int press = 0; press < 2; ++press) {
        pressBackKey();
        seconds(1.0f);
        for (engine::Node* child : homeScene->getChildren())
            EXPECT_EQ(dynamic_cast<MyDialog*>(child), nullptr) << "a dialog left in the scene";
        EXPECT_FALSE(engine::Director::getInstance()->isEndRequested()) << "taken as no";
    }
    EXPECT_TRUE(log.contains("taken as no"));
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // Marked just before the tap, so sounds from the entrance cannot pass for the button's.
    const uint64_t mark = audio->mark();
    tapNode(home->studioLayer->getNodeByName("btn_play"));
    const std::vector<std::string> started = audio->startedSince(mark);
    EXPECT_NE(std::find(started.begin(), started.end(), "sound/start.mp3"), started.end()) << "the screen answers";
}

} // namespace
