// velluto in a web page: the same options as the desktop program, given by the page (velluto-page.js
// turns the address's query into them), on the browser host.

#include "app/CommandLine.h"
#include "app/Launch.h"
#include "app/ScriptDriver.h"
#include "engine/platform/common/Application.h"
#include "engine/platform/web/WebHost.h"
#include "engine/platform/web/WebPlatform.h"

#include <filesystem>
#include <iostream>

namespace {

constexpr int kExitUsage = 2;
// Where the page puts things in the browser's in-memory file system (the resources and the settings:
// webPlatform).
const char* const kStorageDirectory = "/storage";
const char* const kShotsDirectory = "/shots";
const char* const kCanvas = "#canvas";

} // namespace

int main(int argc, char** argv)
{
    LaunchOptions options;
    std::string error;
    if (!CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "velluto: " << error << "\n";
        return kExitUsage;
    }
    // The launch (with its application) and the host (with the runtime it builds) outlive main(): the
    // browser calls the host on every animation frame after main returns.
    auto* launch = new Launch(options);
    if (!launch->makeApplication(error) || !launch->loadScript(error)) {
        std::cerr << "velluto: " << error << "\n";
        return kExitUsage;
    }

    engine::Application::setStorageDirectory(kStorageDirectory);
    std::error_code ignored;
    std::filesystem::create_directories(kShotsDirectory, ignored);
    std::filesystem::create_directories(kStorageDirectory, ignored);

    auto* host = new engine::WebHost(launch->getApplication(), engine::webPlatform(options.frameSize, kCanvas));
    launch->presetGame();
    host->setTimeLimit(options.seconds);
    host->setScripted(launch->isScripted());
    if (!host->start()) {
        std::cerr << "velluto: the game did not start: " << host->getStartError() << "\n";
        return kExitUsage;
    }
    if (std::string why = launch->describeStartError(); !why.empty()) {
        std::cerr << "velluto: start: " << why << "\n";
        return kExitUsage;
    }
    launch->seedRandomGenerators();
    if (!launch->isScripted()) {
        host->runInBrowser();
        return 0;
    }
    // A script plays in fixed steps as fast as it can, as headless does; the page shows its last frame.
    ScriptDriver driver(*host, kShotsDirectory, kStorageDirectory, std::cout);
    ScriptReport report = driver.run(launch->getCommands());
    std::cout.flush();
    return report.failed > 0 ? 1 : 0;
}
