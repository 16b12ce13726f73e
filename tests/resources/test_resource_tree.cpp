// Reads the built resource tree with the engine's own loaders: what the game will load must load.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/sdl/MixerAudioBackend.h"
#include "engine/render/Image.h"
#include "engine/scene/ParticleFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kTree = fs::path(VELLUTO_RESOURCE_DIR) / "ios";

// Searches all subfolders. The match is exact, so ".PNG" is not found by ".png". Directory order
// is unspecified, and sorting makes failures come in the same order on every run.
std::vector<fs::path> filesWithExtension(const std::string& extension)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(kTree))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Gives null when the file cannot be read as a picture, so callers have to test the result before
// they use it.
engine::RefPtr<engine::Image> load(const fs::path& path)
{
    engine::RefPtr<engine::Image> image = engine::Image::create();
    if (!image->initWithFile(path.string()))
        return nullptr;
    return image;
}

// Reads the alpha byte of each four-byte pixel, at offsets 3, 7, 11 and so on. One non-zero alpha
// is enough; empty data counts as nothing visible.
bool hasVisiblePixel(const engine::Image& image)
{
    for (size_t i = 3; i < image.dataSize(); i += 4)
        if (image.data()[i] != 0)
            return true;
    return false;
}

// Without a built tree the tests are skipped, not failed, and the directory iterators, which throw
// on a missing folder, are not reached. The pool is drained after each test so that its pictures
// do not stay in memory during the next.
class ResourceTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::is_directory(kTree))
            GTEST_SKIP() << "no resource tree at " << kTree << " (build the velluto_resources target)";
    }
    void TearDown() override { engine::AutoreleasePool::instance().drain(); }
};

TEST_F(ResourceTree, EveryPictureLoadsAndShowsSomething)
{
    auto pictures = filesWithExtension(".png");
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(pictures.empty());
    for (const auto& path : pictures) {
        SCOPED_TRACE(path.string());
        auto image = load(path);
        ASSERT_TRUE(image);
        EXPECT_GT(image->width(), 0);
        EXPECT_TRUE(hasVisiblePixel(*image));
    }
}

TEST_F(ResourceTree, BackgroundsCoverTallScreensAndTheirTwinsAreTwiceTheSize)
{
    int backgrounds = 0;
    for (const auto& entry : fs::directory_iterator(kTree / "png" / "bg")) {
        std::string stem = entry.path().stem().string();
        // The size test comes first because size() - 2 would wrap round for a shorter name. Twins
        // are skipped here and loaded beside their originals: "home" leads to "home_h.png".
        if (stem.size() > 2 && stem.compare(stem.size() - 2, 2, "_h") == 0)
            continue;
        SCOPED_TRACE(entry.path().string());
        ++backgrounds;
        auto picture = load(entry.path());
        auto twin = load(entry.path().parent_path() / (stem + "_h.png"));
        ASSERT_TRUE(picture);
        ASSERT_TRUE(twin);
        EXPECT_EQ(picture->width(), 640);
        EXPECT_EQ(picture->height(), 1136);
        EXPECT_EQ(twin->width(), 2 * picture->width());
        EXPECT_EQ(twin->height(), 2 * picture->height());
    }
    EXPECT_EQ(backgrounds, 9); // loading, home, five steps, decoration, eating
}

// Every brewed coffee is brown whatever the glitter: the glitter shows as sparkles in it, and a coffee
// tinted in the glitter's colour (pink, lavender, a pale gold) is the fault this guards against.
TEST_F(ResourceTree, EveryBrewedCoffeeIsBrown)
{
    for (const char* folder : {"5", "6"})
        for (int glitter = 0; glitter < 15; ++glitter) {
            const fs::path path = kTree / "png" / folder / ("cup_coffee" + std::to_string(glitter) + ".png");
            SCOPED_TRACE(path.string());
            auto image = load(path);
            ASSERT_TRUE(image);
            double red = 0, green = 0, blue = 0;
            size_t opaque = 0;
            for (size_t i = 0; i + 3 < image->dataSize(); i += 4)
                if (image->data()[i + 3] > 200) {
                    red += image->data()[i];
                    green += image->data()[i + 1];
                    blue += image->data()[i + 2];
                    ++opaque;
                }
            // Also keeps the divisions below from dividing by zero.
            ASSERT_GT(opaque, 0u);
            red /= opaque, green /= opaque, blue /= opaque;
            // An average of 100, 70, 50 passes: 100 > 90, 70 > 60, and the mean is 73.3. A pink of
            // 230, 150, 180 fails, as 150 is not above 190.
            EXPECT_GT(red, green + 20);
            EXPECT_GT(green, blue + 10);
            EXPECT_LT((red + green + blue) / 3, 130.0) << "too pale for coffee";
        }
}

TEST_F(ResourceTree, EveryParticleFileLoadsWithItsTexture)
{
    auto files = filesWithExtension(".plist");
    ASSERT_FALSE(files.empty());
    for (const auto& path : files) {
        SCOPED_TRACE(path.string());
        auto settings = engine::ParticleFile::load(path.string());
        ASSERT_TRUE(settings.has_value());
        EXPECT_GT(settings->maxParticles, 0);
        EXPECT_GT(settings->lifespan, 0.0f);
        EXPECT_GT(settings->emissionRate, 0.0f);
        // The path is used as the loader gives it, without joining it to the tree.
        EXPECT_TRUE(load(settings->texturePath)) << settings->texturePath;
    }
}

TEST_F(ResourceTree, EverySoundDecodes)
{
    std::string error;
    auto mixer = engine::MixerAudioBackend::open(error);
    // Decoding needs an open mixer, so a machine without an audio device skips the test and proves
    // nothing about the sounds.
    if (!mixer)
        GTEST_SKIP() << "no audio device: " << error;
    auto sounds = filesWithExtension(".mp3");
    ASSERT_FALSE(sounds.empty());
    for (const auto& path : sounds) {
        SCOPED_TRACE(path.string());
        EXPECT_TRUE(mixer->preloadEffect(path.string()));
    }
    EXPECT_TRUE(mixer->playMusic((kTree / "sound" / "bg.mp3").string(), true));
    mixer->stopMusic(true);
}

} // namespace
