// The parts of the system-function bridge every platform shares: the pages' addresses and the shipped
// pages, the album as a folder of the storage directory, pages and mail through the launcher behind
// the grown-up gate. Folders, announcing a picture and the words for where photos go are the
// platform's (desktop/, web/).
#include "Classes/common/systemfunction/SystemFunction.h"

#include "Classes/common/systemfunction/AlbumWriter.h"
#include "Classes/common/systemfunction/GrownUpGate.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Settings.h"
#include "engine/platform/common/Application.h"
#include "engine/render/Image.h"
#include "engine/runtime/Launcher.h"

#include <chrono>
#include <filesystem>
#include <system_error>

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
    std::string written;
    if (photo)
        written = AlbumWriter::writeNewPicture(*photo, getSDCardPath() + "/" + albumName, nowInMilliseconds());
    else
        engine::log("SystemFunction::saveToAlbum: no photo");
    if (completion)
        completion(!written.empty());
    if (!written.empty())
        refreshDCIM(written);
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
