/*
 * Picks one WebPage call by the request's kind and reports whether the request was taken up.
 */
#include "engine/platform/web/WebLauncher.h"

#include "engine/base/Log.h"
#include "engine/platform/web/WebPage.h"

namespace engine {

bool WebLauncher::open(const Request& request)
{
    switch (request.kind) {
    case Request::Kind::WebPage:
        log("WebLauncher: %s in a new tab", request.target.c_str());
        WebPage::openInNewTab(request.target);
        // openInNewTab returns nothing, so true means the tab was asked for, not that it opened.
        return true;
    case Request::Kind::File:
        log("WebLauncher: %s in a new tab", request.target.c_str());
        return WebPage::openFileInNewTab(request.target);
    case Request::Kind::Mail:
        log("WebLauncher: sharing %s", request.target.c_str());
        return WebPage::sharePicture(request.target, request.subject, request.body);
    case Request::Kind::Folder:
        // Leaves the switch for the refusal below, which also catches a value outside the cases.
        break;
    }
    log("WebLauncher: a page cannot show folders (%s)", request.target.c_str());
    return false;
}

} // namespace engine
