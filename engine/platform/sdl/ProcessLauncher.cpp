#include "engine/platform/sdl/ProcessLauncher.h"

#include "engine/runtime/Runtime.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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

ProcessLauncher* ProcessLauncher::getInstance()
{
    return &Runtime::current().single<ProcessLauncher>([] { return new ProcessLauncher(); });
}

bool ProcessLauncher::launch(const std::vector<std::string>& arguments)
{
    if (arguments.empty() || arguments.front().empty()) {
        log("ProcessLauncher: refused a request without a program");
        return false;
    }
    _requests.push_back(Request{arguments, false});
    if (!_launchingEnabled) {
        log("ProcessLauncher: recorded, not run: %s", joined(arguments).c_str());
        return true;
    }
    // By index: a log observer may launch again while this request is being started.
    const size_t index = _requests.size() - 1;
    const bool started = spawn(arguments);
    _requests[index].launched = started;
    return started;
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
