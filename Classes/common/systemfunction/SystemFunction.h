#pragma once

#include <functional>
#include <string>

namespace engine {
class Image;
}

// The game's calls into the hosting platform: the more-games and privacy pages, web pages, folders,
// the album and e-mail. Pages and mail leave the game through the runtime's launcher
// (engine::Launcher), after the grown-up gate, on every platform. What differs per platform (folders,
// the album's announcement, the words for where photos go) lives in a subfolder per platform
// (desktop/, web/; template/ is the start of a new one): the functions marked "the platform's".
class SystemFunction {
public:
    // Settings keys of the pages' addresses.
    static constexpr const char* kMoreGamesAddressKey = "more_games_url";
    static constexpr const char* kPrivacyAddressKey = "privacy_url";
    // The pages shipped with the game, in this folder of the resources; they are opened unless the
    // settings give an address.
    static constexpr const char* kShippedPagesFolder = "pages";
    static constexpr const char* kMoreGamesPage = "more-games.html";
    static constexpr const char* kPrivacyPage = "privacy.html";

    // The address the settings give; empty when they give none.
    static std::string getMoreGamesAddress();
    static std::string getPrivacyAddress();
    // The full path of the shipped page `name`, only when it is a file of the resources' own pages
    // folder: a name with a folder in it, or a link that leads out of the folder, gives "" (logged).
    static std::string shippedPagePath(const std::string& name);

    void prefetchMoreGames();
    void showMoreGame();
    void showPrivacyPage();
    // `address` when it is a web address; else (none given, or anything but http and https: logged)
    // the shipped page `shippedPage`.
    void openPage(const std::string& address, const std::string& shippedPage);
    // Only http and https addresses are opened; others are refused with a log line.
    void openUrl(const std::string& address);

    // The platform's: shows the folder in the file manager; false where there is none to show (the browser).
    bool openFolder(const std::string& path);
    // The platform's: where the photos the child keeps go, in its own words, for a grown-up.
    static std::string keptPhotosPlace(const std::string& folder);
    // The platform's: whether openFolder can show anything.
    static bool canOpenFolders();

    // Writes the photo (colour only) as a new "<milliseconds>.jpg" in the folder `albumName` of the
    // storage directory, never replacing a picture. The photo is encoded beside the game and written
    // six frames later (the director's scheduler), when `completion` gets the result and the new file
    // is indexed; the photo is held until then. A null photo fails at once.
    void saveToAlbum(engine::Image* photo, const std::function<void(bool)>& completion, const std::string& albumName);
    // The platform's: what the child is told when a photo was kept, in its own words (a phone's port
    // says "Image was saved to your Camera Roll!").
    static const char* savedPhotoMessage();
    // True when a failed save to the album `albumName` (or a share picture) was for want of the
    // permission to write in the storage directory.
    bool lacksStoragePermission(const std::string& albumName);
    // The platform's: announces a new picture to its gallery.
    void refreshDCIM(const std::string& path);
    // Opens the platform's mail composer with the picture attached, once a grown-up answers the gate.
    void sendEmailAndFilePic(const std::string& subject, const std::string& body, const std::string& picturePath);
    // The folder where pictures meant for the player are written.
    std::string getSDCardPath();
};
