/*
 * Reads a file name from a field and tests the file behind it: file looks it up in the search
 * paths, picture also loads it into the texture cache.
 */
#include "engine/layout/LayoutResources.h"

#include "engine/io/FileUtils.h"
#include "engine/layout/LayoutFields.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/NodeServices.h"

namespace engine {

std::string LayoutResources::file(LayoutFields& fields, const std::string& key, const char* what)
{
    std::optional<std::string> name = fields.string(key);
    // An absent key or an empty name means no file is wanted, so neither is reported as missing.
    if (!name || name->empty())
        return {};
    if (NodeServices::current().files().fullPathForFilename(*name).empty()) {
        fields.bad(key, std::string("missing ") + what + " '" + *name + "'");
        return {};
    }
    return *name;
}

std::string LayoutResources::picture(LayoutFields& fields, const std::string& key)
{
    std::string name = file(fields, key, "picture");
    // An empty name has been dealt with by file, so a picture gets one report at most.
    if (!name.empty() && !NodeServices::current().textures().addImage(name)) {
        fields.bad(key, "picture '" + name + "' cannot be read");
        return {};
    }
    return name;
}

} // namespace engine
