#pragma once

#include <string>
#include <vector>

namespace engine {

// The problems found in one layout file, each as "FILE: PLACE: what", PLACE being the JSON pointer
// of the part concerned ("/root/children/3/kind"). The loader logs them as they are found; the
// checker only collects them.
class LayoutProblems {
public:
    LayoutProblems(std::string file, bool logEach);

    void add(const std::string& place, const std::string& message);
    // A problem of the whole file (cannot be read, not a layout).
    void addForFile(const std::string& message);

    const std::string& file() const { return _file; }
    const std::vector<std::string>& list() const { return _list; }
    bool empty() const { return _list.empty(); }

private:
    void record(std::string line);

    std::string _file;
    bool _logEach;
    std::vector<std::string> _list;
};

} // namespace engine
