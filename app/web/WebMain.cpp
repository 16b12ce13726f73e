// velluto in a web page: the same options as the desktop program, given by the page (velluto-page.js
// turns the address's query into them), on the browser host.

#include "Application.h"
#include "CommandLine.h"
#include "FileUtils.h"
#include "FoodData.h"
#include "GameApplication.h"
#include "Random.h"
#include "RoadDemo.h"
#include "ScriptDriver.h"
#include "ScriptFile.h"
#include "Settings.h"
#include "TestSceneApplication.h"
#include "TestSceneRegistry.h"
#include "WebHost.h"
#include "WebPage.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

namespace {

constexpr int kExitUsage = 2;
// Where the page puts things in the browser's in-memory file system.
const char* const kResourceDirectory = "/resources";
const char* const kStorageDirectory = "/storage";
const char* const kShotsDirectory = "/shots";
const char* const kSettingsFile = "/settings/settings.json";
const char* const kCanvas = "#canvas";

struct Demo {
    std::string script;
    std::string origin;
};

// The script to play: the page's (written to a file by the page), the demo, or none.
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
    if (options.seed) {
        engine::Random::seed(*options.seed);
        std::srand(*options.seed);
    } else {
        auto now = std::chrono::system_clock::now().time_since_epoch();
        engine::Random::seed(uint32_t(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
    }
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

// The application the options ask for; it lives as long as the page. Null (said on stderr) when
// there is no such test scene.
engine::Application* makeApplication(const LaunchOptions& options, Demo& demo)
{
    if (options.sceneName.empty()) {
        presetChoices(options.choice);
        demo = {kRoadDemoScript, "the demo of the game"};
        return new GameApplication(options.startScreen);
    }
    const TestSceneEntry* scene = TestSceneRegistry::instance().find(options.sceneName);
    if (!scene) {
        std::cerr << "velluto: there is no built-in test scene named '" << options.sceneName << "'\n";
        return nullptr;
    }
    demo = {scene->demoScript, "the demo of " + scene->name};
    return new TestSceneApplication(*scene);
}

} // namespace

int main(int argc, char** argv)
{
    LaunchOptions options;
    std::string error;
    if (!CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "velluto: " << error << "\n";
        return kExitUsage;
    }
    Demo demo;
    engine::Application* application = makeApplication(options, demo);
    std::vector<ScriptCommand> commands;
    if (!application || !loadScript(options, demo, commands))
        return kExitUsage;

    engine::FileUtils::getInstance()->setResourceRoot(kResourceDirectory);
    engine::Application::setStorageDirectory(kStorageDirectory);
    std::error_code ignored;
    std::filesystem::create_directories(kShotsDirectory, ignored);
    std::filesystem::create_directories(kStorageDirectory, ignored);
    // The settings last in the browser's storage; they are put back before anything reads them.
    engine::WebPage::keepInBrowserStorage(kSettingsFile);
    engine::Settings::getInstance()->setFilePath(kSettingsFile);

    // The host outlives main(): the browser calls it on every animation frame after main returns.
    auto* host = new engine::WebHost(*application, options.frameSize, kCanvas);
    const bool scripted = !commands.empty() || !options.scriptFile.empty() || options.demo;
    host->setTimeLimit(options.seconds);
    host->setScripted(scripted);
    if (!host->start()) {
        std::cerr << "velluto: the game did not start: " << host->getStartError() << "\n";
        return kExitUsage;
    }
    if (auto* game = dynamic_cast<GameApplication*>(application); game && !game->getStartError().empty()) {
        std::cerr << "velluto: start: " << game->getStartError() << "\n";
        return kExitUsage;
    }
    // After the launch hook: the game seeds from the clock there, and the seed given must win.
    seedRandomGenerators(options);
    if (!scripted) {
        host->runInBrowser();
        return 0;
    }
    // A script plays in fixed steps as fast as it can, as headless does; the page shows its last frame.
    ScriptDriver driver(*host, kShotsDirectory, kStorageDirectory, std::cout);
    ScriptReport report = driver.run(commands);
    std::cout.flush();
    return report.failed > 0 ? 1 : 0;
}
