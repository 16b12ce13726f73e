/*
 * Formats messages into single lines and sends each to stderr, an optional file and the registered
 * observers, in that order. All of them share one LogState. LogCapture is an observer tied to a
 * scope, which can also mute stderr for that time.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <string_view>

namespace engine {
namespace {

struct LogState {
    FILE* file = nullptr;
    bool echo = true;
    int nextObserver = 1;
    std::map<int, Log::Observer> observers;
};

// Built on first use, so logging also works while other static objects are being constructed.
LogState& state()
{
    static LogState s;
    return s;
}

} // namespace

void logLine(const std::string& line)
{
    LogState& s = state();
    if (s.echo) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file) {
        std::fwrite(line.data(), 1, line.size(), s.file);
        std::fputc('\n', s.file);
        // Flushed per line so that the file is up to date even if the process dies right after.
        std::fflush(s.file);
    }
    // Copy: an observer may remove itself.
    auto observers = s.observers;
    // Runs in order of registration. An observer removed by an earlier one during this loop still
    // gets the current line.
    for (auto& [id, observer] : observers)
        observer(line);
}

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    // The first vsnprintf only measures and uses up its argument list, so it gets a copy and the
    // second pass reads the original.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A formatting error gives a negative length, which ends up as an empty line.
    std::string line(length > 0 ? size_t(length) : 0, '\0');
    if (length > 0)
        std::vsnprintf(line.data(), line.size() + 1, format, args);
    va_end(args);
    // One call is one line.
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    logLine(line);
}

bool Log::setFile(const std::string& path)
{
    LogState& s = state();
    if (s.file)
        std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    // Turning the file off counts as success; a failed open returns false and leaves no file set.
    return path.empty() || s.file;
}

int Log::addObserver(Observer observer)
{
    LogState& s = state();
    int id = s.nextObserver++;
    s.observers.emplace(id, std::move(observer));
    return id;
}

void Log::removeObserver(int id)
{
    state().observers.erase(id);
}

void Log::setEchoToStderr(bool echo)
{
    state().echo = echo;
}

// Remembers whether this capture did the muting, so a nested one does not switch stderr back on
// while the outer one lives.
LogCapture::LogCapture(bool silenceStderr) : _silenced(silenceStderr && state().echo)
{
    _observer = Log::addObserver([this](const std::string& line) { _lines.push_back(line); });
    if (_silenced)
        Log::setEchoToStderr(false);
}

LogCapture::~LogCapture()
{
    Log::removeObserver(_observer);
    if (_silenced)
        Log::setEchoToStderr(true);
}

bool LogCapture::contains(const std::string& text) const
{
    for (const std::string& line : _lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace engine
