#pragma once

#include "engine/base/Geometry.h"

#include <string>
#include <vector>

// A place to touch: a node's centre plus an offset, or a world point when `node` is empty.
struct ScriptPoint {
    std::string node;
    engine::Vec2 offset;
};

enum class ScriptCommandKind {
    Wait,
    WaitFor,
    Tap,
    Down,
    Move,
    Up,
    Drag,
    Hold,
    Turn,
    KeyBack,
    Shot,
    ExpectScene,
    ExpectTransition,
    ExpectVisible,
    ExpectHidden,
    ExpectText,
    ExpectLog,
    ExpectSound,
    ExpectFile,
    ExpectChoice,
    Echo,
};

// One parsed line of a script. Which fields matter depends on the kind.
struct ScriptCommand {
    ScriptCommandKind kind = ScriptCommandKind::Echo;
    int line = 0;
    // The command as written, without its comment (for reports).
    std::string source;
    std::vector<ScriptPoint> points;
    double seconds = 0.0;
    int count = 0;
    // A node name, a class name, a file name or a pattern.
    std::string name;
    // The rest of the line for the commands that take a text.
    std::string text;
};
