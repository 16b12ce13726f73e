// What the three transitions show on the frame while they run.

#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/director/TransitionFade.h"
#include "engine/director/TransitionPageTurn.h"
#include "engine/director/View.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "tests/engine/support/RenderTestSupport.h"

#include <cmath>
#include <functional>

using engine::Color4B;
using engine::Director;
using engine::TransitionScene;

namespace {

// Red and blue lie 160 apart in two channels, far beyond the tolerance of near(), so neither can
// be counted as the other.
constexpr Color4B kRed{200, 40, 40, 255};
constexpr Color4B kBlue{40, 60, 200, 255};
constexpr int kFrame = 64;

// Each test starts with the red scene on a 64x64 frame, replaces it with a transition to a blue
// one and steps through in frames of 1/60 s. Expected colours come from the progress actually
// reached, not from the progress asked for.
class TransitionDrawingTest : public rendertest::GLTest {
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        Director::getInstance()->setView(engine::View::create("test", engine::Size(kFrame, kFrame)));
        Director::getInstance()->runWithScene(filled(kRed));
        // One frame runs with the red scene before a test replaces it, so there is an outgoing
        // picture to start from.
        step();
    }
    void TearDown() override
    {
        GLTest::TearDown();
        Director::getInstance()->setView(nullptr);
    }
    static engine::Scene* filled(Color4B color)
    {
        engine::Scene* scene = engine::Scene::create();
        // The layer is given no size and has to fill the frame, since the tests expect all 4096
        // pixels to be blue at the end.
        scene->addChild(engine::LayerColor::create(color));
        return scene;
    }
    // One frame; the transition's progress as drawn, or 1 once it is over.
    float step()
    {
        Director::getInstance()->mainLoop(1.0f / 60.0f);
        auto* transition = dynamic_cast<TransitionScene*>(Director::getInstance()->getRunningScene());
        // Once the running scene is no longer a transition this gives 1, which also ends a
        // stepTo(1.0f) that never saw the transition itself report 1.
        return transition ? transition->getProgress() : 1.0f;
    }
    float stepTo(float progress)
    {
        float reached = 0.0f;
        while (reached < progress)
            reached = step();
        // Progress moves in whole frames and may pass the target, so callers compute their
        // expected colour from this value.
        return reached;
    }
    engine::Image* frame() { return renderer().readFrame(); }

    static Color4B mix(Color4B from, Color4B to, float share)
    {
        // The subtraction is done in int, so falling channels work too: from 200 to 40 at a share
        // of 0.25 gives 160.
        auto channel = [share](uint8_t a, uint8_t b) { return uint8_t(std::lround(a + (b - a) * share)); };
        return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), 255};
    }
    static bool near(Color4B a, Color4B b)
    {
        // Three steps per channel leave room for rounding while blending; alpha is not compared.
        return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
    }
    static size_t count(const engine::Image& image, Color4B color)
    {
        return rendertest::countPixels(image, [color](Color4B c) { return near(c, color); });
    }
};

TEST_F(TransitionDrawingTest, CrossFadeBlendsBothScenesByProgress)
{
    Director::getInstance()->replaceScene(engine::TransitionCrossFade::create(1.0f, filled(kBlue)));
    for (float target : {0.25f, 0.6f}) {
        float progress = stepTo(target);
        EXPECT_PRED2(near, rendertest::pixelAt(*frame(), 10, 50), mix(kRed, kBlue, progress)) << progress;
    }
    stepTo(1.0f);
    // stepTo may return while the transition is still the running scene; one more frame lets the
    // incoming scene be drawn on its own.
    step();
    EXPECT_EQ(count(*frame(), kBlue), size_t(kFrame * kFrame));
}

// The outgoing scene is pictured once: the frame drawn just before the change began, where that showed
// it, else drawn when the change begins. After that a frame draws the incoming scene and the picture.
TEST_F(TransitionDrawingTest, SceneChangesDrawTheOutgoingSceneOnlyOnce)
{
    const double screen = kFrame * kFrame;
    struct Case {
        const char* what;
        std::function<TransitionScene*()> make;
        bool drawnJustBefore;
        double firstFrame, laterFrames; // in screens, at most
    };
    auto crossFade = [] { return engine::TransitionCrossFade::create(1.0f, filled(kBlue)); };
    // The page's back is drawn twice (paper, then the picture showing through), the shadow once.
    auto pageTurn = [] { return engine::TransitionPageTurn::create(1.0f, filled(kBlue), false); };
    const Case cases[] = {
        {"cross-fade, its picture kept from the frame before", crossFade, true, 2.0, 2.0},
        {"cross-fade, its picture drawn", crossFade, false, 3.0, 2.0},
        {"page turn, its picture kept from the frame before", pageTurn, true, 3.0, 3.0},
        {"page turn, its picture drawn", pageTurn, false, 4.0, 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.drawnJustBefore)
            Director::getInstance()->mainLoop(1.0f / 60.0f, false); // a frame left undrawn
        Director::getInstance()->replaceScene(c.make());
        step();
        EXPECT_LE(renderer().getLastFrameCost().pixels, c.firstFrame * screen + 1);
        EXPECT_PRED2(near, rendertest::pixelAt(*frame(), 1, 1), kRed);
        for (float progress : {0.3f, 0.6f, 0.9f}) {
            stepTo(progress);
            EXPECT_LE(renderer().getLastFrameCost().pixels, c.laterFrames * screen + 1) << progress;
        }
        stepTo(1.0f);
        Director::getInstance()->replaceScene(filled(kRed));
        step();
    }
}

TEST_F(TransitionDrawingTest, FadeGoesOutToTheColourThenInFromIt)
{
    const Color4B white{255, 255, 255, 255};
    Director::getInstance()->replaceScene(engine::TransitionFade::create(0.8f, filled(kBlue), {255, 255, 255}));
    float progress = stepTo(0.25f);
    // Before the middle the cover colour lies over the outgoing red, after it over the incoming
    // blue; coverAt gives its share in both halves.
    EXPECT_PRED2(near, rendertest::pixelAt(*frame(), 32, 32),
                 mix(kRed, white, engine::TransitionFade::coverAt(progress)));
    stepTo(0.5f);
    // Red's lowest channels are 215 away from white, so being within 3 of it takes a cover of
    // about 0.985 or more.
    EXPECT_GT(count(*frame(), white), size_t(kFrame * kFrame * 9 / 10));
    progress = stepTo(0.75f);
    EXPECT_PRED2(near, rendertest::pixelAt(*frame(), 32, 32),
                 mix(kBlue, white, engine::TransitionFade::coverAt(progress)));
}

TEST_F(TransitionDrawingTest, PageTurnUncoversTheIncomingSceneFromTheLiftedCorner)
{
    // Forwards the outgoing page lifts from the bottom-right corner and leaves the top-left last;
    // backwards the incoming page comes down on the top-left first and the bottom-right last.
    for (bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "backwards" : "forwards");
        Director::getInstance()->replaceScene(engine::TransitionPageTurn::create(1.2f, filled(kBlue), backwards));
        // The turn lasts 72 frames, so this stops at about the fourth.
        stepTo(0.05f);
        // Early on, the outgoing scene still shows where the turn reaches last.
        EXPECT_PRED2(near, rendertest::pixelAt(*frame(), backwards ? 63 : 1, backwards ? 63 : 1), kRed);
        stepTo(0.5f);
        // One picture serves all the checks on the half-turned page. Flat red has a green of 40
        // and flat blue a red of 40, so neither can pass as paper, which needs both channels above
        // 120.
        engine::Image* middle = frame();
        EXPECT_GT(count(*middle, kRed), 100u);
        EXPECT_GT(count(*middle, kBlue), 100u);
        // The page's back, paper-coloured, shows as it turns.
        EXPECT_GT(rendertest::countPixels(*middle, [](Color4B c) { return c.r > 120 && c.g > 120; }), 50u);
        EXPECT_PRED2(near, rendertest::pixelAt(*middle, 1, 1), backwards ? kBlue : kRed);
        EXPECT_PRED2(near, rendertest::pixelAt(*middle, 62, 62), backwards ? kRed : kBlue);
        stepTo(1.0f);
        step();
        EXPECT_EQ(count(*frame(), kBlue), size_t(kFrame * kFrame));
        // The blue scene is running now; red has to be back before the other direction can be
        // tried.
        Director::getInstance()->replaceScene(filled(kRed));
        step();
    }
}

} // namespace
