#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/platform/common/Application.h"
#include "engine/platform/headless/HeadlessHost.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/headless/StripPngWriter.h"
#include "engine/render/Image.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace fs = std::filesystem;

namespace {

// Every pixel different, with alpha that the file leaves out.
std::vector<uint8_t> patternFrame(int width, int height)
{
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* pixel = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
            pixel[0] = uint8_t(x * 37 + y);
            pixel[1] = uint8_t(y * 11);
            pixel[2] = uint8_t(x * y + 5);
            pixel[3] = uint8_t(x * 50 + y * 3);
        }
    return pixels;
}

StripReader readFrom(const std::vector<uint8_t>& frame, int width)
{
    return [&frame, width](int firstRow, int rows, uint8_t* pixels) {
        const size_t rowBytes = size_t(width) * 4;
        std::memcpy(pixels, frame.data() + size_t(firstRow) * rowBytes, size_t(rows) * rowBytes);
    };
}

Image* decoded(const std::string& path)
{
    Image* image = Image::create();
    EXPECT_TRUE(image->initWithFile(path)) << path;
    return image;
}

std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

} // namespace

// Strips that divide the height, that leave a short last strip, and that are taller than the picture.
TEST(StripPngWriterTest, TheFileDecodesToTheFramesPixelsWithoutAlphaWhateverTheStrips)
{
    struct Case {
        int width, height, stripRows;
    };
    for (const Case& c : {Case{5, 7, 3}, Case{5, 7, 7}, Case{6, 9, 1}, Case{4, 3, 64}, Case{1, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " in strips of " +
                     std::to_string(c.stripRows));
        const std::vector<uint8_t> frame = patternFrame(c.width, c.height);
        const std::string path = testing::TempDir() + "strips.png";
        std::string error;
        ASSERT_TRUE(writePngInStrips(path, c.width, c.height, c.stripRows, readFrom(frame, c.width), error)) << error;
        RefPtr<Image> image = decoded(path);
        std::remove(path.c_str());
        ASSERT_EQ(image->width(), c.width);
        ASSERT_EQ(image->height(), c.height);
        for (size_t i = 0; i < frame.size(); i += 4) {
            const uint8_t* pixel = image->data() + i;
            ASSERT_EQ(std::vector<uint8_t>(pixel, pixel + 4),
                      (std::vector<uint8_t>{frame[i], frame[i + 1], frame[i + 2], 255}))
                << "pixel " << i / 4;
        }
    }
}

// A file that cannot be made (its folder is a file) and one that cannot take the place of what is at
// the path (a folder) after the whole picture was encoded: the error names the path, nothing is left.
TEST(StripPngWriterTest, AWriteThatFailsSaysWhereAndLeavesNoFile)
{
    const std::string folder = testing::TempDir() + "strip-png-failures";
    fs::remove_all(folder);
    fs::create_directories(folder + "/taken.png/inside");
    std::ofstream(folder + "/plain") << "not a folder";
    const std::vector<uint8_t> frame = patternFrame(8, 8);
    for (const std::string& path : {folder + "/plain/shot.png", folder + "/taken.png"}) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_FALSE(writePngInStrips(path, 8, 8, 3, readFrom(frame, 8), error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    std::vector<std::string> left = namesIn(folder);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"plain", "taken.png"}));
    EXPECT_EQ(namesIn(folder + "/taken.png"), std::vector<std::string>{"inside"});
    fs::remove_all(folder);
}

// The headless host reads its frame back in bands from GL's bottom-up rows: a frame whose height the
// band does not divide comes out the right way up, every row where it was drawn.
TEST(StripPngWriterTest, AHostScreenshotInStripsIsTheFrameTheRightWayUp)
{
    constexpr int kWidth = 12, kHeight = 150, kBottomRows = 70;
    class BottomBand : public Application {
    public:
        bool applicationDidFinishLaunching() override
        {
            Scene* scene = Scene::create();
            scene->addChild(LayerColor::create(Color4B(200, 30, 60, 255), kWidth, kBottomRows));
            Director::getInstance()->runWithScene(scene);
            return true;
        }
    } application;
    HeadlessHost host(application, headlessPlatform({kWidth, kHeight}));
    ASSERT_TRUE(host.start());
    host.step();
    const std::string path = testing::TempDir() + "strip-host-shot.png";
    std::string error;
    ASSERT_TRUE(host.captureFrame(path, error)) << error;
    RefPtr<Image> shot = decoded(path);
    std::remove(path.c_str());
    ASSERT_EQ(shot->width(), kWidth);
    ASSERT_EQ(shot->height(), kHeight);
    for (int row = 0; row < kHeight; ++row) {
        const uint8_t* pixel = shot->data() + size_t(row) * kWidth * 4 + 4;
        const bool inBand = row >= kHeight - kBottomRows;
        EXPECT_EQ(pixel[0] == 200 && pixel[1] == 30 && pixel[2] == 60, inBand) << "row " << row;
    }
}
