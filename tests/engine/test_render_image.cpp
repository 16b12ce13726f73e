/*
 * Saves a tiny known picture under the test temp directory, loads it again and compares, to pin
 * down what the PNG and JPEG paths keep, drop or refuse. Broken files are then put through the
 * image, the texture cache and the sprite, which must all fail and leave the path in the log. The
 * last test follows cached textures from first load to removal. The cache is shared by the whole
 * process, so that test empties it before and after.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include "tests/engine/support/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using engine::Image;
using engine::RefPtr;

namespace {

// The name is simply appended, which relies on TempDir() ending in a separator.
std::string tempPath(const std::string& name)
{
    return ::testing::TempDir() + name;
}

// Makes a 4x3 picture of twelve distinct pixels. The width is even, so the two colours alternate
// by column and are the same in each row. Alpha is i * 20, from 0 to 220: no pixel starts out
// opaque, and the first is fully transparent yet coloured, so a round trip that drops colour under
// zero alpha shows up.
Image* checkerImage()
{
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 4 * 3; ++i) {
        bool on = i % 2 == 0;
        pixels.insert(pixels.end(), {uint8_t(on ? 250 : 10), 20, uint8_t(on ? 30 : 220), uint8_t(i * 20)});
    }
    Image* image = Image::create();
    image->initWithRGBA(4, 3, std::move(pixels));
    return image;
}

void writeFile(const std::string& path, const std::string& bytes)
{
    // The stream is a temporary, so the file is flushed and closed when this statement ends and
    // can be read right after. Binary mode keeps line ends as given.
    std::ofstream(path, std::ios::binary) << bytes;
}

class ImageTest : public rendertest::PoolTest {};
class TextureCacheTest : public rendertest::PoolTest {};

} // namespace

TEST_F(ImageTest, PngKeepsEveryPixelAndAlpha)
{
    RefPtr<Image> image = checkerImage();
    std::string path = tempPath("checker.png");
    ASSERT_TRUE(image->saveToFile(path));
    RefPtr<Image> loaded = Image::create();
    // The asserts stop the test before a failed load or a wrong size could make the byte
    // comparison meaningless. The comparison covers 4 x 3 x 4 = 48 bytes.
    ASSERT_TRUE(loaded->initWithFile(path));
    ASSERT_EQ(loaded->width(), 4);
    ASSERT_EQ(loaded->height(), 3);
    EXPECT_EQ(std::vector<uint8_t>(loaded->data(), loaded->data() + loaded->dataSize()),
              std::vector<uint8_t>(image->data(), image->data() + image->dataSize()));
}

TEST_F(ImageTest, SavingWithoutAlphaMakesEveryPixelOpaque)
{
    RefPtr<Image> image = checkerImage();
    // The upper-case extension checks that the format is chosen without regard to case. Only alpha
    // is compared, since JPEG does not keep colours exactly.
    for (const char* name : {"opaque.png", "opaque.JPG", "opaque.jpeg"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(image->saveToFile(tempPath(name), false));
        RefPtr<Image> loaded = Image::create();
        ASSERT_TRUE(loaded->initWithFile(tempPath(name)));
        // Pixels are four bytes with alpha last, so the alpha bytes are at 3, 7, 11 and so on.
        for (size_t i = 3; i < loaded->dataSize(); i += 4)
            ASSERT_EQ(loaded->data()[i], 255);
    }
    // An extension that is neither PNG nor JPEG must fail and name the file in the log.
    engine::LogCapture log;
    EXPECT_FALSE(image->saveToFile(tempPath("picture.bmp")));
    EXPECT_TRUE(log.contains("picture.bmp"));
}

// A frame read back is written from its own memory: the same file as a copy would give.
TEST_F(ImageTest, SavingInPlaceWritesTheSameFileAndEmptiesTheImage)
{
    auto bytesOf = [](const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        // The empty braces make a default iterator, which marks the end of the stream. A file that
        // cannot be opened gives an empty string.
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    for (const char* extension : {".png", ".jpg"}) {
        SCOPED_TRACE(extension);
        const std::string copied = tempPath(std::string("copied") + extension);
        const std::string inPlace = tempPath(std::string("in-place") + extension);
        // A new image for each format, because saving in place uses up its pixels; for the same
        // reason the copying save has to come first.
        RefPtr<Image> image = checkerImage();
        ASSERT_TRUE(image->saveToFile(copied, false));
        ASSERT_TRUE(image->saveWithoutAlphaAndEmpty(inPlace));
        EXPECT_EQ(image->dataSize(), 0u);
        // Two files that were both missing or empty would compare equal, so one is checked for
        // content.
        EXPECT_FALSE(bytesOf(copied).empty());
        EXPECT_EQ(bytesOf(inPlace), bytesOf(copied));
    }
}

TEST_F(ImageTest, BadPictureFilesAreLoggedWithTheirPathAndGiveNull)
{
    RefPtr<Image> good = checkerImage();
    ASSERT_TRUE(good->saveToFile(tempPath("whole.png")));
    std::ifstream in(tempPath("whole.png"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Half of the file still begins like a real PNG, so the error only appears while the pixels
    // are being decoded.
    writeFile(tempPath("truncated.png"), bytes.substr(0, bytes.size() / 2));
    writeFile(tempPath("not_a_picture.png"), "this is a text file, not a picture\n");
    writeFile(tempPath("empty.jpg"), "");

    for (const char* name : {"missing.png", "truncated.png", "not_a_picture.png", "empty.jpg"}) {
        SCOPED_TRACE(name);
        std::string path = tempPath(name);
        // A new capture for each file keeps an earlier message from satisfying the check. The
        // three calls below share it, so one message with the path is enough.
        engine::LogCapture log;
        RefPtr<Image> image = Image::create();
        EXPECT_FALSE(image->initWithFile(path));
        EXPECT_EQ(engine::TextureCache::getInstance()->addImage(path), nullptr);
        EXPECT_EQ(engine::Sprite::create(path), nullptr);
        EXPECT_TRUE(log.contains(path));
    }
    // A failed load must not leave an entry behind under its path.
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(tempPath("truncated.png")), nullptr);
}

TEST_F(TextureCacheTest, SharesTexturesByPathAndDropsOnlyUnusedOnes)
{
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    cache->removeAllTextures();
    RefPtr<Image> image = checkerImage();
    ASSERT_TRUE(image->saveToFile(tempPath("held.png")));
    ASSERT_TRUE(image->saveToFile(tempPath("unused.png")));

    engine::Texture2D* held = cache->addImage(tempPath("held.png"));
    ASSERT_NE(held, nullptr);
    // Asking for the same path again must give the same texture object, not a second copy.
    EXPECT_EQ(cache->addImage(tempPath("held.png")), held);
    EXPECT_EQ(held->getPixelsWide(), 4);
    EXPECT_EQ(held->getContentSize(), engine::Size(4, 3));
    ASSERT_NE(cache->addImage(tempPath("unused.png")), nullptr);
    // From here the sprite holds held.png as well as the cache; nothing lasting besides the cache
    // uses unused.png.
    RefPtr<engine::Sprite> sprite = engine::Sprite::create(tempPath("held.png"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), held);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(4, 3));

    // Objects still waiting in the pool may hold references, so it is drained first; otherwise
    // unused.png could still count as used. The sprite and the image survive because RefPtrs hold
    // them.
    engine::AutoreleasePool::instance().drain();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey(tempPath("held.png")), held);
    EXPECT_EQ(cache->getTextureForKey(tempPath("unused.png")), nullptr);
    EXPECT_EQ(cache->getTextureCount(), 1u);
    cache->removeAllTextures();
}
