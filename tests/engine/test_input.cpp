/*
 * Follows input from the thread that posts it, through the queue and the host, to the listeners of
 * a running game. One test uses the queue alone; the others start a headless host whose
 * application writes down what it hears as lines of text. They compare the whole list, so an
 * extra, missing or reordered event fails as well as a wrong one. Posted input is heard at the
 * next step, while sent input is expected without a step.
 */
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/platform/common/Application.h"
#include "engine/platform/common/InputQueue.h"
#include "engine/platform/headless/HeadlessHost.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// Writes down every touch and key the game hears, as "began 1 at 320,640" or "key 6 down".
class ListeningApplication : public Application {
public:
    bool applicationDidFinishLaunching() override
    {
        Director* director = Director::getInstance();
        director->runWithScene(Scene::create());
        auto* touches = EventListenerTouchOneByOne::create();
        // Builds the handler for one phase. The returned lambda keeps only the pointer to the
        // phase's name, which stays valid because string literals are passed in.
        auto note = [this](const char* phase) {
            return [this, phase](Touch* touch, EventTouch*) {
                heard.push_back(std::string(phase) + " " + std::to_string(touch->getId()) + " at " +
                                std::to_string(int(touch->getLocation().x)) + "," +
                                std::to_string(int(touch->getLocation().y)));
            };
        };
        // Wrapped because this callback has to return a bool, which the handlers made by note do
        // not.
        touches->onTouchBegan = [note](Touch* touch, EventTouch* event) {
            note("began")(touch, event);
            return true;
        };
        touches->onTouchMoved = note("moved");
        touches->onTouchEnded = note("ended");
        touches->onTouchCancelled = note("cancelled");
        director->getEventDispatcher().addEventListenerWithFixedPriority(touches, 1);
        auto* keys = EventListenerKeyboard::create();
        // Only presses have a handler here, so a key's release would leave no line.
        keys->onKeyPressed = [this](KeyCode key, EventKeyboard*) {
            heard.push_back("key " + std::to_string(int(key)) + " down");
        };
        director->getEventDispatcher().addEventListenerWithFixedPriority(keys, 1);
        return true;
    }

    std::vector<std::string> heard;
};

// The design area is 640 x 960 on a frame of the same size, so a frame pixel (y down) is the world
// point (x, 960 - y).
constexpr Size kFrame{640, 960};

class InputTest : public ::testing::Test {
protected:
    // Runs after the test body, when the host declared there is already destroyed but the
    // application, a member of the fixture, still exists.
    void TearDown() override { Director::getInstance()->reset(); }

    ListeningApplication application;
};

} // namespace

TEST(InputQueueTest, EventsPostedFromManyThreadsAllArriveInTheOrderEachThreadPostedThem)
{
    InputQueue queue;
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::vector<std::thread> posters;
    for (int thread = 0; thread < kThreads; ++thread)
        posters.emplace_back([&queue, thread] {
            // The finger carries the poster's number and x the place in its sequence, so the order
            // can be checked after the threads have mixed.
            for (int n = 0; n < kEach; ++n)
                queue.push(InputEvent::playerFinger(FingerPhase::Move, thread, {float(n), 0}));
        });
    std::vector<InputEvent> taken;
    // Takes while the posters are still pushing, so that both sides of the queue are at work
    // together; the loop ends on the count, 4 * 500 = 2000.
    while (taken.size() < size_t(kThreads * kEach)) {
        std::vector<InputEvent> some = queue.takeAll();
        taken.insert(taken.end(), some.begin(), some.end());
    }
    for (std::thread& poster : posters)
        poster.join();
    // Starts below 0, the first x a thread posts, so the first event passes the strict comparison.
    std::vector<float> last(kThreads, -1);
    for (const InputEvent& event : taken) {
        // Order is checked within a thread only. As x must grow strictly, a thread can give at
        // most 500 events, so 2000 in all means none was lost or doubled.
        EXPECT_GT(event.point.x, last[size_t(event.finger)]);
        last[size_t(event.finger)] = event.point.x;
    }
    EXPECT_TRUE(queue.takeAll().empty());
}

TEST_F(InputTest, PostedInputReachesTheGameAtTheStartOfTheNextFrameUnderTheOneFingerRule)
{
    HeadlessHost host(application, headlessPlatform(kFrame));
    ASSERT_TRUE(host.start());
    // From another thread, as a platform's input thread would post it.
    std::thread([&host] {
        // The game hears y turned up: 960 - 160 = 800.
        host.postInput(InputEvent::playerFinger(FingerPhase::Down, 1, {100, 160}));
        // A second finger, while the first is down: not taken, nor its lift.
        host.postInput(InputEvent::playerFinger(FingerPhase::Down, 2, {300, 300}));
        host.postInput(InputEvent::playerFinger(FingerPhase::Up, 2, {300, 300}));
        host.postInput(InputEvent::playerFinger(FingerPhase::Move, 1, {120, 160}));
        host.postInput(InputEvent::playerFinger(FingerPhase::Up, 1, {120, 160}));
        // Outside the frame a finger does not go down, so its lift is nothing either.
        host.postInput(InputEvent::playerFinger(FingerPhase::Down, 3, {-1, 100}));
        host.postInput(InputEvent::playerFinger(FingerPhase::Up, 3, {-1, 100}));
        host.postInput(InputEvent::playerKey(KeyCode::Back, true));
    }).join();
    // The thread has been joined, so every post is in the queue by now and the list can be read
    // without a race.
    EXPECT_TRUE(application.heard.empty()) << "nothing before the frame";
    host.step();
    // Finger 1's three events and the key remain of the eight posted, in the order of posting.
    EXPECT_EQ(application.heard, (std::vector<std::string>{"began 1 at 100,800", "moved 1 at 120,800",
                                                           "ended 1 at 120,800", "key 6 down"}));
}

TEST_F(InputTest, TheBackgroundCancelsTheFingerAndRefusesInputUntilTheGameIsBack)
{
    HeadlessHost host(application, headlessPlatform(kFrame));
    ASSERT_TRUE(host.start());
    host.sendInput(InputEvent::playerFinger(FingerPhase::Down, 1, {100, 160}));
    host.enterBackground();
    // The lift belongs to the finger already cancelled and the other two are new, one from the
    // player and one from a driver; none may leave a line.
    for (const InputEvent& event : {InputEvent::playerFinger(FingerPhase::Up, 1, {100, 160}),
                                    InputEvent::playerFinger(FingerPhase::Down, 2, {100, 160}),
                                    InputEvent::driverFinger(FingerPhase::Down, 3, {100, 800})})
        host.sendInput(event);
    host.enterForeground();
    host.sendInput(InputEvent::playerFinger(FingerPhase::Down, 4, {100, 160}));
    // The cancel is reported at 0,0, not where the finger was. Finger 4 can begin only because the
    // cancel ended finger 1, whose own lift was refused.
    EXPECT_EQ(application.heard,
              (std::vector<std::string>{"began 1 at 100,800", "cancelled 1 at 0,0", "began 4 at 100,800"}));
}

TEST_F(InputTest, WhileADriverPlaysOnlyItsInputCountsAndItMayAimBeyondTheFrame)
{
    HeadlessHost host(application, headlessPlatform(kFrame));
    host.setScripted(true);
    ASSERT_TRUE(host.start());
    host.sendInput(InputEvent::playerFinger(FingerPhase::Down, 1, {100, 160}));
    host.sendInput(InputEvent::playerKey(KeyCode::Back, true));
    // A node sliding in from the right may have its centre beyond the edge; one finger still.
    host.sendInput(InputEvent::driverFinger(FingerPhase::Down, 0, {700, 100}));
    // Finger 0 is still down, so this one is ignored although it comes from the driver.
    host.sendInput(InputEvent::driverFinger(FingerPhase::Down, 5, {100, 100}));
    host.sendInput(InputEvent::driverFinger(FingerPhase::Up, 0, {600, 100}));
    host.sendInput(InputEvent::driverKey(KeyCode::Back, true));
    EXPECT_EQ(application.heard, (std::vector<std::string>{"began 0 at 700,100", "ended 0 at 600,100", "key 6 down"}));
}
