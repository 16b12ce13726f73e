#pragma once

#include "app/ScriptCommand.h"
#include "engine/base/Geometry.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class Host;
}

struct ScriptReport {
    int passed = 0;
    int failed = 0;
    // The run stopped before the last command: the game ended itself or the time limit was reached.
    bool gameEnded = false;
    bool timeUp = false;
};

// Plays parsed script commands against a running host and reports on `out`: a line per failure,
// then "N passed, N failed". Expectations and waitfor count as passed or failed; any other command
// counts only when it fails.
class ScriptDriver {
public:
    ScriptDriver(engine::Host& host, const std::string& shotsDirectory, const std::string& storageDirectory,
                 std::ostream& out);
    ~ScriptDriver();
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

    ScriptReport run(const std::vector<ScriptCommand>& commands);

private:
    void execute(const ScriptCommand& command);
    void pass();
    void fail(const ScriptCommand& command, const std::string& found);

    // False once the host can step no more; the run then stops.
    bool advance(double seconds);
    bool advanceFrame();
    bool resolve(const ScriptCommand& command, const ScriptPoint& point, engine::Vec2& world);

    bool touchDown(const ScriptCommand& command, const engine::Vec2& point);
    bool touchMoveTo(const engine::Vec2& target, double seconds);
    void touchUp();
    void turn(const ScriptCommand& command);
    void pressBack();

    void waitFor(const ScriptCommand& command);
    void expectScene(const ScriptCommand& command);
    void expectTransition(const ScriptCommand& command);
    void expectShown(const ScriptCommand& command, bool shown);
    void expectText(const ScriptCommand& command);
    void expectLog(const ScriptCommand& command);
    void expectSound(const ScriptCommand& command);
    void expectFile(const ScriptCommand& command);
    void expectChoice(const ScriptCommand& command);
    void shot(const ScriptCommand& command);

    engine::Host& _host;
    std::string _shotsDirectory;
    std::string _storageDirectory;
    std::ostream& _out;
    ScriptReport _report;
    bool _stopped = false;

    bool _touching = false;
    engine::Vec2 _touchPoint;

    std::vector<std::string> _logLines;
    size_t _logCursor = 0;
    int _logObserver = 0;
    uint64_t _soundMark = 0;
};
