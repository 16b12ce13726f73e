/*
 * Checks the order in which back handlers are asked and when the asking stops. Each handler is
 * tied to a layer and writes its name into a list owned by the test, so the list shows both who
 * was asked and in what order. The answer a handler returns decides whether the next one below is
 * asked.
 */
#include "Classes/common/base/KeyBackEvent.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/game/support/GameTest.h"

#include <string>
#include <vector>

namespace {

class KeyBackEventTest : public GameTest {
protected:
    // The handler keeps the bare pointer to the list, so the list must outlive each key press that
    // can reach it.
    engine::Layer* layerWith(std::vector<std::string>* asked, const std::string& name, bool answer)
    {
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer);
        KeyBackEvent::getInstance()->addBackEvent(
            [asked, name, answer] {
                asked->push_back(name);
                return answer;
            },
            layer);
        return layer;
    }
};

TEST_F(KeyBackEventTest, TopmostHandlerFirstAndTheFirstTrueConsumesEachPress)
{
    std::vector<std::string> asked;
    layerWith(&asked, "screen", true);
    // Added last, so asked first; its false lets the press go on to the screen.
    engine::Layer* dialog = layerWith(&asked, "dialog", false);
    frames(1);
    pressBackKey();
    EXPECT_EQ(asked, (std::vector<std::string>{"dialog", "screen"}));
    EXPECT_TRUE(KeyBackEvent::onBackFalag);

    // The flag is cleared for each press, so the second press is handled too.
    asked.clear();
    pressBackKey();
    EXPECT_EQ(asked, (std::vector<std::string>{"dialog", "screen"}));

    // Once the top handler consumes, the screen below is not asked.
    KeyBackEvent::getInstance()->removeEvent(dialog);
    layerWith(&asked, "consuming", true);
    asked.clear();
    pressBackKey();
    EXPECT_EQ(asked, (std::vector<std::string>{"consuming"}));
}

// Handling needs both the back key and its release. The first event is a press alone and the
// second a release of another key, so neither reaches the handler.
TEST_F(KeyBackEventTest, OtherKeysAndPresswithoutReleaseAreIgnored)
{
    std::vector<std::string> asked;
    layerWith(&asked, "screen", true);
    engine::EventDispatcher& events = engine::Director::getInstance()->getEventDispatcher();
    events.dispatchKey(engine::KeyCode::Back, true);
    events.dispatchKey(engine::KeyCode::None, false);
    EXPECT_TRUE(asked.empty());
}

} // namespace
