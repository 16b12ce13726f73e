/*
 * Exercises a photo album on disk, first through PhotoLibrary alone and then through a
 * GalleryLayer placed in a scene. The library cases write small pictures, alter names, contents
 * and modification times, and check what listing, preview loading and removal make of them. The
 * gallery cases fill a folder below the storage directory, open the layer on it and then step and
 * delete by calling its methods directly. Both fixtures derive their folder from the inherited
 * scratch path, so the base SetUp has to run first.
 */
#include "Classes/GalleryLayer.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/eat/AblumLayer.h"
#include "Classes/common/gallery/PhotoLibrary.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/io/Settings.h"
#include "engine/platform/common/Application.h"
#include "engine/render/Image.h"
#include "engine/scene/Scene.h"
#include "tests/game/DrawingGameTest.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives a test an album folder and two ways to fill it: photo() writes a real picture, text()
// writes bytes that are no picture under whatever name the test picks.
class PhotoLibraryTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        album = scratch / "album";
        fs::create_directories(album);
    }

    // A photo of one colour.
    std::string photo(const std::string& name, int width, int height, uint8_t red = 200)
    {
        // Starting from 255 leaves green, blue and alpha full, and the loop then sets every fourth
        // byte: the default gives pixels of 200, 255, 255, 255.
        std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 255);
        for (size_t i = 0; i < pixels.size(); i += 4)
            pixels[i] = red;
        engine::RefPtr<engine::Image> image = engine::Image::create();
        // EXPECT, not ASSERT, because a fatal assertion returns without a value and so does not
        // compile in a function that returns a string.
        EXPECT_TRUE(image->initWithRGBA(width, height, std::move(pixels)));
        const std::string path = (album / name).string();
        EXPECT_TRUE(image->saveToFile(path, false));
        return path;
    }
    std::string text(const std::string& name, const std::string& content = "not a picture")
    {
        // The unnamed stream is destroyed at the end of this statement, so the content is flushed
        // and the file closed before the path is handed out.
        std::ofstream((album / name).string()) << content;
        return (album / name).string();
    }

    fs::path album;
};

} // namespace

TEST_F(PhotoLibraryTest, ListsPhotosNewestFirstAndNothingElse)
{
    photo("1700000001000.jpg", 4, 4);
    photo("1700000003000.png", 4, 4);
    // A photo from elsewhere counts from when it was written: long before the others here.
    const std::string imported = photo("holiday.JPG", 4, 4);
    // The name carries no number, so the modification time alone places this photo. Left as just
    // written, it would come first instead of last.
    fs::last_write_time(imported, fs::last_write_time(imported) - std::chrono::hours(24 * 365 * 10));
    photo(".writing-12-1.jpg", 4, 4);
    text("notes.txt");
    // A folder with a photo's name and the highest number: it would head the list if entries were
    // taken by name without checking that they are files.
    fs::create_directories(album / "1700000009000.jpg");
    fs::create_directories(album / PhotoLibrary::kPreviewFolder);

    const PhotoLibrary library(album.string());
    EXPECT_EQ(library.list(), (std::vector<std::string>{(album / "1700000003000.png").string(),
                                                        (album / "1700000001000.jpg").string(), imported}));
    // An album folder that does not exist counts as empty and is no error.
    EXPECT_TRUE(PhotoLibrary((scratch / "never-written").string()).list().empty());
}

TEST_F(PhotoLibraryTest, APreviewIsMadeOnceAndKeptUntilThePhotoChanges)
{
    // Twice as wide as high and larger than a preview, so both the scaling and the kept
    // proportions show: the width becomes kPreviewSide, the height half of it.
    const std::string path = photo("1700000001000.jpg", 2048, 1024);
    const PhotoLibrary library(album.string());
    engine::RefPtr<engine::Image> made = library.loadPreview(path);
    ASSERT_NE(made.get(), nullptr);
    EXPECT_EQ(made->width(), PhotoLibrary::kPreviewSide);
    EXPECT_EQ(made->height(), PhotoLibrary::kPreviewSide / 2);
    // Painted as 200; the bound of 180 leaves room for small losses in encoding and scaling.
    EXPECT_GT(made->data()[0], 180); // the photo's red, averaged
    ASSERT_TRUE(fs::is_regular_file(library.previewPath(path)));

    // The kept preview is what comes back: a marker picture in its place shows it was not made again.
    engine::RefPtr<engine::Image> marker = engine::Image::create();
    // Eight pixels is a width this photo's own preview would not have, so the width alone tells
    // the marker from a remade preview.
    std::vector<uint8_t> pixels(8 * 8 * 4, 255);
    ASSERT_TRUE(marker->initWithRGBA(8, 8, std::move(pixels)));
    ASSERT_TRUE(marker->saveToFile(library.previewPath(path), false));
    EXPECT_EQ(engine::RefPtr<engine::Image>(library.loadPreview(path))->width(), 8);

    // A photo newer than its preview, and a damaged preview, give a fresh one.
    fs::last_write_time(path, fs::last_write_time(library.previewPath(path)) + std::chrono::seconds(5));
    // The photo is now five seconds newer than the marker, so the width goes from 8 back to full
    // size. Setting the time directly avoids waiting for the clock.
    EXPECT_EQ(engine::RefPtr<engine::Image>(library.loadPreview(path))->width(), PhotoLibrary::kPreviewSide);
    std::ofstream(library.previewPath(path)) << "cut short";
    // The photo's time was moved ahead above, so the damaged preview would count as outdated as
    // well. Dating it after the photo leaves the damage as the only reason to make it again.
    fs::last_write_time(library.previewPath(path), fs::last_write_time(path) + std::chrono::seconds(5));
    EXPECT_EQ(engine::RefPtr<engine::Image>(library.loadPreview(path))->width(), PhotoLibrary::kPreviewSide);

    // A small photo is kept at its own size.
    const std::string small = photo("1700000002000.png", 300, 200);
    EXPECT_EQ(engine::RefPtr<engine::Image>(library.loadPreview(small))->width(), 300);
}

TEST_F(PhotoLibraryTest, AFileThatIsNoPictureIsSkippedWithItsPath)
{
    const PhotoLibrary library(album.string());
    // Three ways to fail: bytes that are no picture, an empty file, and a path where nothing
    // exists.
    for (const std::string& broken :
         {text("1700000001000.jpg"), text("1700000002000.png", ""), (album / "gone.jpg").string()}) {
        engine::LogCapture log;
        EXPECT_EQ(library.loadPreview(broken), nullptr) << broken;
        EXPECT_TRUE(log.contains("PhotoLibrary: skipped " + broken)) << broken;
        EXPECT_FALSE(fs::exists(library.previewPath(broken))) << broken;
    }
}

TEST_F(PhotoLibraryTest, RemovingAPhotoTakesItsPreviewToo)
{
    const std::string path = photo("1700000001000.jpg", 64, 64);
    const PhotoLibrary library(album.string());
    // The preview comes into being only when asked for; without this load the check that it is
    // gone would prove nothing.
    engine::RefPtr<engine::Image> preview = library.loadPreview(path);
    ASSERT_TRUE(fs::exists(library.previewPath(path)));
    EXPECT_TRUE(library.remove(path));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(fs::exists(library.previewPath(path)));
    EXPECT_TRUE(library.list().empty());
}

namespace {

class GalleryTest : public DrawingGameTest {
protected:
    void SetUp() override
    {
        DrawingGameTest::SetUp();
        // The album folder is made up of this directory and the mail title set next, so both have
        // to be in place before open() creates the layer.
        engine::Application::setStorageDirectory((scratch / "storage").string());
        AblumLayer::mailTitle = "Velluto";
        album = scratch / "storage" / "Velluto";
        fs::create_directories(album);
    }
    void TearDown() override
    {
        // The directory is set for the whole process; left alone, it would still point into this
        // test's scratch folder when later tests run.
        engine::Application::setStorageDirectory("");
        DrawingGameTest::TearDown();
    }

    GalleryLayer* open()
    {
        auto* gallery = static_cast<GalleryLayer*>(GalleryLayer::createObject());
        scene->addChild(gallery);
        frames(2);
        return gallery;
    }

    fs::path album;
};

} // namespace

// Stepping through many photos keeps only the one shown and its neighbours in memory, and a photo
// that cannot be read leaves the list when it is reached.
TEST_F(GalleryTest, OnlyAWindowOfPhotosIsLoaded)
{
    std::vector<uint8_t> pixels(16 * 16 * 4, 128);
    engine::RefPtr<engine::Image> image = engine::Image::create();
    ASSERT_TRUE(image->initWithRGBA(16, 16, std::move(pixels)));
    // Numbers ending in 000 to 029, listed newest first: index 0 is 029 and index 29 is 000. The
    // file damaged below, 015, is therefore at index 14.
    for (int index = 0; index < 30; ++index)
        ASSERT_TRUE(image->saveToFile((album / (std::to_string(1700000000000 + index) + ".png")).string()));
    std::ofstream((album / "1700000000015.png").string(), std::ios::trunc) << "cut short";

    GalleryLayer* gallery = open();
    ASSERT_EQ(gallery->photos().size(), 30u);
    EXPECT_EQ(gallery->photos().front(), (album / "1700000000029.png").string());
    // More steps than photos, so the surplus ones must stop at the end and not wrap round. With
    // 015 dropped on the way, 29 photos remain and the last index is 28.
    for (int step = 0; step < 40; ++step) {
        gallery->step(1);
        frames(1);
        EXPECT_LE(gallery->loadedCount(), 3u);
    }
    EXPECT_EQ(gallery->photos().size(), 29u);
    EXPECT_EQ(gallery->shownIndex(), 28);
    EXPECT_EQ(gallery->photos().back(), (album / "1700000000000.png").string());

    gallery->deleteShown();
    EXPECT_FALSE(fs::exists(album / "1700000000000.png"));
    // The deleted photo was the last, so index 28 no longer exists and the view falls back to 27,
    // which is photo 001.
    EXPECT_EQ(gallery->shownIndex(), 27);
    EXPECT_EQ(gallery->photos().back(), (album / "1700000000001.png").string());
}

TEST_F(GalleryTest, AnEmptyAlbumShowsTheEmptyFrameAndNoButtonsToStepOrDelete)
{
    GalleryLayer* gallery = open();
    EXPECT_TRUE(gallery->photos().empty());
    EXPECT_TRUE(gallery->studioLayer->getNodeByName("gallery_empty")->isVisible());
    for (const char* name : {"photo_mat", "btn_photo_delete", "btn_photo_newer", "btn_photo_older"})
        EXPECT_FALSE(gallery->studioLayer->getNodeByName(name)->isVisible()) << name;
    // The buttons are hidden, but the methods can still be called; on an empty list both must do
    // nothing.
    gallery->step(1);
    gallery->deleteShown();
    EXPECT_TRUE(gallery->photos().empty());
}
