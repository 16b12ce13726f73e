// Checks that a screenshot taken in the window shows the scene: it has the frame's size, is not
// one flat colour, and matches the headless screenshot of the same script pixel for pixel
// (within a small tolerance: both hosts draw with the same renderer and fixed steps).
// Usage: shot_check WINDOW.png HEADLESS.png WIDTH HEIGHT

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

constexpr int kTolerance = 3;
constexpr size_t kMinColours = 4;

// Autoreleased; null (logged) when the file is not a picture.
engine::Image* load(const char* path)
{
    engine::Image* image = engine::Image::create();
    return image->initWithFile(path) ? image : nullptr;
}

int check(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: shot_check WINDOW.png HEADLESS.png WIDTH HEIGHT\n");
        return 2;
    }
    engine::Image* window = load(argv[1]);
    engine::Image* headless = load(argv[2]);
    if (!window || !headless)
        return 1;
    const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
    if (window->width() != width || window->height() != height) {
        std::fprintf(stderr, "%s is %dx%d, not the %dx%d frame\n", argv[1], window->width(), window->height(), width,
                     height);
        return 1;
    }
    std::set<uint32_t> colours;
    const uint8_t* p = window->data();
    for (size_t i = 0; i < window->dataSize(); i += 4)
        colours.insert(uint32_t(p[i]) << 16 | uint32_t(p[i + 1]) << 8 | p[i + 2]);
    if (colours.size() < kMinColours) {
        std::fprintf(stderr, "%s is nearly blank: %zu colours\n", argv[1], colours.size());
        return 1;
    }
    if (headless->width() != width || headless->height() != height) {
        std::fprintf(stderr, "%s is not the frame's size\n", argv[2]);
        return 1;
    }
    size_t differing = 0;
    const uint8_t* q = headless->data();
    for (size_t i = 0; i < window->dataSize(); ++i)
        if (std::abs(int(p[i]) - int(q[i])) > kTolerance)
            ++differing;
    if (differing > 0) {
        std::fprintf(stderr, "%s differs from %s in %zu channel values\n", argv[1], argv[2], differing);
        return 1;
    }
    std::printf("%s shows the scene (%zu colours)\n", argv[1], colours.size());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int status = check(argc, argv);
    engine::AutoreleasePool::instance().drain();
    return status;
}
