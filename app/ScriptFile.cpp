#include "app/ScriptFile.h"

#include "app/ScriptParser.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The whole file, or false with `error` set. Checked on the open descriptor, so the file cannot be
// swapped for a device between the check and the read.
bool readRegularFile(const std::string& path, std::string& text, std::string& error)
{
    // O_NONBLOCK: opening a pipe with no writer must not hang; it is refused below.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = "cannot read the script " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = "cannot read the script " + path + ": " +
                (S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file");
        ::close(fd);
        return false;
    }
    // One byte more than allowed tells a file that is too long (or grows while read).
    text.assign(ScriptFile::kMaxBytes + 1, '\0');
    size_t length = 0;
    while (length < text.size()) {
        ssize_t got = ::read(fd, text.data() + length, text.size() - length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = "cannot read the script " + path + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (got == 0)
            break;
        length += size_t(got);
    }
    ::close(fd);
    if (length > ScriptFile::kMaxBytes) {
        error = "the script " + path + " is larger than 1 MiB";
        return false;
    }
    text.resize(length);
    return true;
}

} // namespace

bool ScriptFile::load(const std::string& path, std::vector<ScriptCommand>& commands, std::string& error)
{
    std::string text;
    return readRegularFile(path, text, error) && parse(text, path, commands, error);
}

bool ScriptFile::parse(const std::string& text, const std::string& origin, std::vector<ScriptCommand>& commands,
                       std::string& error)
{
    ScriptParseError parseError;
    if (!ScriptParser::parse(text, commands, parseError)) {
        error = origin + ":" + std::to_string(parseError.line) + ": " + parseError.message;
        return false;
    }
    if (commands.empty()) {
        error = origin + ": the script holds no command";
        return false;
    }
    return true;
}
