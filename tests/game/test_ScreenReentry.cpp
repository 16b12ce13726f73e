// A screen that comes back after the screen pushed over it is popped (decoration after eating) must
// not arm itself twice.
#include "Classes/common/base/StudioLayer.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "tests/game/support/FixtureScreen.h"
#include "tests/game/support/GameTest.h"

namespace {

class CountingScreen : public FixtureScreen {
public:
    // Not consumed, so every registered handler is asked.
    bool onBack() override
    {
        ++backPresses;
        return false;
    }
    int backPresses = 0;
};

class ScreenReentryTest : public GameTest {
protected:
    ScreenReentryTest() : GameTest({1536, 2048}) {}
};

int overlaysOn(engine::Node* node)
{
    int count = 0;
    for (engine::Node* child : node->getChildren())
        count += child->getName() == "bg_h" ? 1 : 0;
    return count;
}

} // namespace

TEST_F(ScreenReentryTest, ComingBackAfterAPopKeepsOneBackKeyHandlerAndOneHighResolutionOverlay)
{
    auto* screen = engine::createAutoreleased<CountingScreen>();
    scene->addChild(screen);
    frames(1);
    engine::Node* bg = screen->studioLayer->getNodeByName("bg");
    ASSERT_EQ(overlaysOn(bg), 1);

    engine::Director* director = engine::Director::getInstance();
    for (int round = 0; round < 2; ++round) {
        director->pushScene(engine::Scene::create());
        frames(2);
        director->popScene();
        frames(2);
    }
    EXPECT_EQ(overlaysOn(bg), 1);
    pressBackKey();
    EXPECT_EQ(screen->backPresses, 1);
}
