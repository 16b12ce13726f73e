/*
 * Turns a launch request into one line for the log; a mail's body is left out, its subject and
 * picture stay.
 */
#include "engine/runtime/Launcher.h"

namespace engine {

std::string Launcher::Request::describe() const
{
    switch (kind) {
    case Kind::WebPage:
        return "web page " + target;
    case Kind::File:
        return "file " + target;
    case Kind::Folder:
        return "folder " + target;
    case Kind::Mail:
        return "mail '" + subject + "' with " + target;
    }
    return target;
}

} // namespace engine
