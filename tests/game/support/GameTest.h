#pragma once

#include "Geometry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace engine {
class Scene;
}

// A running scene on a device frame with the 640 x 960 design resolution set up as at start-up,
// the built resource tree, silent audio and settings in a private folder.
class GameTest : public ::testing::Test {
protected:
    explicit GameTest(engine::Size frame = {720, 1280}) : frameSize(frame) {}
    void SetUp() override;
    void TearDown() override;

    // Steps the engine one frame of 1/60 s at a time.
    static void frames(int count);
    static void seconds(float duration);

    engine::Size frameSize;
    engine::Scene* scene = nullptr;
    // Removed at the end of the test.
    std::filesystem::path scratch;
};
