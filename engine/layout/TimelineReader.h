#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class LayoutProblems;
class Timeline;

// Builds a Timeline from the "timeline" object of a layout file (docs/layout-format.md). Bad
// parts are reported to the problems and left out.
class TimelineReader {
public:
    // Autoreleased; null when `value` is not an object.
    static Timeline* read(const nlohmann::json& value, const std::string& place, LayoutProblems& problems);
};

} // namespace engine
