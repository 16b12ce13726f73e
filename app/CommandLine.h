#pragma once

#include "Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    // Empty: the game (the built-in test scene until the game exists).
    std::string sceneName;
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
    static std::string usage(const std::vector<std::string>& sceneNames, const std::string& defaultScene);
};
