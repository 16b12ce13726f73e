#pragma once

// Helpers for tests that draw with the GL renderer into off-screen pictures.

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace rendertest {

// Drains the deferred-release pool after each test, so what a test made does not outlive it.
class PoolTest : public ::testing::Test {
protected:
    void TearDown() override;
};

// Installs a fresh GL renderer in the director for each test; the GL context is made once per
// process (textures in the cache outlive single tests).
class GLTest : public PoolTest {
protected:
    void SetUp() override;
    void TearDown() override;
    engine::GLRenderer& renderer() { return *_renderer; }

    // Draws `root` (visited with the identity as parent transform) into a new target of the
    // size, cleared to `clear`, and reads it back.
    engine::Image* drawToImage(engine::Node* root, int width, int height,
                               engine::Color4F clear = engine::Color4F(0, 0, 0, 1));

private:
    engine::GLRenderer* _renderer = nullptr;
};

// A texture filled by a function of the pixel (x right, y down from the top-left), straight alpha.
engine::Texture2D* makeTexture(int width, int height, const std::function<engine::Color4B(int x, int y)>& pixel);
// Quarters: red top-left, green top-right, blue bottom-left, white bottom-right.
engine::Texture2D* quarterTexture(int size = 16);

engine::Color4B pixelAt(const engine::Image& image, int x, int y); // y down from the top
// The largest difference in any channel between two pictures of the same size.
int largestDifference(const engine::Image& a, const engine::Image& b);
size_t countPixels(const engine::Image& image, const std::function<bool(engine::Color4B)>& predicate);

// Compares with tests/fixtures/golden/NAME.png (each channel within `tolerance`); with
// VELLUTO_UPDATE_GOLDEN=1 in the environment writes the picture there instead.
::testing::AssertionResult matchesGolden(const engine::Image& image, const std::string& name, int tolerance = 3);

} // namespace rendertest
