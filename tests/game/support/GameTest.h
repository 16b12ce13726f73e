#pragma once

#include "Geometry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace engine {
class Scene;
}

// A running scene on a device frame with the 640 x 960 design resolution set up as at start-up,
// the built resource tree, silent audio and settings in a private folder. The process-wide game
// state is already back at its start (GameStateReset.h) when SetUp runs.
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
// A touch down and up on the centre of the node's content, one frame apart.
void tapNode(engine::Node* node);
// The device back key, pressed and released.
void pressBackKey();
