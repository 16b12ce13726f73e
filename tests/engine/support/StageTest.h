#pragma once

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

// A fixture with a running scene to put nodes on; each test ends with the director reset.
class StageTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override
    {
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { engine::Director::getInstance()->reset(); }

    static void frames(int count, float dt = kFrame)
    {
        for (int i = 0; i < count; ++i)
            engine::Director::getInstance()->mainLoop(dt);
    }

    engine::Scene* scene = nullptr;
};
