#pragma once

// Game tests that need real pixels: the GameTest stage with the GL renderer drawing off-screen.

#include "engine/director/Director.h"
#include "engine/platform/headless/OffscreenSurface.h"
#include "engine/render/GLRenderer.h"
#include "tests/game/support/GameTest.h"

#include <memory>

class DrawingGameTest : public GameTest {
protected:
    explicit DrawingGameTest(engine::Size frame = {720, 1280}) : GameTest(frame) {}

    void SetUp() override
    {
        // One context for the whole process; textures in the cache outlive single tests.
        static std::unique_ptr<engine::OffscreenSurface> surface = engine::OffscreenSurface::create({64, 64});
        ASSERT_NE(surface, nullptr) << "no EGL surfaceless context";
        ASSERT_TRUE(surface->makeCurrent());
        std::unique_ptr<engine::GLRenderer> renderer = engine::GLRenderer::create({64, 64});
        ASSERT_NE(renderer, nullptr);
        engine::Director::getInstance()->setRenderer(std::move(renderer));
        GameTest::SetUp();
    }

    void TearDown() override
    {
        GameTest::TearDown();
        engine::Director::getInstance()->setRenderer(std::make_unique<engine::NullRenderer>());
    }
};
