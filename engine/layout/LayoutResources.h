#pragma once

#include <string>

namespace engine {

class LayoutFields;

// Reads the file names a layout node refers to and checks that the files are there, so that a
// missing picture, sound, font or particle file is reported with the place that names it. Each
// gives the name to load, or empty (reported) when the file is missing or unreadable.
class LayoutResources {
public:
    // A picture the texture cache can load (the texture stays cached for the node).
    static std::string picture(LayoutFields& fields, const std::string& key);
    // Any file found through the search paths (sounds, fonts, particle files).
    static std::string file(LayoutFields& fields, const std::string& key, const char* what);
};

} // namespace engine
