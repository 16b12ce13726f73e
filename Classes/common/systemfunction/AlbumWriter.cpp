#include "Classes/common/systemfunction/AlbumWriter.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folder may hold many pictures named by nearby times; give up rather than loop for ever.
constexpr int kMaxNameAttempts = 1000;

std::string pictureName(int64_t milliseconds)
{
    return std::to_string(milliseconds) + ".jpg";
}

// Hidden and with the picture's extension, so the encoder picks JPEG and galleries skip it; unique
// to this process and call, so another game saving in the same millisecond never shares it.
fs::path temporaryPath(const std::string& folder)
{
    static std::atomic<unsigned> calls{0};
    return fs::path(folder) / (".writing-" + std::to_string(::getpid()) + "-" + std::to_string(++calls) + ".jpg");
}

// File systems without hard links (FAT, exFAT, many network shares) answer a link with one of these;
// the browser's in-memory one says EMLINK (a fresh file cannot have too many links otherwise).
bool meansNoHardLinks(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

bool writeAll(int fd, const std::vector<char>& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += size_t(written);
    }
    return true;
}

// Creates `target` only if no file has that name, writes `bytes` and syncs them. 0 on success,
// else the errno; a file left half written is removed.
int createExclusively(const fs::path& target, const std::vector<char>& bytes)
{
    // Readable by all, as the picture written by link is, and never writable by others.
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = written ? 0 : (errno ? errno : EIO);
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written)
        ::unlink(target.c_str());
    return error;
}

std::vector<char> readWhole(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

bool AlbumWriter::lacksPermission(const std::string& folder)
{
    // The folder may not exist yet: its nearest existing parent is where it would be made.
    std::error_code error;
    fs::path place = fs::absolute(folder, error);
    while (!place.empty() && !fs::exists(place, error) && place != place.parent_path())
        place = place.parent_path();
    // A file in the folder's way is no matter of permission.
    if (!fs::is_directory(place, error) || ::access(place.c_str(), W_OK | X_OK) == 0)
        return false;
    return errno == EACCES || errno == EPERM || errno == EROFS;
}

std::string AlbumWriter::writeNewPicture(const engine::Image& photo, const std::string& folder, int64_t milliseconds,
                                         LinkFunction link)
{
    return writeNewPicture(photo.encodeJpeg(), folder, milliseconds, link);
}

std::string AlbumWriter::writeNewPicture(const std::vector<uint8_t>& jpeg, const std::string& folder,
                                         int64_t milliseconds, LinkFunction link)
{
    if (jpeg.empty()) {
        engine::log("AlbumWriter: no picture to write in %s", folder.c_str());
        return {};
    }
    if (!engine::FileUtils::getInstance()->createDirectory(folder)) {
        engine::log("AlbumWriter: cannot create the album folder %s", folder.c_str());
        return {};
    }
    const fs::path temporary = temporaryPath(folder);
    if (!engine::FileUtils::writeDataToFile(jpeg, temporary.string())) {
        engine::log("AlbumWriter: cannot write %s", temporary.c_str());
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return {};
    }
    // A hard link appears atomically and fails when the name is taken, so nothing is overwritten.
    // Without hard links an exclusive create of the final name does the same, written there.
    std::string written;
    std::vector<char> bytes;
    bool linking = true;
    for (int attempt = 0; attempt < kMaxNameAttempts && written.empty(); ++attempt) {
        const fs::path target = fs::path(folder) / pictureName(milliseconds + attempt);
        int error = 0;
        if (linking && link(temporary.c_str(), target.c_str()) != 0) {
            error = errno;
            if (meansNoHardLinks(error)) {
                linking = false;
                bytes = readWhole(temporary);
            }
        }
        if (!linking)
            error = bytes.empty() ? EIO : createExclusively(target, bytes);
        if (error == 0)
            written = target.string();
        else if (error != EEXIST) {
            engine::log("AlbumWriter: cannot write %s: %s", target.c_str(), std::strerror(error));
            break;
        }
    }
    std::error_code ignored;
    fs::remove(temporary, ignored);
    if (written.empty())
        engine::log("AlbumWriter: no picture written in %s", folder.c_str());
    return written;
}
