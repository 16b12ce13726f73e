#pragma once

#include "app/CommandLine.h"
#include "app/ScriptCommand.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Application;
}
class GameApplication;

// What the desktop program and the browser's do alike with the options: pick the application (the
// game, its choices preset, or a built-in test scene), read the script it plays, and seed the
// random sources. Each program then starts it on its own host.
class Launch {
public:
    explicit Launch(LaunchOptions options);
    ~Launch();
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    // False (said in `error`) when the options name a screen of the game or a test scene that does
    // not exist.
    bool makeApplication(std::string& error);
    // The choices the options preset, into the game's record. Once the host is made and before its
    // start: a new runtime puts the record back to its first values.
    void presetGame() const;
    // The script to play: the file given, the application's demo, or none. False (said in `error`)
    // when it does not read. After makeApplication(). Only a script file shows the grown-up
    // question's answer marks.
    bool loadScript(std::string& error);

    const LaunchOptions& getOptions() const { return _options; }
    engine::Application& getApplication() const { return *_application; }
    const std::vector<ScriptCommand>& getCommands() const { return _commands; }
    // A script, the demo, the monkey or the child player plays the run instead of a person.
    bool isScripted() const;

    // From --seed (or the monkey's or the child's seed, so that it alone gives the whole run again), else the clock.
    // After the host's start: the game seeds from the clock in its launch hook, and the seed given
    // must win.
    void seedRandomGenerators() const;

    // Why the game could not begin at its --start screen, with the names it knows; empty when it
    // could (or when it is not the game).
    std::string describeStartError() const;

private:
    LaunchOptions _options;
    std::unique_ptr<engine::Application> _application;
    GameApplication* _game = nullptr;
    // What --demo plays: the game's road, or a test scene's own demo.
    std::string _demoScript;
    std::string _demoOrigin;
    std::vector<ScriptCommand> _commands;
};
