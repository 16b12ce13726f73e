#pragma once

#include "app/ScriptCommand.h"

#include <cstddef>
#include <string>
#include <vector>

// Reads and parses a script for a run. A script must be a regular file of at most kMaxBytes and hold
// at least one command: a folder, a device or an empty script would otherwise "pass" without
// testing anything.
class ScriptFile {
public:
    static constexpr size_t kMaxBytes = 1024 * 1024;

    // On failure `error` says why, naming the file (and the line for a parse error).
    static bool load(const std::string& path, std::vector<ScriptCommand>& commands, std::string& error);
    // Parses `text` that came from `origin` (a file name, or a description for built-in scripts).
    static bool parse(const std::string& text, const std::string& origin, std::vector<ScriptCommand>& commands,
                      std::string& error);
};
