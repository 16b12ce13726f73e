// velluto: the game in a window, or headless for scripts, demos and CI.

#include "app/ChildPlayer.h"
#include "app/CommandLine.h"
#include "app/FileLocations.h"
#include "app/Launch.h"
#include "app/LayoutCheck.h"
#include "app/Monkey.h"
#include "app/ScriptDriver.h"
#include "app/TestSceneRegistry.h"
#include "engine/platform/common/Application.h"
#include "engine/platform/headless/HeadlessHost.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/DesktopPlatform.h"
#include "engine/platform/sdl/WindowHost.h"

#include <cmath>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <memory>
#include <utility>

#include <unistd.h>

namespace {

// Status 2 covers bad options, a script that does not load, a host that does not start and a bad
// --start; a run that finds a failure returns 1.
constexpr int kExitUsage = 2;

int usageError(const std::string& message)
{
    std::cerr << "velluto: " << message << "\nTry 'velluto --help'.\n";
    return kExitUsage;
}

// The host the options ask for, on its platform's pieces with the resources at `resources`, started
// with the launch's preset applied in the runtime it builds; null when it could not start (said on
// stderr). Headless runs only record what they would open (browser, mail composer).
std::unique_ptr<engine::Host> startHost(const Launch& launch, const std::string& resources)
{
    const LaunchOptions& options = launch.getOptions();
    engine::Application& application = launch.getApplication();
    if (options.headless) {
        engine::Platform platform = engine::headlessPlatform(options.frameSize);
        // Set before the move below: the host takes the platform over, so later changes to this
        // local would not reach it.
        platform.resourceRoot = resources;
        auto host = std::make_unique<engine::HeadlessHost>(application, std::move(platform));
        launch.presetGame();
        host->setTimeLimit(options.seconds);
        // The child player reads the scene, never the picture.
        host->setDrawing(!options.child);
        if (!host->start()) {
            std::cerr << "velluto: the application did not start\n";
            return nullptr;
        }
        return host;
    }
    engine::Platform platform = engine::desktopPlatform(options.frameSize, "Velluto");
    platform.resourceRoot = resources;
    auto host = std::make_unique<engine::WindowHost>(application, std::move(platform));
    launch.presetGame();
    host->setTimeLimit(options.seconds);
    host->setScripted(launch.isScripted());
    // Only a missing display gets the hint to run headless; Failed leaves the switch for the
    // general message below it. Started is the one result that hands the host on.
    switch (host->start()) {
    case engine::WindowHost::StartResult::Started:
        return host;
    case engine::WindowHost::StartResult::NoDisplay:
        std::cerr << "velluto: no display to open a window on (" << host->getStartError()
                  << "); run it without a window: velluto --headless\n";
        return nullptr;
    case engine::WindowHost::StartResult::Failed:
        break;
    }
    std::cerr << "velluto: the application did not start: " << host->getStartError() << "\n";
    return nullptr;
}

// A folder of its own for a player that is not a person (the monkey, the child).
std::string playerStorage(const std::string& player)
{
    // The process id keeps runs at the same time apart: player monkey in process 4242 gets
    // velluto-monkey-4242 in the temporary folder. Only the path is put together here; this
    // function does not create the folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velluto-" + player + "-" + std::to_string(::getpid()));
    std::cout << player << ": the album's pictures go to " << folder.string() << "\n";
    return folder.string();
}

int runMonkey(engine::Host& host, uint32_t seed)
{
    MonkeyReport report = Monkey(host, seed, std::cout).run();
    std::cout << "monkey " << seed << ": " << report.actions << " actions over "
              << double(report.frames) * engine::Host::kFrameStep << " s simulated";
    if (!report.problem.empty()) {
        std::cout << ": FAIL " << report.problem << "\nmonkey: the run as a script, from the same start:\n";
        for (const std::string& line : report.trace)
            std::cout << line << "\n";
        return 1;
    }
    std::cout << (report.gameEnded ? ", then the game ended itself" : "") << ", every rule held\n";
    return 0;
}

// Rounds each side to the nearest whole number rather than cutting it: 1079.6 by 1920 becomes
// 1080x1920.
std::string frameName(const engine::Size& frame)
{
    return std::to_string(std::lround(frame.width)) + "x" + std::to_string(std::lround(frame.height));
}

int runChild(engine::Host& host, uint32_t seed, const engine::Size& frame)
{
    ChildReport report = ChildPlayer(host, seed, std::cout).run();
    const std::string run = "child " + std::to_string(seed) + " at " + frameName(frame);
    // fixed and setprecision stay set on std::cout, so the floating-point figures printed later
    // have one decimal too: 12.34 shows as 12.3.
    std::cout << run << ": " << report.gestures << " gestures over " << std::fixed << std::setprecision(1)
              << report.seconds() << " s simulated\n";
    for (const ChildScreenTime& screen : report.screens)
        std::cout << "  " << screen.screen << ": " << screen.seconds << " s, longest wait with no hint "
                  << screen.longestWait << " s (no hint in view " << screen.longestHintless << " s)\n";
    if (!report.completed) {
        std::cout << run << ": FAIL " << report.problem << "\n";
        return 1;
    }
    // Can be null; the line then gives 0.0 s as the wait and names no screen.
    const ChildScreenTime* longest = report.longestWait();
    std::cout << run << ": the whole road in " << report.seconds() << " s, longest wait with no hint "
              << (longest ? longest->longestWait : 0.0) << " s" << (longest ? " on " + longest->screen : "");
    // A wait over the limit is only added to the line; the status stays 0.
    if (longest && longest->longestWait > ChildPlayer::kLongestFairWait)
        std::cout << ", over the " << ChildPlayer::kLongestFairWait << " s a child should wait";
    std::cout << "\n";
    return 0;
}

// Settles the script and the folders first, then starts the host, then picks the kind of run. The
// host is a local here, so it is gone before the caller's launch, whose application it was built
// on.
int runApplication(Launch& launch)
{
    const LaunchOptions& options = launch.getOptions();
    std::string error;
    // Loaded before a host exists, so a bad script ends with status 2 without a window opening.
    if (!launch.loadScript(error)) {
        std::cerr << "velluto: " << error << "\n";
        return kExitUsage;
    }
    std::string resources =
        options.resourceDirectory.empty() ? FileLocations::resourceDirectory() : options.resourceDirectory;
    // The overload with an error code returns false instead of throwing when the path cannot be
    // examined; the code itself is not looked at, so a missing path and an unreadable one give the
    // same message.
    std::error_code missing;
    if (!options.resourceDirectory.empty() && !std::filesystem::is_directory(resources, missing))
        return usageError("--resources: " + resources + " is not a folder");
    // The monkey and the child keep their photos out of the user's pictures unless told where.
    std::string storage = !options.storageDirectory.empty() ? options.storageDirectory
                          : options.monkey                  ? playerStorage("monkey")
                          : options.child                   ? playerStorage("child")
                                                            : FileLocations::storageDirectory();
    engine::Application::setStorageDirectory(storage);

    std::unique_ptr<engine::Host> host = startHost(launch, resources);
    if (!host)
        return kExitUsage;
    launch.seedRandomGenerators();
    // The monkey and child branches below are reached only when isScripted() holds, so it has to
    // be true for those two options as well as for a script.
    if (!launch.isScripted()) {
        host->run();
        return 0;
    }
    // Tests whether a seed was given, not its value, so seed 0 runs too. With both players asked
    // for, the monkey runs and the child does not.
    if (options.monkey)
        return runMonkey(*host, *options.monkey);
    if (options.child)
        return runChild(*host, *options.child, options.frameSize);
    ScriptDriver driver(*host, options.shotsDirectory, storage, std::cout);
    ScriptReport report = driver.run(launch.getCommands());
    // One failure or many give 1. The count itself would not do as a status: POSIX passes on only
    // its low eight bits, so 256 failures would read as 0.
    return report.failed > 0 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The host builds the runtime the game runs in; what runs before it (the help, a layout check)
    // uses the program's own.
    LaunchOptions options;
    std::string error;
    const TestSceneRegistry& scenes = TestSceneRegistry::instance();
    if (!CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), options, error))
        return usageError(error);
    // Help, version and layout checks return before a Launch is made, so they start no host. Help
    // wins when several are given.
    if (options.help) {
        std::cout << CommandLine::usage(scenes.names()) << "\n" << FileLocations::describe();
        return 0;
    }
    if (options.version) {
        std::cout << "velluto " << VELLUTO_VERSION << "\n";
        return 0;
    }
    if (!options.layoutFiles.empty())
        return LayoutCheck::run(options.layoutFiles,
                                options.resourceDirectory.empty() ? FileLocations::resourceDirectory()
                                                                  : options.resourceDirectory,
                                std::cout);
    Launch launch(options);
    if (!launch.makeApplication(error))
        return usageError(error);
    const int status = runApplication(launch);
    // Asked after the run and stronger than its result: a run that returned 0 or 1 still ends with
    // 2 when there is a start problem to report.
    if (std::string why = launch.describeStartError(); !why.empty()) {
        std::cerr << "velluto: --start: " << why << "\n";
        return kExitUsage;
    }
    return status;
}
