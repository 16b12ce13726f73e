/*
 * Runs short scripts through ScriptParser and ScriptDriver against a FakeHost and a small live
 * scene, then looks for the expected lines in the report text. A failed command is reported with
 * its line number and the script goes on, so one script can hold both passing and failing
 * expectations. Timed callbacks on the screen layer supply the events that the script waits for.
 * Scene, host and storage folder last for a whole test, while the driver is new for each run.
 */
#include "app/SceneQuery.h"
#include "app/ScriptDriver.h"
#include "app/ScriptParser.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/director/TransitionFade.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/common/Host.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/app/support/FakeHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

namespace screens {
// Sits in nested namespaces on purpose for the scene test, where the reported class name must come
// out without them.
class SampleLayer : public engine::Layer {
public:
    static SampleLayer* create() { return engine::createAutoreleased<SampleLayer>(); }
};
} // namespace screens

class ScriptDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's folder,
        // which TearDown deletes with everything in it.
        storage = fs::temp_directory_path() / ("velluto-driver-" + std::to_string(::getpid()));
        fs::create_directories(storage);
        scene = engine::Scene::create();
        screen = screens::SampleLayer::create();
        scene->addChild(screen);
        engine::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override
    {
        engine::Director::getInstance()->reset();
        fs::remove_all(storage);
    }

    engine::Node* addNode(engine::Node* parent, const std::string& name, bool visible = true)
    {
        engine::Node* node = engine::Node::create();
        node->setName(name);
        node->setVisible(visible);
        parent->addChild(node);
        return node;
    }

    // Runs the script; returns the report text.
    std::string run(const std::string& text, ScriptReport* report = nullptr)
    {
        std::vector<ScriptCommand> commands;
        ScriptParseError error;
        // An ASSERT cannot be used in a function that returns a value, so a parse error is
        // recorded as a failure and the run still goes on.
        EXPECT_TRUE(ScriptParser::parse(text, commands, error)) << error.message;
        std::ostringstream out;
        ScriptDriver driver(host, shotsDirectory, storage.string(), out);
        ScriptReport result = driver.run(commands);
        if (report)
            *report = result;
        return out.str();
    }

    engine::LogCapture quietLog;
    FakeHost host;
    fs::path storage;
    std::string shotsDirectory = "shots";
    engine::Scene* scene = nullptr;
    engine::Layer* screen = nullptr;
};

TEST_F(ScriptDriverTest, ExpectLogConsumesUpToTheMatchingLine)
{
    // With no delay, both lines are written during the script's first wait, in this order.
    screen->scheduleOnce([](float) { engine::log("first"), engine::log("second"); }, 0.0f, "write");
    std::string report = run("wait 0.1\nexpect log first\nexpect log second\nexpect log first\n");
    EXPECT_NE(report.find("FAIL line 4: expect log first"), std::string::npos) << report;
    EXPECT_NE(report.find("2 passed, 1 failed"), std::string::npos) << report;
}

TEST_F(ScriptDriverTest, ExpectFileMatchesShellPatternsUnderTheStorageFolder)
{
    fs::create_directories(storage / "album");
    std::ofstream(storage / "album" / "cup_1.png") << "x";
    struct Case {
        const char* pattern;
        bool found;
    };
    // The one file is album/cup_1.png. A pattern without a slash matches it by file name although
    // it lies one folder down, but a wrong folder does not match, and neither does the name of the
    // folder itself.
    const Case cases[] = {
        {"album/*.png", true}, {"*.png", true},        {"cup_?.png", true},        {"album/cup_[0-9].png", true},
        {"*.jpg", false},      {"cup_1.png/x", false}, {"other/cup_1.png", false}, {"album", false},
    };
    for (const Case& c : cases) {
        ScriptReport report;
        std::string text = run(std::string("expect file ") + c.pattern, &report);
        EXPECT_EQ(report.failed == 0, c.found) << c.pattern << "\n" << text;
    }
}

TEST_F(ScriptDriverTest, WaitforAdvancesUntilTheNodeIsShownOrTheTimeIsUp)
{
    // The lid is visible in itself and hidden just through its parent, so the driver has to look
    // at the ancestors and name the one to blame.
    engine::Node* parent = addNode(screen, "box", false);
    addNode(parent, "lid");
    // The box appears at 0.5 s: after the first waitfor has given up at 0.2 s, and well within the
    // second one's limit of 1 s.
    screen->scheduleOnce([parent](float) { parent->setVisible(true); }, 0.5f, "show");
    std::string report = run("waitfor lid 0.2\nwaitfor lid 1\n");
    EXPECT_NE(report.find("FAIL line 1: waitfor lid 0.2 -- not on screen after 0.2 s: its ancestor \"box\" is hidden"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("1 passed, 1 failed"), std::string::npos) << report;
    // Both waits in full would take 12 and 60 frames, so fewer than 72 shows that the second ended
    // once the lid appeared.
    EXPECT_LT(host.frames, 60 + 12);
}

TEST_F(ScriptDriverTest, TheRunStopsAtTheTimeLimitAndReports)
{
    host.frameLimit = 30;
    ScriptReport report;
    std::string text = run("wait 0.25\nwait 1\necho never\n", &report);
    EXPECT_TRUE(report.timeUp);
    EXPECT_NE(text.find("the time limit was reached before line 3"), std::string::npos) << text;
    EXPECT_EQ(text.find("never"), std::string::npos) << text;
}

TEST_F(ScriptDriverTest, ExpectSceneNamesTheScreenLayerWithoutNamespaces)
{
    EXPECT_EQ(SceneQuery::screenLayerClassName(scene), "SampleLayer");
    std::string report = run("expect scene SampleLayer\nexpect scene HomeLayer\n");
    EXPECT_NE(report.find("FAIL line 2: expect scene HomeLayer -- the screen layer is SampleLayer"), std::string::npos)
        << report;
}

TEST_F(ScriptDriverTest, ExpectTransitionNamesTheRunningTransitionAndItsLength)
{
    engine::Scene* next = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(engine::TransitionCrossFade::create(1.0f, next));
    std::string report = run("wait 0.1\n"
                             "expect transition TransitionCrossFade 1.0\n"
                             "expect transition TransitionCrossFade 1.2\n"
                             "expect transition TransitionPageTurn 1.0\n"
                             "expect transition none\n"
                             "wait 1\n"
                             "expect transition none\n"
                             "expect transition TransitionCrossFade 1.0\n");
    EXPECT_NE(report.find(
                  "FAIL line 3: expect transition TransitionCrossFade 1.2 -- a TransitionCrossFade of 1 s is running"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("FAIL line 4:"), std::string::npos) << report;
    EXPECT_NE(report.find("FAIL line 5: expect transition none -- a TransitionCrossFade is running"), std::string::npos)
        << report;
    EXPECT_NE(report.find("FAIL line 8: expect transition TransitionCrossFade 1.0 -- no transition is running"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("2 passed, 4 failed"), std::string::npos) << report;
}

TEST_F(ScriptDriverTest, ExpectTransitionTellsAFadeByItsColour)
{
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(0.8f, engine::Scene::create(), engine::Color3B{47, 150, 180}));
    std::string report = run("wait 0.1\n"
                             "expect transition TransitionFade 0.8 47,150,180\n"
                             "expect transition TransitionFade 0.8\n"
                             "expect transition TransitionFade 0.8 255,255,255\n");
    EXPECT_NE(report.find("FAIL line 4: expect transition TransitionFade 0.8 255,255,255 -- a TransitionFade of 0.8 s "
                          "through 47,150,180 is running"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("2 passed, 1 failed"), std::string::npos) << report;
}

TEST_F(ScriptDriverTest, NodesAreFoundTopmostLayerFirstPreferringTheOnesOnScreen)
{
    engine::Layer* dialog = engine::Layer::create();
    scene->addChild(dialog, 10);
    engine::Node* underDialog = addNode(screen, "btn_ok");
    engine::Node* inDialog = addNode(dialog, "btn_ok");
    // The dialog was added with order 10 and lies above the screen, so its button wins while both
    // are visible.
    EXPECT_EQ(SceneQuery::findNode(scene, "btn_ok"), inDialog);
    inDialog->setVisible(false);
    EXPECT_EQ(SceneQuery::findNode(scene, "btn_ok"), underDialog);
    underDialog->setVisible(false);
    // With both hidden, the topmost one is still returned instead of null, so a caller can tell a
    // hidden node from a missing one.
    EXPECT_EQ(SceneQuery::findNode(scene, "btn_ok"), inDialog);
    EXPECT_EQ(SceneQuery::findNode(scene, "nothing"), nullptr);
}

TEST_F(ScriptDriverTest, ExpectSoundSeesSoundsStartedSinceThePreviousOne)
{
    // The content is no real audio; with the silent backend it is enough that the file can be
    // found under the resource root.
    std::ofstream(storage / "tick.mp3") << "x";
    engine::FileUtils::getInstance()->setResourceRoot(storage.string());
    engine::AudioEngine::getInstance()->useSilentBackend();
    screen->scheduleOnce([](float) { engine::AudioEngine::getInstance()->playEffect("tick.mp3"); }, 0.0f, "play");
    screen->scheduleOnce([](float) { engine::AudioEngine::getInstance()->playEffect("missing.mp3"); }, 0.2f, "miss");
    std::string report = run("wait 0.1\nexpect sound tick.mp3\nexpect sound tick.mp3\nwait 0.2\n"
                             "expect sound missing.mp3\n");
    EXPECT_NE(report.find("FAIL line 3: expect sound tick.mp3 -- no sound was started"), std::string::npos) << report;
    EXPECT_NE(report.find("FAIL line 5: expect sound missing.mp3 -- it was played but could not be found"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("1 passed, 2 failed"), std::string::npos) << report;
    // The file utilities outlive the test, and the root would otherwise still name the folder that
    // TearDown is about to delete.
    engine::FileUtils::getInstance()->setResourceRoot("");
}

TEST_F(ScriptDriverTest, TouchesOnMissingNodesAndShotsWithoutCaptureFail)
{
    // Each command fails for its own reason, and the count of three shows that none of them ends
    // the script.
    std::string report = run("tap ghost\nup\nshot a.png\n");
    EXPECT_NE(report.find("FAIL line 1: tap ghost -- no node named \"ghost\""), std::string::npos) << report;
    EXPECT_NE(report.find("FAIL line 2: up -- no touch is down"), std::string::npos) << report;
    EXPECT_NE(report.find("FAIL line 3: shot a.png -- no capture here"), std::string::npos) << report;
    EXPECT_NE(report.find("0 passed, 3 failed"), std::string::npos) << report;
}

} // namespace

TEST_F(ScriptDriverTest, ShotFoldersAreNotWritableByOthersWhateverTheMask)
{
    shotsDirectory = (storage / "shots").string();
    // A mask of 0 removes no permission bits, so folders closed to others must get that from the
    // mode the driver asks for. The mask belongs to the whole process and is put back before the
    // checks, since a failed ASSERT leaves the test at once.
    const mode_t previous = ::umask(0);
    run("shot step3/pour.png\n");
    ::umask(previous);
    // Both levels are checked because the shot's name adds a subfolder, and each folder made on
    // the way needs the restricted mode.
    for (const fs::path& folder : {storage / "shots", storage / "shots" / "step3"}) {
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::others_write, fs::perms::none) << folder;
    }
}
