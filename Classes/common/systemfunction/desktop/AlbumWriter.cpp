#include "AlbumWriter.h"

#include "FileUtils.h"
#include "Image.h"
#include "Log.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The folder may hold many pictures named by nearby times; give up rather than loop for ever.
constexpr int kMaxNameAttempts = 1000;

std::string pictureName(int64_t milliseconds)
{
    return std::to_string(milliseconds) + ".jpg";
}

} // namespace

std::string AlbumWriter::writeNewPicture(const engine::Image& photo, const std::string& folder, int64_t milliseconds)
{
    if (!engine::FileUtils::getInstance()->createDirectory(folder)) {
        engine::log("AlbumWriter: cannot create the album folder %s", folder.c_str());
        return {};
    }
    // Hidden and with the picture's extension, so the encoder picks JPEG and galleries skip it.
    const fs::path temporary = fs::path(folder) / (".writing-" + pictureName(milliseconds));
    if (!photo.saveToFile(temporary.string(), false)) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return {};
    }
    // A hard link appears atomically and fails when the name is taken, so nothing is overwritten.
    std::string written;
    for (int attempt = 0; attempt < kMaxNameAttempts && written.empty(); ++attempt) {
        const fs::path target = fs::path(folder) / pictureName(milliseconds + attempt);
        std::error_code error;
        fs::create_hard_link(temporary, target, error);
        if (!error)
            written = target.string();
        else if (error != std::errc::file_exists) {
            engine::log("AlbumWriter: cannot write %s: %s", target.c_str(), error.message().c_str());
            break;
        }
    }
    std::error_code ignored;
    fs::remove(temporary, ignored);
    if (written.empty())
        engine::log("AlbumWriter: no picture written in %s", folder.c_str());
    return written;
}
