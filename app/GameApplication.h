#pragma once

#include "Classes/AppDelegate.h"

#include <string>
#include <vector>

// The game as the host runs it: from the loading screen, or (--start) from one of its screens after
// the launch steps, with the process-wide handlers the loading screen installs at its hand-over.
class GameApplication : public AppDelegate {
public:
    // Empty: from the loading screen.
    explicit GameApplication(std::string startScreen) : _startScreen(std::move(startScreen)) {}

    bool applicationDidFinishLaunching() override;
    // Why the start screen could not be made; empty when it was (or none was asked for).
    const std::string& getStartError() const { return _startError; }

    // A screen of the catalogue.
    static bool isKnownName(const std::string& name);
    // What --start may name, for messages.
    static std::string describeKnownNames();

protected:
    engine::Scene* createFirstScene() override;

private:
    std::string _startScreen;
    std::string _startError;
};
