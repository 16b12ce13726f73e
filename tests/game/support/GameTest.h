#pragma once

#include "engine/base/Geometry.h"
#include "engine/event/EventTouch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace engine {
class Scene;
}

// A running scene on a device frame with the 640 x 960 design resolution set up as at start-up,
// the built resource tree, silent audio and settings in a private folder. The process-wide game
// state is already back at its start (tests/support/FreshRuntimePerTest.cpp) when SetUp runs.
class GameTest : public ::testing::Test {
protected:
    explicit GameTest(engine::Size frame = {720, 1280}) : frameSize(frame) {}
    void SetUp() override;
    void TearDown() override;

public:
    // Steps the engine one frame of 1/60 s at a time.
    static void frames(int count);
    static void seconds(float duration);

protected:
    engine::Size frameSize;
    engine::Scene* scene = nullptr;
    // Removed at the end of the test.
    std::filesystem::path scratch;
};

namespace engine {
class Node;
}

// The full path of a file under tests/fixtures/game.
std::string gameFixture(const std::string& name);
// The centre of the node's content, in world space.
engine::Vec2 centreOf(engine::Node* node);
// The picture a sprite shows (its texture's cache key); empty for a node that is not a sprite.
std::string pictureOf(engine::Node* node);
// One touch event of finger 1.
void touch(engine::TouchPhase phase, engine::Vec2 point);
// A touch down and up on the centre of the node's content, one frame apart.
void tapNode(engine::Node* node);
// A finger goes down on `from` and moves to `to` in equal steps, one frame apart; it stays down.
void pull(engine::Vec2 from, engine::Vec2 to, int steps);
// The finger comes up at `at` a frame later.
void drop(engine::Vec2 at);
// pull, then drop at `to`.
void drag(engine::Vec2 from, engine::Vec2 to, int steps);
// The device back key, pressed and released.
void pressBackKey();
