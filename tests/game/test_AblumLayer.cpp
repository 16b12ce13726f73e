#include "Classes/common/RuntimePermission/RuntimePermissionManager.h"
#include "Classes/common/base/MyDialog.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/eat/AblumLayer.h"
#include "Classes/common/scene/Hints.h"
#include "Classes/common/systemfunction/SystemFunction.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/event/EventDispatcher.h"
#include "engine/io/Settings.h"
#include "engine/platform/common/Application.h"
#include "engine/render/Image.h"
#include "engine/runtime/RecordingLauncher.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/DrawingGameTest.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

int64_t nowMs()
{
    using namespace std::chrono;
    // Wall-clock time since the epoch, because it is compared with the times in the saved files'
    // names.
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

class AblumLayerTest : public DrawingGameTest {
protected:
    void SetUp() override
    {
        DrawingGameTest::SetUp();
        storage = scratch / "storage";
        engine::Application::setStorageDirectory(storage.string());
        AblumLayer::mailTitle = "Velluto"; // as the launch steps set it
        // The bridge's grown-up question before the mail is the bridge's to test; here the mail goes out.
        engine::Settings::getInstance()->setBoolForKey("grown_up_gate", false);
    }
    void TearDown() override
    {
        engine::Application::setStorageDirectory("");
        DrawingGameTest::TearDown();
    }

    // The pop-up with a photo of `width` x `height`, opened and past its "in" animation.
    AblumLayer* open(int width = 640, int height = 1138)
    {
        engine::RenderTexture* photo = engine::RenderTexture::create(width, height);
        photo->clear(0.2f, 0.6f, 0.9f, 1.0f);
        AblumLayer* album = AblumLayer::create();
        scene->addChild(album, 30);
        album->setRender(photo);
        EXPECT_FALSE(touchOn());
        seconds(0.6f);
        EXPECT_TRUE(touchOn());
        return album;
    }
    static bool touchOn() { return engine::Director::getInstance()->getEventDispatcher().isEnabled(); }
    static void press(AblumLayer* album, const std::string& button)
    {
        tapNode(album->studioLayer->getNodeByName(button));
        // The permission's answer, the work in the next update, and a save's answer six frames on.
        frames(8);
    }
    // The text of the dialog the press opened (dismissed with its ok button), or empty.
    std::string told(AblumLayer* album, const std::string& button)
    {
        press(album, button);
        for (engine::Node* child : scene->getChildren()) {
            if (auto* dialog = dynamic_cast<MyDialog*>(child)) {
                const std::string text = dialog->content;
                seconds(0.5f);
                engine::Node* ok = dialog->getNodeByName(MyDialog::okName);
                EXPECT_NE(ok, nullptr) << "a dialog without an ok button: " << text;
                if (ok)
                    tapNode(ok);
                seconds(0.5f);
                return text;
            }
        }
        return {};
    }
    static std::vector<fs::path> filesIn(const fs::path& folder)
    {
        std::vector<fs::path> files;
        if (fs::is_directory(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                files.push_back(entry.path());
        return files;
    }

    fs::path storage;
};

} // namespace

TEST_F(AblumLayerTest, ThePhotoCoversTheFrameByTheLargerRatioFlippedAndClosingGivesTouchBack)
{
    struct Case {
        int width, height;
        float scale;
    };
    // The frame "container" is 504 x 620.
    for (const Case& c : {Case{640, 1138, 504.0f / 640.0f}, Case{800, 400, 620.0f / 400.0f}}) {
        AblumLayer* album = open(c.width, c.height);
        engine::Node* container = album->studioLayer->getNodeByName("container");
        ASSERT_EQ(container->getChildrenCount(), 1u);
        auto* photo = dynamic_cast<engine::Sprite*>(container->getChildren()[0]);
        ASSERT_NE(photo, nullptr);
        EXPECT_FLOAT_EQ(photo->getScale(), c.scale) << c.width << "x" << c.height;
        // A render texture's rows start at the bottom, so an unflipped sprite would show the photo
        // upside down.
        EXPECT_TRUE(photo->isFlippedY());
        // The middle of the 504 x 620 frame.
        EXPECT_EQ(photo->getPosition(), engine::Vec2(252, 310));
        EXPECT_EQ(album->getPhoto()->width(), c.width);

        // Keeps the album alive after the scene lets go of it, so that its parent can still be
        // asked for below.
        const engine::RefPtr<AblumLayer> held(album);
        press(album, "btn_close");
        // Closing locks touch again until the animation ends, and the lock must be gone once the
        // album has left the scene.
        EXPECT_FALSE(touchOn());
        seconds(0.5f);
        EXPECT_EQ(held->getParent(), nullptr);
        EXPECT_TRUE(touchOn());
    }
    // With a frame mask the photo is shown through it.
    AblumLayer* masked = AblumLayer::create();
    masked->setMaskPath("png/eat.png");
    masked->setScaleMask(2.0f);
    engine::RenderTexture* photo = engine::RenderTexture::create(64, 64);
    masked->setRender(photo);
    engine::Node* frame = masked->studioLayer->getNodeByName("container");
    ASSERT_EQ(frame->getChildrenCount(), 1u);
    // With a mask the frame's single child is a clipping node, and the photo sits one level
    // further down, still flipped.
    auto* clipper = dynamic_cast<engine::ClippingNode*>(frame->getChildren()[0]);
    ASSERT_NE(clipper, nullptr);
    // The mask's scale belongs to the stencil.
    EXPECT_FLOAT_EQ(clipper->getStencil()->getScale(), 2.0f);
    EXPECT_TRUE(dynamic_cast<engine::Sprite*>(clipper->getChildren()[0])->isFlippedY());

    // Without its layout the pop-up could never be closed, so there is none.
    EXPECT_EQ(AblumLayer::create("popLayer/no_such_album.csb"), nullptr);
}

TEST_F(AblumLayerTest, ASaveIsANewJpegNamedByTheTimeInTheAlbumFolderAndTheChildIsTold)
{
    AblumLayer* album = open();
    const int64_t before = nowMs();
    EXPECT_EQ(told(album, "btn_ablum"), SystemFunction::savedPhotoMessage());
    EXPECT_EQ(told(album, "btn_ablum"), SystemFunction::savedPhotoMessage());
    const int64_t after = nowMs();
    const std::vector<fs::path> saved = filesIn(storage / "Velluto");
    ASSERT_EQ(saved.size(), 2u);
    for (const fs::path& file : saved) {
        const std::string name = file.filename().string();
        ASSERT_TRUE(std::regex_match(name, std::regex("[0-9]+\\.jpg"))) << name;
        const int64_t ms = std::stoll(name);
        EXPECT_GE(ms, before);
        EXPECT_LE(ms, after + 1); // the next free millisecond when two saves share one
    }
    EXPECT_TRUE(touchOn());
}

TEST_F(AblumLayerTest, ARefusedPermissionOnlyWritesTheLogLine)
{
    engine::Settings::getInstance()->setBoolForKey(RuntimePermissionManager::kRefuseKey, true);
    AblumLayer* album = open();
    engine::LogCapture log;
    // Empty means that no dialog opened: the refusal shows in the log alone.
    EXPECT_EQ(told(album, "btn_ablum"), "");
    EXPECT_TRUE(log.contains("-------->anroid runtime permisson was not  granted,requestcode = 1"));
    EXPECT_TRUE(filesIn(storage / "Velluto").empty());
    // The pop-up stays open after a refusal.
    EXPECT_NE(album->getParent(), nullptr);
}

TEST_F(AblumLayerTest, SharingTwiceMailsOneFileAndAShareThatCannotBeWrittenMailsNothing)
{
    AblumLayer* album = open();
    const mode_t oldMask = umask(0);
    EXPECT_EQ(told(album, "btn_share"), "");
    umask(oldMask);
    EXPECT_EQ(told(album, "btn_share"), "");
    const std::vector<fs::path> shared = filesIn(storage / "shareCache" / "share");
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(fs::status(shared[0]).permissions(), fs::perms(0644)) << "whatever the mask, never writable by others";
    EXPECT_EQ(album->getSharePath(), shared[0].string());
    auto* launcher = dynamic_cast<engine::RecordingLauncher*>(engine::Launcher::getInstance());
    ASSERT_TRUE(launcher);
    const auto& mails = launcher->getRequests();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0].target, shared[0].string());
    EXPECT_EQ(mails[1].target, shared[0].string());

    // A storage folder that cannot be made (a file stands in its way): no mail with a missing picture,
    // the child is told, and the next share tries again.
    std::ofstream(scratch / "blocked") << "not a folder";
    engine::Application::setStorageDirectory((scratch / "blocked").string());
    AblumLayer* second = open();
    // That is no matter of permission, so the child is not sent to the privacy settings.
    EXPECT_EQ(told(second, "btn_share"), AblumLayer::kNotSavedMessage);
    EXPECT_EQ(launcher->getRequests().size(), 2u);
    EXPECT_TRUE(second->getSharePath().empty());
    EXPECT_EQ(told(second, "btn_ablum"), AblumLayer::kNotSavedMessage);
    EXPECT_TRUE(touchOn());
}

// A child who waits on the pop-up is shown, as on a screen, what goes on: keeping the photo, then
// closing. While the dialog that tells of the keeping is open, the pop-up's own hand waits.
TEST_F(AblumLayerTest, TheHintThatComesBackShowsTheKeepButtonThenTheCloseButton)
{
    AblumLayer* album = open();
    engine::Node* hand = album->finger;
    ASSERT_NE(hand, nullptr);
    auto pointsAt = [hand](const std::string& button, AblumLayer* on) {
        const engine::Vec2 tip = hand->getParent()->convertToWorldSpace(hand->getPosition());
        return hand->isVisible() && Hints::worldBox(on->studioLayer->getNodeByName(button)).containsPoint(tip);
    };
    EXPECT_FALSE(hand->isVisible()); // the buttons invite by themselves first
    seconds(5.2f);
    EXPECT_TRUE(pointsAt("btn_ablum", album));

    press(album, "btn_ablum");
    MyDialog* dialog = nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* shown = dynamic_cast<MyDialog*>(child))
            dialog = shown;
    ASSERT_NE(dialog, nullptr);
    seconds(7.0f);
    EXPECT_FALSE(hand->isVisible());
    tapNode(dialog->getNodeByName(MyDialog::okName));
    seconds(0.5f);
    seconds(5.2f);
    EXPECT_TRUE(pointsAt("btn_close", album));
}
