#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Image;
}

// Puts a picture into an album folder on the desktop: a new file named by the time in milliseconds,
// written whole before it appears, never in place of a picture already there.
class AlbumWriter {
public:
    // Creates the folder if needed (default permissions). The name is "<milliseconds>.jpg", the
    // next free millisecond when that one is taken. The path written, or empty on failure (logged).
    static std::string writeNewPicture(const engine::Image& photo, const std::string& folder, int64_t milliseconds);
};
