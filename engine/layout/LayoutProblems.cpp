/*
 * Joins file name, place and message into one line per problem, logs it if wanted and keeps it in
 * the order found.
 */
#include "engine/layout/LayoutProblems.h"

#include "engine/base/Log.h"

namespace engine {

LayoutProblems::LayoutProblems(std::string file, bool logEach) : _file(std::move(file)), _logEach(logEach) {}

void LayoutProblems::add(const std::string& place, const std::string& message)
{
    // An empty place means the whole document and shows as "/".
    record(_file + ": " + (place.empty() ? "/" : place) + ": " + message);
}

void LayoutProblems::addForFile(const std::string& message)
{
    record(_file + ": " + message);
}

void LayoutProblems::record(std::string line)
{
    if (_logEach)
        logLine("layout " + line);
    _list.push_back(std::move(line));
}

} // namespace engine
