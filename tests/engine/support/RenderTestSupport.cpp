/*
 * Gives render tests a GL context, a renderer of their own and ways to make, read and compare
 * pictures. One off-screen surface serves the whole process; each test makes it current, then puts
 * a new renderer in the director and swaps it for a null renderer at the end. A drawing goes into
 * a render target and is read back as an image, which the pixel helpers then examine or hold
 * against a stored picture.
 */
#include "tests/engine/support/RenderTestSupport.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/platform/headless/OffscreenSurface.h"
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace rendertest {
namespace {

// Created on the first call and kept until the process ends. If creation fails, the null pointer
// is kept too, so every later GL test fails in its set-up instead of trying again.
engine::OffscreenSurface* sharedSurface()
{
    static std::unique_ptr<engine::OffscreenSurface> surface = engine::OffscreenSurface::create(engine::Size(64, 64));
    return surface.get();
}

const std::string kGoldenDir = std::string(VELLUTO_FIXTURES_DIR) + "/golden/";

} // namespace

void PoolTest::TearDown()
{
    engine::AutoreleasePool::instance().drain();
}

// The context has to be current before the renderer is created, since GL calls act on the current
// context. A failed ASSERT leaves this function, and GoogleTest then skips the test body but still
// runs TearDown.
void GLTest::SetUp()
{
    engine::OffscreenSurface* surface = sharedSurface();
    ASSERT_NE(surface, nullptr) << "no EGL surfaceless context";
    ASSERT_TRUE(surface->makeCurrent());
    std::unique_ptr<engine::GLRenderer> renderer = engine::GLRenderer::create(engine::Size(64, 64));
    ASSERT_NE(renderer, nullptr);
    // Taken before the move below, which leaves the local pointer empty. The director owns the
    // renderer from then on, and this is a plain view of it for the length of the test.
    _renderer = renderer.get();
    engine::Director::getInstance()->setRenderer(std::move(renderer));
}

void GLTest::TearDown()
{
    // The order matters: the director lets go of its scenes and the pool is drained while the GL
    // renderer is still installed, and the null renderer replaces it last.
    engine::Director::getInstance()->reset();
    PoolTest::TearDown();
    engine::Director::getInstance()->setRenderer(std::make_unique<engine::NullRenderer>());
}

// The target is pushed before clearing, so both the clear and the drawing go to it and not to the
// surface. It is popped before its pixels are read.
engine::Image* GLTest::drawToImage(engine::Node* root, int width, int height, engine::Color4F clear)
{
    engine::RenderTarget* target = engine::RenderTarget::create(width, height);
    renderer().pushRenderTarget(target);
    renderer().clear(clear);
    root->visit(renderer(), engine::AffineTransform::identity());
    renderer().popRenderTarget();
    return renderer().readPixels(target);
}

engine::Texture2D* makeTexture(int width, int height, const std::function<engine::Color4B(int x, int y)>& pixel)
{
    // Widening to size_t before multiplying keeps a large picture's byte count from overflowing
    // int.
    std::vector<uint8_t> data(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            engine::Color4B c = pixel(x, y);
            // Rows follow each other from the top, four bytes a pixel. At a width of 16, pixel (3,
            // 2) starts at byte (2 * 16 + 3) * 4 = 140.
            uint8_t* p = &data[(size_t(y) * size_t(width) + size_t(x)) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    engine::Image* image = engine::Image::create();
    image->initWithRGBA(width, height, std::move(data));
    return engine::Texture2D::createWithImage(image);
}

engine::Texture2D* quarterTexture(int size)
{
    return makeTexture(size, size, [size](int x, int y) {
        // With an odd size the right and bottom quarters get the extra pixel: size 5 splits into
        // columns 0-1 and 2-4.
        bool right = x >= size / 2, bottom = y >= size / 2;
        if (!bottom)
            return right ? engine::Color4B(0, 255, 0, 255) : engine::Color4B(255, 0, 0, 255);
        return right ? engine::Color4B(255, 255, 255, 255) : engine::Color4B(0, 0, 255, 255);
    });
}

// There is no bounds check; x and y must lie inside the picture.
engine::Color4B pixelAt(const engine::Image& image, int x, int y)
{
    const uint8_t* p = image.data() + (size_t(y) * size_t(image.width()) + size_t(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

size_t countPixels(const engine::Image& image, const std::function<bool(engine::Color4B)>& predicate)
{
    size_t count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += predicate(pixelAt(image, x, y)) ? 1 : 0;
    return count;
}

::testing::AssertionResult matchesGolden(const engine::Image& image, const std::string& name, int tolerance)
{
    std::string path = kGoldenDir + name + ".png";
    const char* update = std::getenv("VELLUTO_UPDATE_GOLDEN");
    // Any value other than exactly "1" still compares.
    if (update && std::string(update) == "1") {
        if (!image.saveToFile(path, true))
            return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess() << "wrote " << path;
    }
    engine::RefPtr<engine::Image> golden = engine::Image::create();
    if (!golden->initWithFile(path))
        return ::testing::AssertionFailure()
               << "no golden picture " << path << " (run with VELLUTO_UPDATE_GOLDEN=1 to make it)";
    // Must come before the loop, which reads both pictures at the same coordinates.
    if (golden->width() != image.width() || golden->height() != image.height())
        return ::testing::AssertionFailure() << name << ": size " << image.width() << "x" << image.height()
                                             << " but the golden is " << golden->width() << "x" << golden->height();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            engine::Color4B a = pixelAt(image, x, y), b = pixelAt(*golden, x, y);
            int channels[4][2] = {{a.r, b.r}, {a.g, b.g}, {a.b, b.b}, {a.a, b.a}};
            for (auto& channel : channels) {
                // A difference equal to the tolerance passes: at 3, the values 100 and 103 match,
                // 100 and 104 do not.
                if (std::abs(channel[0] - channel[1]) > tolerance) {
                    // The first pixel that is off, going row by row from the top, ends the
                    // comparison. The whole drawing is saved under the temporary folder so that it
                    // can be looked at beside the golden one.
                    std::string actualPath = ::testing::TempDir() + name + ".actual.png";
                    image.saveToFile(actualPath, true);
                    return ::testing::AssertionFailure()
                           << name << ": pixel (" << x << ", " << y << ") is " << int(a.r) << "," << int(a.g) << ","
                           << int(a.b) << "," << int(a.a) << " but the golden has " << int(b.r) << "," << int(b.g)
                           << "," << int(b.b) << "," << int(b.a) << "; this drawing: " << actualPath;
                }
            }
        }
    }
    return ::testing::AssertionSuccess();
}

int largestDifference(const engine::Image& a, const engine::Image& b)
{
    int largest = 0;
    // The bounds come from `a` alone, so `b` must have the same size. Equal pictures give 0.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const engine::Color4B p = pixelAt(a, x, y), q = pixelAt(b, x, y);
            largest =
                std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
        }
    return largest;
}

} // namespace rendertest
