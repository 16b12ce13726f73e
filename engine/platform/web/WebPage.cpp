/*
 * Hands the game's strings to C functions of the page's script and turns their int answers into
 * bools, logging a zero as a failure. Resource arrival takes two steps: followResourceArrival
 * marks the files as arriving, then checkResourceArrival polls the script until nothing more is
 * coming.
 */
#include "engine/platform/web/WebPage.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

extern "C" {
// The pointers belong to the callers' strings, so script that goes on working after the call needs
// its own copy.
void velluto_page_open_in_new_tab(const char* address);
int velluto_page_open_file_in_new_tab(const char* path);
int velluto_page_offer_download(const char* path, const char* name);
int velluto_page_share_picture(const char* path, const char* title, const char* text);
void velluto_page_keep_in_storage(const char* path);
int velluto_page_resources_coming();
void velluto_page_show_resource_wait();
}

namespace engine {

void WebPage::openInNewTab(const std::string& address)
{
    velluto_page_open_in_new_tab(address.c_str());
}

bool WebPage::openFileInNewTab(const std::string& path)
{
    if (velluto_page_open_file_in_new_tab(path.c_str()))
        return true;
    log("WebPage: cannot open %s", path.c_str());
    return false;
}

bool WebPage::offerDownload(const std::string& path, const std::string& name)
{
    if (velluto_page_offer_download(path.c_str(), name.c_str()))
        return true;
    log("WebPage: cannot offer %s as a download", path.c_str());
    return false;
}

bool WebPage::sharePicture(const std::string& path, const std::string& title, const std::string& text)
{
    if (velluto_page_share_picture(path.c_str(), title.c_str(), text.c_str()))
        return true;
    log("WebPage: cannot share %s", path.c_str());
    return false;
}

void WebPage::keepInBrowserStorage(const std::string& path)
{
    velluto_page_keep_in_storage(path.c_str());
}

void WebPage::followResourceArrival(FileUtils& files)
{
    // When nothing is on its way the files are left untouched, with no wait callback set.
    if (velluto_page_resources_coming())
        files.setResourcesArriving(velluto_page_show_resource_wait);
}

void WebPage::checkResourceArrival(FileUtils& files)
{
    // The files' own state is tested first, so the script is asked only while they still count as
    // arriving.
    if (files.areResourcesArriving() && !velluto_page_resources_coming())
        files.resourcesArrived();
}

} // namespace engine
