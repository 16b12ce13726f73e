#pragma once

#include "app/ScriptCommand.h"

#include <string>
#include <vector>

struct ScriptParseError {
    int line = 0;
    std::string message;
};

// Turns the text of a script into commands. One command per line; a `#` at the start of a word
// starts a comment.
class ScriptParser {
public:
    // On failure `error` names the first bad line and `commands` is left incomplete.
    static bool parse(const std::string& text, std::vector<ScriptCommand>& commands, ScriptParseError& error);
};
