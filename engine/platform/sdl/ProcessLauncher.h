#pragma once

#include "engine/runtime/Launcher.h"

#include <string>
#include <vector>

namespace engine {

// The desktop's launcher: the user's browser, file manager and mail composer through xdg-open and
// xdg-email, started with an argument vector, never through a shell, so no request can change what
// runs. It starts those two programs only (tests give their own). Started programs get the standard
// streams and none of the game's other files, and are not waited for. Main thread only.
class ProcessLauncher final : public Launcher {
public:
    // The programs, looked up on PATH.
    explicit ProcessLauncher(std::string opener = "xdg-open", std::string mailer = "xdg-email");

    // The program and its arguments for `request`: {opener, target} for a page, a file or a folder;
    // the mailer with the subject, the text and the attachment as separate arguments.
    std::vector<std::string> commandFor(const Request& request) const;

    // False (logged) for a request without a target or a program that could not start.
    bool open(const Request& request) override;

private:
    static bool spawn(const std::vector<std::string>& arguments);

    std::string _opener;
    std::string _mailer;
};

} // namespace engine
