#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Choices --choice presets in the choice record; unset ones keep their initial values.
struct ChoicePreset {
    std::optional<int> glitter;
    std::optional<int> garland;
    std::optional<int> cup;
    std::optional<int> extras;
};

struct LaunchOptions {
    bool headless = false;
    engine::Size frameSize{720, 1280};
    std::string scriptFile;
    bool demo = false;
    // 0: no limit.
    double seconds = 0.0;
    std::string shotsDirectory = ".";
    // Empty: the built resource tree, else the installed one.
    std::string resourceDirectory;
    // Empty: the user's pictures folder.
    std::string storageDirectory;
    std::optional<uint32_t> seed;
    // --monkey SEED: random input for --seconds instead of a script.
    std::optional<uint32_t> monkey;
    // --child SEED: a child who follows the hints plays the road (docs/child-player.md).
    std::optional<uint32_t> child;
    // Empty: the game.
    std::string sceneName;
    // Empty: the game from the loading screen; else the game's screen class to begin at.
    std::string startScreen;
    ChoicePreset choice;
    // --check-layout: check these layout files instead of running.
    std::vector<std::string> layoutFiles;
    bool help = false;
    bool version = false;
};

// The options of `velluto`; see usage().
class CommandLine {
public:
    // `arguments` excludes the program name. On failure `error` says what was wrong.
    static bool parse(const std::vector<std::string>& arguments, LaunchOptions& options, std::string& error);
    static std::string usage(const std::vector<std::string>& sceneNames);
    // "glitter=2,garland=5": each of glitter, garland, cup, extras at most once, -1 to 99.
    static bool parseChoice(const std::string& text, ChoicePreset& choice, std::string& error);
};
