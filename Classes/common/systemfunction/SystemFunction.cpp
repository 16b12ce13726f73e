// The parts of the system-function bridge every platform shares: the pages' addresses and the shipped
// pages, the album as a folder of the storage directory, pages and mail through the launcher behind
// the grown-up gate. Folders, announcing a picture and the words for where photos go are the
// platform's (desktop/, web/).
#include "Classes/common/systemfunction/SystemFunction.h"

#include "Classes/common/systemfunction/AlbumWriter.h"
#include "Classes/common/systemfunction/GrownUpGate.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Settings.h"
#include "engine/platform/common/Application.h"
#include "engine/render/Image.h"
#include "engine/runtime/Launcher.h"
#include "engine/timing/Scheduler.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <system_error>
#include <vector>

namespace {

bool isWebAddress(const std::string& address)
{
    return address.starts_with("https://") || address.starts_with("http://");
}

// A page or a mail leaves the game (a browser can follow links out of even a shipped page), so a
// grown-up answers the gate's question first.
void leaveThroughGate(const engine::Launcher::Request& request)
{
    GrownUpGate::ask([request] { engine::Launcher::getInstance()->open(request); });
}

// A photo kept for the album is encoded beside the game and written this many frames after the
// request, waiting for the encoder then if it is not done: the game sees the same on any machine, and
// the frame of the tap does not carry the encoding (some 16 ms for a 1080 x 1920 photo).
constexpr int kFramesToSave = 6;
constexpr const char* kAlbumSaveKey = "SystemFunction: album save";

struct AlbumSave {
    engine::RefPtr<engine::Image> photo;
    std::future<std::vector<uint8_t>> jpeg;
    AlbumSave() = default;
    AlbumSave(const AlbumSave&) = delete;
    AlbumSave& operator=(const AlbumSave&) = delete;
    // The encoder reads the photo until it is done.
    ~AlbumSave()
    {
        if (jpeg.valid())
            jpeg.wait();
    }
};

int64_t nowInMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

std::string SystemFunction::getMoreGamesAddress()
{
    return engine::Settings::getInstance()->getStringForKey(kMoreGamesAddressKey);
}

std::string SystemFunction::getPrivacyAddress()
{
    return engine::Settings::getInstance()->getStringForKey(kPrivacyAddressKey);
}

std::string SystemFunction::shippedPagePath(const std::string& name)
{
    namespace fs = std::filesystem;
    auto refuse = [&name] {
        engine::log("SystemFunction: refused the page %s: not a page shipped with the game", name.c_str());
        return std::string();
    };
    // A plain file name: nothing from outside can walk the opener into another folder.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
        return refuse();
    const std::string found =
        engine::FileUtils::getInstance()->fullPathForFilename(std::string(kShippedPagesFolder) + "/" + name);
    if (found.empty())
        return refuse();
    // Links followed, the page itself must be a file of the pages folder it was found in.
    std::error_code pageError, folderError, typeError;
    const fs::path page = fs::canonical(found, pageError);
    const fs::path folder = fs::canonical(fs::path(found).parent_path(), folderError);
    if (pageError || folderError || page.parent_path() != folder || folder.filename() != kShippedPagesFolder ||
        !fs::is_regular_file(page, typeError))
        return refuse();
    return page.string();
}

void SystemFunction::prefetchMoreGames()
{
    // The browser loads the page when it opens; there is nothing to keep ahead of time.
    const std::string address = getMoreGamesAddress();
    engine::log("SystemFunction::prefetchMoreGames: %s", address.empty() ? kMoreGamesPage : address.c_str());
}

void SystemFunction::showMoreGame()
{
    openPage(getMoreGamesAddress(), kMoreGamesPage);
}

void SystemFunction::showPrivacyPage()
{
    openPage(getPrivacyAddress(), kPrivacyPage);
}

void SystemFunction::openPage(const std::string& address, const std::string& shippedPage)
{
    if (isWebAddress(address)) {
        leaveThroughGate(engine::Launcher::Request::webPage(address));
        return;
    }
    if (!address.empty())
        engine::log("SystemFunction::openPage: refused a non-web address: %s; the shipped page instead",
                    address.c_str());
    const std::string path = shippedPagePath(shippedPage);
    if (!path.empty())
        leaveThroughGate(engine::Launcher::Request::file(path));
}

void SystemFunction::openUrl(const std::string& address)
{
    // The address comes from the settings: anything but a web address (a file, an option for the
    // opener) is not handed on.
    if (!isWebAddress(address)) {
        engine::log("SystemFunction::openUrl: refused a non-web address: %s", address.c_str());
        return;
    }
    leaveThroughGate(engine::Launcher::Request::webPage(address));
}

void SystemFunction::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                         const std::string& picturePath)
{
    leaveThroughGate(engine::Launcher::Request::mail(subject, body, picturePath));
}

void SystemFunction::saveToAlbum(engine::Image* photo, const std::function<void(bool)>& completion,
                                 const std::string& albumName)
{
    if (!photo) {
        engine::log("SystemFunction::saveToAlbum: no photo");
        if (completion)
            completion(false);
        return;
    }
    auto save = std::make_shared<AlbumSave>();
    save->photo = photo;
    // The browser's build has no threads: there the photo is encoded when it is written.
#ifdef __EMSCRIPTEN__
    constexpr std::launch kEncoding = std::launch::deferred;
#else
    constexpr std::launch kEncoding = std::launch::async;
#endif
    save->jpeg = std::async(kEncoding, [image = save->photo.get()] { return image->encodeJpeg(); });
    const std::string folder = getSDCardPath() + "/" + albumName;
    const int64_t milliseconds = nowInMilliseconds();
    engine::Scheduler& scheduler = engine::Director::getInstance()->getScheduler();
    auto framesLeft = std::make_shared<int>(kFramesToSave);
    SystemFunction platform = *this;
    scheduler.schedule(
        [save, folder, milliseconds, completion, framesLeft, platform, &scheduler](float) mutable {
            if (--*framesLeft > 0)
                return;
            const std::string written = AlbumWriter::writeNewPicture(save->jpeg.get(), folder, milliseconds);
            scheduler.unschedule(kAlbumSaveKey, save.get());
            if (completion)
                completion(!written.empty());
            if (!written.empty())
                platform.refreshDCIM(written);
        },
        save.get(), kAlbumSaveKey, 0.0f, engine::Scheduler::kRepeatForever, 0.0f, false);
}

bool SystemFunction::lacksStoragePermission(const std::string& albumName)
{
    return AlbumWriter::lacksPermission(getSDCardPath() + "/" + albumName);
}

std::string SystemFunction::getSDCardPath()
{
    std::string storage = engine::Application::getStorageDirectory();
    if (storage.empty())
        storage = engine::FileUtils::getInstance()->getWritablePath();
    while (storage.size() > 1 && storage.back() == '/')
        storage.pop_back();
    return storage;
}
