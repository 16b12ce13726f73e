#pragma once

#include <string>

namespace engine {

class FileUtils;

// What the web page around the game does for it: the browser's own features the game and its host
// reach through the page's script (WebPage.js).
class WebPage {
public:
    // A new tab on `address`, with no way back to the game's page (noopener). Whether it opens is the
    // browser's to decide (a pop-up blocker): a tab opened without an opener cannot be told apart.
    static void openInNewTab(const std::string& address);
    // The HTML file `path` of the game's files in a new tab, the same way. False when it cannot be read.
    static bool openFileInNewTab(const std::string& path);
    // Offers the file as a download named `name`. False when the file cannot be read.
    static bool offerDownload(const std::string& path, const std::string& name);
    // Shares the picture with the system's share sheet (the Web Share API) where the browser can
    // share files, else offers it as a download. False when the file cannot be read.
    static bool sharePicture(const std::string& path, const std::string& title, const std::string& text);
    // Keeps the file in the browser's storage: it is put back at the next visit before the game starts,
    // and stored again each time it is replaced as a whole (written elsewhere and renamed over).
    static void keepInBrowserStorage(const std::string& path);

    // The page may start the game on the loading screen's files and bring the rest of the resource
    // tree while it plays: then the engine's files are told so at start, the page shows its loading
    // bar when the game waits for them, and the files are told again once the rest is there.
    static void followResourceArrival(FileUtils& files);
    // Called every frame: notes the rest's arrival.
    static void checkResourceArrival(FileUtils& files);
};

} // namespace engine

// The page's script, for the host.
extern "C" {
void velluto_page_watch_back_gesture(void (*callback)(void*), void* user);
void velluto_page_game_ended();
// The frame the page asks for now that its shape changed (velluto-page.js); 0 while it asks for none.
int velluto_page_wanted_frame(int* width, int* height);
}
