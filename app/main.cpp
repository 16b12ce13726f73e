// velluto: the game in a window, or headless for scripts, demos and CI.

#include "Application.h"
#include "CommandLine.h"
#include "FileLocations.h"
#include "FileUtils.h"
#include "FoodData.h"
#include "GameApplication.h"
#include "HeadlessHost.h"
#include "LayoutCheck.h"
#include "Monkey.h"
#include "ProcessLauncher.h"
#include "Random.h"
#include "RoadDemo.h"
#include "ScriptDriver.h"
#include "ScriptFile.h"
#include "TestSceneApplication.h"
#include "TestSceneRegistry.h"
#include "WindowHost.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include <unistd.h>

namespace {

constexpr int kExitUsage = 2;

int usageError(const std::string& message)
{
    std::cerr << "velluto: " << message << "\nTry 'velluto --help'.\n";
    return kExitUsage;
}

// What --demo plays: the game's road, or a test scene's own demo.
struct Demo {
    std::string script;
    std::string origin;
};

// The script to play: the file given, the demo, or none.
bool loadScript(const LaunchOptions& options, const Demo& demo, std::vector<ScriptCommand>& commands)
{
    if (options.scriptFile.empty() && !options.demo)
        return true;
    std::string error;
    bool loaded = options.scriptFile.empty() ? ScriptFile::parse(demo.script, demo.origin, commands, error)
                                             : ScriptFile::load(options.scriptFile, commands, error);
    if (!loaded)
        std::cerr << "velluto: " << error << "\n";
    return loaded;
}

void seedRandomGenerators(const LaunchOptions& options)
{
    // A monkey's seed alone gives the whole run again.
    if (std::optional<uint32_t> seed = options.seed ? options.seed : options.monkey) {
        engine::Random::seed(*seed);
        std::srand(*seed);
    } else {
        auto now = std::chrono::system_clock::now().time_since_epoch();
        engine::Random::seed(uint32_t(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
    }
}

// The host the options ask for, started; null when it could not start (said on stderr).
std::unique_ptr<engine::Host> startHost(const LaunchOptions& options, engine::Application& application, bool scripted)
{
    if (options.headless) {
        auto host = std::make_unique<engine::HeadlessHost>(application, options.frameSize);
        host->setTimeLimit(options.seconds);
        if (!host->start()) {
            std::cerr << "velluto: the application did not start\n";
            return nullptr;
        }
        return host;
    }
    auto host = std::make_unique<engine::WindowHost>(application, options.frameSize, "Velluto");
    host->setTimeLimit(options.seconds);
    host->setScripted(scripted);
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

std::string monkeyStorage()
{
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velluto-monkey-" + std::to_string(::getpid()));
    std::cout << "monkey: the album's pictures go to " << folder.string() << "\n";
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

int runApplication(const LaunchOptions& options, engine::Application& application, const Demo& demo)
{
    std::vector<ScriptCommand> commands;
    if (!loadScript(options, demo, commands))
        return kExitUsage;
    std::string resources =
        options.resourceDirectory.empty() ? FileLocations::resourceDirectory() : options.resourceDirectory;
    std::error_code error;
    if (!options.resourceDirectory.empty() && !std::filesystem::is_directory(resources, error))
        return usageError("--resources: " + resources + " is not a folder");
    engine::FileUtils::getInstance()->setResourceRoot(resources);
    // A monkey keeps its photos out of the user's pictures unless told where.
    std::string storage = !options.storageDirectory.empty() ? options.storageDirectory
                          : options.monkey                  ? monkeyStorage()
                                                            : FileLocations::storageDirectory();
    engine::Application::setStorageDirectory(storage);
    // Headless runs only record what they would open (browser, mail composer).
    engine::ProcessLauncher::getInstance()->setLaunchingEnabled(!options.headless);

    const bool scripted = !commands.empty() || !options.scriptFile.empty() || options.demo || options.monkey;
    std::unique_ptr<engine::Host> host = startHost(options, application, scripted);
    if (!host)
        return kExitUsage;
    // After the launch hook: the game seeds from the clock there, and the seed given must win.
    seedRandomGenerators(options);
    if (!scripted) {
        host->run();
        return 0;
    }
    if (options.monkey)
        return runMonkey(*host, *options.monkey);
    ScriptDriver driver(*host, options.shotsDirectory, storage, std::cout);
    ScriptReport report = driver.run(commands);
    return report.failed > 0 ? 1 : 0;
}

void presetChoices(const ChoicePreset& choice)
{
    if (choice.glitter)
        FoodData::setGlitterIndex(*choice.glitter);
    if (choice.garland)
        FoodData::setGarlandIndex(*choice.garland);
    if (choice.cup)
        FoodData::setCupIndex(*choice.cup);
    if (choice.extras)
        FoodData::setExtrasIndex(*choice.extras);
}

int runGame(const LaunchOptions& options)
{
    if (!options.startScreen.empty() && !GameApplication::isKnownName(options.startScreen))
        return usageError("--start: there is no screen of the game named '" + options.startScreen + "' (" +
                          GameApplication::describeKnownNames() + ")");
    presetChoices(options.choice);
    GameApplication application(options.startScreen);
    const int status = runApplication(options, application, {kRoadDemoScript, "the demo of the game"});
    if (!application.getStartError().empty()) {
        std::cerr << "velluto: --start: " << application.getStartError() << " ("
                  << GameApplication::describeKnownNames() << ")\n";
        return kExitUsage;
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    LaunchOptions options;
    std::string error;
    const TestSceneRegistry& scenes = TestSceneRegistry::instance();
    if (!CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), options, error))
        return usageError(error);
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
    if (options.sceneName.empty())
        return runGame(options);
    const TestSceneEntry* scene = scenes.find(options.sceneName);
    if (!scene)
        return usageError("there is no built-in test scene named '" + options.sceneName + "'");
    TestSceneApplication application(*scene);
    return runApplication(options, application, {scene->demoScript, "the demo of " + scene->name});
}
