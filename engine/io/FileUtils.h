#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Finds resource files and reads and writes files. A relative name is looked up under each
// search path in order, then directly under the resource root; relative search paths are
// taken under the resource root. Main thread only.
class FileUtils {
public:
    // The current runtime's, for the game's framework (Runtime.h).
    static FileUtils* getInstance();

    FileUtils() = default;
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // The folder of the resource tree (made absolute; empty: the current folder).
    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return _resourceRoot; }
    // Replaces the whole list.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // The path of the first existing file for `filename`, or empty when there is none.
    // An absolute name is not looked up: it is returned when a file exists there.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    // Like isFileExist, for folders.
    bool isDirectoryExist(const std::string& path) const;
    // The whole file; empty when it is missing or cannot be read (logged).
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;

    // A host may start the game while part of the resource tree is still on its way (the browser
    // brings the first screen's files first). It says so, with what shows the player the wait, and
    // calls resourcesArrived() once the rest is there; on other hosts the tree is whole from the start.
    void setResourcesArriving(std::function<void()> showWaiting);
    void resourcesArrived();
    bool areResourcesArriving() const { return _arriving; }
    // Runs `then` once the whole tree is there: at once when it is, else when the host says the rest
    // has come (the wait is shown to the player meanwhile).
    void whenResourcesArrived(std::function<void()> then);

    // A per-user folder for files the game writes, ending in '/'; created when first asked for.
    std::string getWritablePath() const;
    // Overrides the writable folder (tests, --storage); empty restores the per-user default.
    void setWritablePath(const std::string& path);
    // The user's own pictures folder (XDG: $XDG_PICTURES_DIR, the user-dirs file, else ~/Pictures);
    // not created here.
    std::string getUserPicturesPath() const;

    // Reads `path` whole when it is a regular file of at most `maxBytes`; opening never blocks (a
    // FIFO) and a device, a folder or a larger file is not read. 0 on success, else why as an errno
    // value: ENOENT when there is no such file, EINVAL when it is not a regular file, EFBIG when it is
    // too large, or what opening or reading said (EACCES, ELOOP, ...). Nothing is logged.
    static int readRegularFile(const std::string& path, size_t maxBytes, std::string& text);

    // Creates the folder and any missing parents; true when it exists afterwards. New folders get
    // the default permissions under the process mask, but never write access for others.
    static bool createDirectory(const std::string& path);
    // Who may read a file written here. Nobody else may ever write it, whatever the process mask
    // (which may take more away).
    enum class Readers {
        Everyone,  // 0644
        OwnerOnly, // 0600
    };
    // Write to a temporary file beside `path` and rename it over `path`, so a reader sees the old
    // content or the new, never a part. The parent folder must exist. A link at `path` is replaced,
    // not written through. False (logged) on failure.
    static bool writeStringToFile(const std::string& text, const std::string& path,
                                  Readers readers = Readers::Everyone);
    static bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path,
                                Readers readers = Readers::Everyone);
    // Writes the next part of a file; false once a write has failed (later parts are dropped).
    using PartWriter = std::function<bool(const void* data, size_t size)>;
    // As writeDataToFile, for content made a part at a time, never held whole: `produce` hands each
    // part to the writer and returns false when it could not make the content (no file is left then).
    static bool writeFileInParts(const std::string& path, const std::function<bool(const PartWriter&)>& produce,
                                 Readers readers = Readers::Everyone);
    // Removes a file (not a folder); false when there was none or it could not be removed.
    static bool removeFile(const std::string& path);

private:
    enum class Kind { File, Directory };
    std::string resolve(const std::string& name, Kind kind) const;

    std::string _resourceRoot;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
    bool _arriving = false;
    std::function<void()> _showWaiting;
    std::vector<std::function<void()>> _waiting;
};

} // namespace engine
