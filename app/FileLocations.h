#pragma once

#include <string>

// Where velluto finds its resources and keeps the user's files, when the command line names none.
class FileLocations {
public:
    // The resource tree: share/velluto beside the program's bin/ folder when the program is installed
    // (under any prefix), else the tree of the build it comes from, else the configured install's.
    static std::string resourceDirectory();
    // The storage directory for the album and shares: the user's pictures folder (XDG).
    static std::string storageDirectory();
    // For --help: where each of the files lives on this machine.
    static std::string describe();

    // The installed tree for a program at `programPath`, or empty when it is not an installed one.
    static std::string installedResourcesBeside(const std::string& programPath);
};
