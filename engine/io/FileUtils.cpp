/*
 * Resolves names to existing paths, reads files whole or up to a limit, and replaces files in one
 * step. Relative names go through resolve, which tries the search paths and then the resource
 * root; the text and data getters build on it, while the write functions, readRegularFile and
 * removeFile take the path as given. The three public write functions end in writeAtomically,
 * which fills a temporary file and renames it over the target. Separately, a queue holds callbacks
 * until the host reports that the resources have arrived.
 */
#include "engine/io/FileUtils.h"

#include "engine/base/Log.h"
#include "engine/io/UserDirectories.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {
namespace {

// The error_code overloads return false instead of throwing, so a path that cannot be examined
// counts as absent. Links are followed: a link to a regular file passes as a file.
bool exists(const fs::path& path, bool directory)
{
    std::error_code error;
    return directory ? fs::is_directory(path, error) : fs::is_regular_file(path, error);
}

template <class Bytes> Bytes readWhole(const std::string& fullPath)
{
    std::ifstream in(fullPath, std::ios::binary);
    std::error_code error;
    const auto size = fs::file_size(fullPath, error);
    // Sized before reading, so a file that shrinks in between fails the read and comes back empty,
    // and bytes added in between are left out.
    Bytes bytes(error ? 0 : size, typename Bytes::value_type(0));
    if (!in || error || !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) {
        log("FileUtils: cannot read %s", fullPath.c_str());
        return {};
    }
    return bytes;
}

// A write may take fewer bytes than asked, so the loop advances by what was taken: of 10 bytes, a
// first write of 4 leaves 6 to send from offset 4. A call interrupted by a signal is tried again.
bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= size_t(written);
    }
    return true;
}

// A name beside the target that no other writer in this or another process picks.
std::string temporaryNameFor(const std::string& path)
{
    static std::atomic<unsigned> counter{0};
    // The pid separates processes and the counter separates calls within one: the first write of
    // a.txt in process 42 uses a.txt.tmp.42.1. Staying in the target's folder lets the later
    // rename replace the target in one step.
    return path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++counter);
}

mode_t modeFor(FileUtils::Readers readers)
{
    return readers == FileUtils::Readers::OwnerOnly ? 0600 : 0644;
}

bool writeAtomically(const std::string& path, mode_t mode,
                     const std::function<bool(const FileUtils::PartWriter&)>& produce)
{
    if (path.empty()) {
        log("FileUtils: cannot write a file without a name");
        return false;
    }
    std::string temporary = temporaryNameFor(path);
    // O_EXCL makes the open fail when the name is already taken, so an existing file or link is
    // not written through.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        log("FileUtils: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // Keeps the errno of the first failed write. Once it is set, later parts are dropped and the
    // file is given up, even if produce ignores the false it got and returns true.
    int writeError = 0;
    const FileUtils::PartWriter write = [fd, &writeError](const void* data, size_t size) {
        if (writeError)
            return false;
        if (!writeAll(fd, static_cast<const char*>(data), size))
            writeError = errno ? errno : EIO;
        return !writeError;
    };
    const bool produced = produce(write);
    // fsync comes before the rename, so the content is flushed before the target's name points to
    // it; otherwise a crash could leave a partial file under that name.
    bool written = produced && !writeError && ::fsync(fd) == 0;
    if (!written && !writeError)
        writeError = produced ? errno : ECANCELED;
    // close stands first in the condition, so the descriptor is released after a failure too.
    written = ::close(fd) == 0 && written;
    std::error_code error;
    if (written)
        fs::rename(temporary, path, error);
    if (!written || error) {
        log("FileUtils: cannot write %s: %s", path.c_str(),
            error ? error.message().c_str() : std::strerror(writeError));
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

bool writeWholeAtomically(const char* data, size_t size, const std::string& path, mode_t mode)
{
    // The whole content goes as a single part; with size 0 nothing is written and an empty file
    // replaces the target.
    return writeAtomically(path, mode, [data, size](const FileUtils::PartWriter& write) { return write(data, size); });
}

} // namespace

void FileUtils::setResourcesArriving(std::function<void()> showWaiting)
{
    _arriving = true;
    _showWaiting = std::move(showWaiting);
}

void FileUtils::resourcesArrived()
{
    // Cleared before the queue runs: were it still set, a callback that asks to wait again would
    // be queued with nothing left to start it.
    _arriving = false;
    _showWaiting = nullptr;
    // A call may ask to wait again (it is run at once then).
    std::vector<std::function<void()>> waiting;
    waiting.swap(_waiting);
    for (auto& then : waiting)
        then();
}

void FileUtils::whenResourcesArrived(std::function<void()> then)
{
    if (!_arriving) {
        then();
        return;
    }
    // Checked before the push, so the first waiter shows the wait and those queued behind it do
    // not show it again.
    if (_waiting.empty() && _showWaiting)
        _showWaiting();
    _waiting.push_back(std::move(then));
}

void FileUtils::setResourceRoot(const std::string& root)
{
    std::error_code error;
    // Made absolute now, so a later change of the current folder does not move the root. An empty
    // root stays empty, and lookups then follow the current folder.
    _resourceRoot = root.empty() ? std::string() : fs::absolute(root, error).lexically_normal().string();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    _searchPaths = paths;
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    _searchPaths.insert(front ? _searchPaths.begin() : _searchPaths.end(), path);
}

std::string FileUtils::resolve(const std::string& name, Kind kind) const
{
    if (name.empty())
        return {};
    const bool directory = kind == Kind::Directory;
    const fs::path asked(name);
    if (asked.is_absolute())
        return exists(asked, directory) ? name : std::string();
    const fs::path root = _resourceRoot.empty() ? fs::path() : fs::path(_resourceRoot);
    for (const std::string& searchPath : _searchPaths) {
        // Joining with an absolute search path drops the root: with root /game and name a.png,
        // search path res gives /game/res/a.png, but /mods gives /mods/a.png.
        fs::path candidate = (root / searchPath / asked).lexically_normal();
        if (exists(candidate, directory))
            return candidate.string();
    }
    fs::path candidate = (root / asked).lexically_normal();
    return exists(candidate, directory) ? candidate.string() : std::string();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    return resolve(filename, Kind::File);
}

bool FileUtils::isFileExist(const std::string& filename) const
{
    return !resolve(filename, Kind::File).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const
{
    return !resolve(path, Kind::Directory).empty();
}

std::string FileUtils::getStringFromFile(const std::string& filename) const
{
    std::string fullPath = fullPathForFilename(filename);
    // A name that resolves to nothing gives an empty string without a log line; readWhole logs
    // when a file was found but could not be read.
    return fullPath.empty() ? std::string() : readWhole<std::string>(fullPath);
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const
{
    std::string fullPath = fullPathForFilename(filename);
    return fullPath.empty() ? std::vector<uint8_t>() : readWhole<std::vector<uint8_t>>(fullPath);
}

std::string FileUtils::getWritablePath() const
{
    fs::path folder = _writablePath.empty() ? UserDirectories::data() : fs::path(_writablePath);
    // Runs on each call, so a folder deleted in the meantime is made again. On failure the path is
    // still returned.
    if (!createDirectory(folder.string()))
        log("FileUtils: cannot create the writable folder %s", folder.c_str());
    std::string path = folder.string();
    if (path.back() != '/')
        path += '/';
    return path;
}

void FileUtils::setWritablePath(const std::string& path)
{
    _writablePath = path;
}

std::string FileUtils::getUserPicturesPath() const
{
    return UserDirectories::pictures().string();
}

bool FileUtils::createDirectory(const std::string& path)
{
    if (path.empty())
        return false;
    std::error_code error;
    fs::path partial;
    // Goes down one component at a time: a/b/c tries a, then a/b, then a/b/c. Folders already
    // there keep their permissions; only those made here are adjusted.
    for (const fs::path& part : fs::path(path).lexically_normal()) {
        if (part.empty())
            continue; // a trailing '/'
        partial /= part;
        if (fs::is_directory(partial, error))
            continue;
        // This also returns false when another process made the folder first, so failure is
        // decided by whether a folder stands there afterwards. That check has its own error code,
        // to keep this one for the log.
        if (fs::create_directory(partial, error)) {
            // Whatever the process mask, other users get no write access to our folders.
            fs::permissions(partial, fs::perms::others_write, fs::perm_options::remove, error);
        } else if (std::error_code ignored; !fs::is_directory(partial, ignored)) {
            log("FileUtils: cannot create the folder %s: %s", partial.c_str(), error.message().c_str());
            return false;
        }
    }
    return true;
}

int FileUtils::readRegularFile(const std::string& path, size_t maxBytes, std::string& text)
{
    text.clear();
    // Non-blocking, so that a FIFO put in the file's place cannot hold the open up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return errno;
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file checked is the file read even if
    // the path is replaced meanwhile.
    int error = ::fstat(fd, &info) != 0 ? errno : !S_ISREG(info.st_mode) ? EINVAL : 0;
    if (error == 0 && uint64_t(info.st_size) > maxBytes)
        error = EFBIG;
    // Read to the end rather than to the size seen: the file may grow (or shrink) meanwhile.
    char buffer[16384];
    while (error == 0) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            error = errno;
        else if (got == 0)
            break;
        else if (text.size() + size_t(got) > maxBytes)
            error = EFBIG;
        else
            text.append(buffer, size_t(got));
    }
    ::close(fd);
    // A failure midway discards what was already read, so the caller gets the whole file or
    // nothing.
    if (error != 0)
        text.clear();
    return error;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path, Readers readers)
{
    return writeWholeAtomically(text.data(), text.size(), path, modeFor(readers));
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path, Readers readers)
{
    return writeWholeAtomically(reinterpret_cast<const char*>(data.data()), data.size(), path, modeFor(readers));
}

bool FileUtils::writeFileInParts(const std::string& path, const std::function<bool(const PartWriter&)>& produce,
                                 Readers readers)
{
    return writeAtomically(path, modeFor(readers), produce);
}

bool FileUtils::removeFile(const std::string& path)
{
    std::error_code error;
    // Folders are turned away first because fs::remove would delete an empty one.
    if (path.empty() || fs::is_directory(path, error))
        return false;
    return fs::remove(path, error);
}

} // namespace engine
