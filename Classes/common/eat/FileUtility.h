#pragma once

#include <string>

// Where the album and the share pictures go, and making their folders.
class FileUtility {
public:
    // The platform's storage folder for pictures meant for the player (no trailing '/').
    static std::string getStoragePath();
    // Creates the folder and any missing parents with the user's default permissions (never open to
    // every user of the device); true when it exists afterwards.
    static bool createDirectory(const std::string& path);
};
