/*
 * Cross-fades to a screen by its registered name and checks the outcome in the director's running
 * scene. A name that gives no screen must be refused at once and logged, with the running scene
 * left as it was.
 */
#include "BaseStepLayer.h"
#include "Director.h"
#include "Log.h"
#include "Scene.h"
#include "SceneChanger.h"
#include "support/GameTest.h"

namespace {

class NextScreen : public BaseStepLayer {
    DYN_DECLARE_CLASS(NextScreen)
};
// Registers the class under its name, which is what lets the string "NextScreen" below lead to it.
DYN_IMPLEMENT_CLASS(NextScreen)

class SceneChangerTest : public GameTest {};

// The screen layer held by the running scene, when it holds one.
BaseStepLayer* runningScreen()
{
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    for (engine::Node* child : running->getChildren())
        if (auto* screen = dynamic_cast<BaseStepLayer*>(child))
            return screen;
    return nullptr;
}

} // namespace

TEST_F(SceneChangerTest, CrossFadesToARegisteredScreen)
{
    ASSERT_TRUE(SceneChanger::crossFadeTo("NextScreen", 1.0f));
    seconds(1.1f);
    EXPECT_NE(dynamic_cast<NextScreen*>(runningScreen()), nullptr);
}

TEST_F(SceneChangerTest, AMissingScreenIsLoggedAndTheRunningSceneStays)
{
    engine::LogCapture log;
    engine::Scene* before = engine::Director::getInstance()->getRunningScene();
    // Registered but not a screen, and not registered at all.
    for (const char* name : {"StudioLayer", "NoSuchScreen"}) {
        EXPECT_FALSE(SceneChanger::crossFadeTo(name, 1.0f));
        EXPECT_TRUE(log.contains(std::string("no screen \"") + name + "\""));
    }
    // Waits as long as a real fade would need, so a change that started despite the refusal would
    // show.
    seconds(1.1f);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), before);
}
