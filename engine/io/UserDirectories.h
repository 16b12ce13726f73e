#pragma once

#include <filesystem>

namespace engine {

// The per-user folders of the engine, after the XDG base-directory rules:
// $XDG_DATA_HOME/velluto (else ~/.local/share/velluto) and $XDG_CONFIG_HOME/velluto
// (else ~/.config/velluto). Relative XDG values are ignored, as the rules ask.
class UserDirectories {
public:
    static std::filesystem::path data();
    static std::filesystem::path config();
    // The user's pictures folder (not one of ours): $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line
    // of the user-dirs file ($XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs; read only
    // as a regular file of at most 64 KB), else ~/Pictures.
    static std::filesystem::path pictures();
};

} // namespace engine
