// The parts of the system-function bridge every platform shares: the pages' addresses, the album as
// a folder of the storage directory. Opening a page, announcing a picture and e-mail are the
// platform's (desktop/, web/).
#include "Classes/common/systemfunction/SystemFunction.h"

#include "Classes/common/systemfunction/desktop/AlbumWriter.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Settings.h"
#include "engine/platform/Application.h"
#include "engine/render/Image.h"

#include <chrono>

namespace {

// Our own pages; a deployment sets its addresses in the settings.
const char* const kDefaultMoreGamesAddress = "https://velluto.example/more-games";
const char* const kDefaultPrivacyAddress = "https://velluto.example/privacy";

bool isWebAddress(const std::string& address)
{
    return address.starts_with("https://") || address.starts_with("http://");
}

int64_t nowInMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

std::string SystemFunction::getMoreGamesAddress()
{
    return engine::Settings::getInstance()->getStringForKey(kMoreGamesAddressKey, kDefaultMoreGamesAddress);
}

std::string SystemFunction::getPrivacyAddress()
{
    return engine::Settings::getInstance()->getStringForKey(kPrivacyAddressKey, kDefaultPrivacyAddress);
}

void SystemFunction::prefetchMoreGames()
{
    // The browser loads the page when it opens; there is nothing to keep ahead of time.
    engine::log("SystemFunction::prefetchMoreGames: %s", getMoreGamesAddress().c_str());
}

void SystemFunction::showMoreGame()
{
    openUrl(getMoreGamesAddress());
}

void SystemFunction::openUrl(const std::string& address)
{
    // The address comes from the settings: anything but a web address (a file, an option for the
    // opener) is not handed on.
    if (!isWebAddress(address)) {
        engine::log("SystemFunction::openUrl: refused a non-web address: %s", address.c_str());
        return;
    }
    openWebPage(address);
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
