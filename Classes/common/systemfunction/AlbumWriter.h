#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <unistd.h>

namespace engine {
class Image;
}

// Puts a picture into an album folder on the desktop: a new file named by the time in milliseconds,
// written whole before it appears, never in place of a picture already there, also when other game
// processes save into the same folder at the same time.
class AlbumWriter {
public:
    // Makes a hard link like link(2); tests give one that fails as a file system without links does.
    using LinkFunction = int (*)(const char* existing, const char* target);

    // Creates the folder if needed (default permissions, never writable by others); the picture is
    // 0644 at most, whatever the process mask. The name is "<milliseconds>.jpg", the
    // next free millisecond when that one is taken. The picture is written to a temporary file of its
    // own and linked to that name; where the file system has no hard links, the name is created
    // exclusively and written. The path written, or empty on failure (logged).
    static std::string writeNewPicture(const engine::Image& photo, const std::string& folder, int64_t milliseconds,
                                       LinkFunction link = ::link);
    // The same for a picture already encoded as a JPEG (Image::encodeJpeg); empty bytes write nothing.
    static std::string writeNewPicture(const std::vector<uint8_t>& jpeg, const std::string& folder,
                                       int64_t milliseconds, LinkFunction link = ::link);
    // True when the user may not write in `folder` (or where it would be created): a failed write
    // was for want of permission, not of space or of a sound file system.
    static bool lacksPermission(const std::string& folder);
};
