#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// One line per call, printf-style, to stderr (and to a file when one is set).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(const std::string& line);

class Log {
public:
    // Every line also goes to this file (appended); an empty path stops it.
    static bool setFile(const std::string& path);
    // Observers see every line; used by the script driver and the tests.
    using Observer = std::function<void(const std::string&)>;
    static int addObserver(Observer observer);
    static void removeObserver(int id);
    static void setEchoToStderr(bool echo);
};

// Collects the log lines written while it lives (tests).
class LogCapture {
public:
    LogCapture(bool silenceStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return _lines; }
    bool contains(const std::string& text) const;
    void clear() { _lines.clear(); }

private:
    std::vector<std::string> _lines;
    int _observer;
    bool _silenced;
};

} // namespace engine
