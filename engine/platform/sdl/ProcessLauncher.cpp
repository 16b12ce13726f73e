#include "engine/platform/sdl/ProcessLauncher.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace engine {

namespace {

std::string joined(const std::vector<std::string>& arguments)
{
    std::string text;
    for (const std::string& argument : arguments)
        text += (text.empty() ? "" : " ") + argument;
    return text;
}

} // namespace

ProcessLauncher::ProcessLauncher(std::string opener, std::string mailer)
    : _opener(std::move(opener)), _mailer(std::move(mailer))
{
}

std::vector<std::string> ProcessLauncher::commandFor(const Request& request) const
{
    if (request.kind == Request::Kind::Mail)
        return {_mailer, "--subject", request.subject, "--body", request.body, "--attach", request.target};
    return {_opener, request.target};
}

bool ProcessLauncher::open(const Request& request)
{
    if (request.target.empty()) {
        log("ProcessLauncher: refused a request without a target: %s", request.describe().c_str());
        return false;
    }
    return spawn(commandFor(request));
}

bool ProcessLauncher::spawn(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // The child gets the standard streams only: whatever the game has open (the music playing, a
    // settings file being written, a library's own descriptors) is none of its business.
    posix_spawn_file_actions_t actions;
    pid_t pid = 0;
    int error = posix_spawn_file_actions_init(&actions);
    if (error == 0) {
        error = posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
        if (error == 0)
            error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
    }
    if (error != 0) {
        log("ProcessLauncher: could not start %s: %s", arguments.front().c_str(), std::strerror(error));
        return false;
    }
    log("ProcessLauncher: started %s", joined(arguments).c_str());
    // Reaped in the background so no finished child lingers; the game does not wait for it.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace engine
