#include "engine/platform/template/TemplateLauncher.h"

#include "engine/base/Log.h"

namespace engine {

bool TemplateLauncher::open(const Request& request)
{
    switch (request.kind) {
    case Request::Kind::WebPage:
        // The platform's browser on the address (an http or https one: the game checked it), e.g. an
        // intent to view it, or a new tab without an opener.
    case Request::Kind::File:
        // A page shipped with the game, by its full path under the resources: the browser on the file,
        // or its content handed over where the browser cannot read the game's files.
    case Request::Kind::Folder:
        // The platform's file manager on the folder; a platform without one refuses (false) and the
        // game's SystemFunction half says it cannot show folders.
    case Request::Kind::Mail:
        // The platform's mail composer or share sheet with the subject, the text and the picture at
        // `target` attached.
        break;
    }
    log("TemplateLauncher: cannot open the %s: write TemplateLauncher::open for yours", request.describe().c_str());
    return false;
}

} // namespace engine
