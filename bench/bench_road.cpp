// The road's performance budget: the built-in demo (the whole road, from the loading screen to the second
// step 1) played headless, each frame's drawing finished before the next as a device would, and timed.
//
//   bench_road [--frame 1080x1920] [--resources DIR] [--textures N] [--worst N] 2>/dev/null
//
// Prints, per screen, the median and the worst frame (update + draw + finish) outside scene changes and
// during them, beside the screens of pixels drawn per frame (the pixels the frame's triangles covered over
// the frame's area: mean, p90, max) and the draw calls; then the time from process start to the end of
// the first frame, the peak memory and the simulated seconds per wall second; with --textures, the N
// pictures that uploaded the most texels over the road (a picture uploaded again after it was released
// counts each time); with --worst, the N slowest frames, each with the texels it uploaded; last, the processor
// time of a frame (all threads), which moves far less with the machine's load than the wall clock. A plain
// program, not a test: it never fails on a figure.

#include "RoadDemo.h"
#include "app/GameApplication.h"
#include "app/SceneQuery.h"
#include "app/ScriptDriver.h"
#include "app/ScriptFile.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/common/Application.h"
#include "engine/platform/headless/HeadlessHost.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

#include <GLES2/gl2.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Seconds since the process started: its start time from /proc against the boot clock.
double secondsSinceProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Field 22, counted after the command name's closing parenthesis (the name may hold spaces).
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int index = 3; index <= 22 && fields >> field; ++index) {
    }
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double started = std::stod(field) / double(sysconf(_SC_CLK_TCK));
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - started;
}

// Processor time of all the process's threads: far steadier than the wall clock on a loaded machine.
double processorMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

// One frame's figures.
struct Frame {
    double milliseconds;
    double screens; // pixels covered over the frame's area
    size_t drawCalls;
    uint64_t number = 0;
    uint64_t uploadedBytes = 0;       // texels sent to the driver in the frame
    double processorMilliseconds = 0; // of all the process's threads, the rasteriser's included
};

struct FrameTimes {
    std::vector<Frame> steady;
    std::vector<Frame> changing;
};

// The headless host, each step timed with its drawing finished, filed under the screen it showed.
class TimedHost : public engine::Host {
public:
    TimedHost(engine::HeadlessHost& inner, const engine::Size& frame)
        : _inner(inner), _framePixels(double(frame.width) * double(frame.height))
    {
    }

    bool canStep() const override { return _inner.canStep(); }
    void step() override
    {
        // Only compared after the step: the scene may be gone by then.
        engine::Scene* before = engine::Director::getInstance()->getRunningScene();
        const bool wasChanging = dynamic_cast<engine::TransitionScene*>(before) != nullptr;
        const uint64_t uploadedBefore = engine::Texture2D::getUploads().bytes;
        const double processorStart = processorMilliseconds();
        const Clock::time_point start = Clock::now();
        _inner.step();
        glFinish();
        const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const double processor = processorMilliseconds() - processorStart;
        if (_frames++ == 0)
            firstFrameSeconds = secondsSinceProcessStart();
        engine::Scene* after = engine::Director::getInstance()->getRunningScene();
        auto* transition = dynamic_cast<engine::TransitionScene*>(after);
        const bool changing = transition || wasChanging || before != after;
        std::string screen = SceneQuery::screenLayerClassName(transition ? transition->getInScene() : after);
        if (screen.empty())
            screen = "(none)";
        if (std::find(order.begin(), order.end(), screen) == order.end())
            order.push_back(screen);
        const engine::Renderer::FrameCost cost = engine::Director::getInstance()->getRenderer().getLastFrameCost();
        const Frame timed{milliseconds,
                          cost.pixels / _framePixels,
                          cost.drawCalls,
                          _frames,
                          engine::Texture2D::getUploads().bytes - uploadedBefore,
                          processor};
        (changing ? times[screen].changing : times[screen].steady).push_back(timed);
        all.push_back({screen + (changing ? " (coming in)" : ""), timed});
    }
    bool hasGameEnded() const override { return _inner.hasGameEnded(); }
    bool captureFrame(const std::string& path, std::string& error) override { return _inner.captureFrame(path, error); }
    void enterBackground() override { _inner.enterBackground(); }
    void enterForeground() override { _inner.enterForeground(); }

    uint64_t framesTimed() const { return _frames; }

    std::map<std::string, FrameTimes> times;
    std::vector<std::string> order;
    std::vector<std::pair<std::string, Frame>> all; // every frame in order, with its screen
    double firstFrameSeconds = 0.0;

private:
    engine::HeadlessHost& _inner;
    const double _framePixels;
};

// The value below which `share` of the values lie (0.5: the median); the values must not be empty.
double quantile(std::vector<double> values, double share)
{
    const auto index = std::min(values.size() - 1, size_t(double(values.size()) * share));
    std::nth_element(values.begin(), values.begin() + long(index), values.end());
    return values[index];
}

double mean(const std::vector<double>& values)
{
    double sum = 0;
    for (double value : values)
        sum += value;
    return sum / double(values.size());
}

template <typename Field> std::vector<double> column(const std::vector<Frame>& frames, Field field)
{
    std::vector<double> values;
    for (const Frame& frame : frames)
        values.push_back(double(frame.*field));
    return values;
}

void printRow(const std::string& screen, const std::vector<Frame>& frames)
{
    if (frames.empty())
        return;
    const std::vector<double> times = column(frames, &Frame::milliseconds);
    const std::vector<double> screens = column(frames, &Frame::screens);
    const std::vector<double> calls = column(frames, &Frame::drawCalls);
    std::printf("| %-28s | %6zu | %8.2f | %8.2f | %6.2f | %6.2f | %6.2f | %6.1f |\n", screen.c_str(), frames.size(),
                quantile(times, 0.5), *std::max_element(times.begin(), times.end()), mean(screens),
                quantile(screens, 0.9), *std::max_element(screens.begin(), screens.end()), mean(calls));
}

void printWorst(std::vector<std::pair<std::string, Frame>> frames, size_t rows)
{
    std::sort(frames.begin(), frames.end(),
              [](const auto& a, const auto& b) { return a.second.milliseconds > b.second.milliseconds; });
    std::printf("| %-40s | %6s | %8s | %7s | %6s | %11s |\n", "slowest frames", "frame", "ms", "screens", "calls",
                "uploaded MB");
    std::printf("|------------------------------------------|--------|----------|---------|--------|-------------|\n");
    for (size_t index = 0; index < std::min(rows, frames.size()); ++index) {
        const Frame& frame = frames[index].second;
        std::printf("| %-40s | %6llu | %8.2f | %7.2f | %6zu | %11.2f |\n", frames[index].first.c_str(),
                    static_cast<unsigned long long>(frame.number), frame.milliseconds, frame.screens, frame.drawCalls,
                    double(frame.uploadedBytes) / 1e6);
    }
    std::printf("\n");
}

// The texels each picture uploaded over the road: by file, or by size for pixels and render targets.
class UploadDump {
public:
    UploadDump()
    {
        engine::Texture2D::setUploadObserver([this](const engine::Texture2D& texture) { record(texture); });
    }
    ~UploadDump() { engine::Texture2D::setUploadObserver({}); }
    UploadDump(const UploadDump&) = delete;
    UploadDump& operator=(const UploadDump&) = delete;

    void print(size_t rows, const std::string& resourceRoot) const
    {
        std::vector<std::pair<std::string, Uploads>> sorted(_bySource.begin(), _bySource.end());
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto& a, const auto& b) { return a.second.bytes > b.second.bytes; });
        std::printf("| %-56s | %7s | %9s |\n", "picture (uploads, MB of texels)", "uploads", "MB");
        std::printf("|----------------------------------------------------------|---------|-----------|\n");
        for (size_t index = 0; index < std::min(rows, sorted.size()); ++index) {
            std::string source = sorted[index].first;
            if (source.rfind(resourceRoot, 0) == 0)
                source = source.substr(resourceRoot.size());
            std::printf("| %-56s | %7llu | %9.2f |\n", source.c_str(),
                        static_cast<unsigned long long>(sorted[index].second.count),
                        double(sorted[index].second.bytes) / 1e6);
        }
        std::printf("\n");
    }

private:
    struct Uploads {
        uint64_t count = 0;
        uint64_t bytes = 0;
    };

    void record(const engine::Texture2D& texture)
    {
        std::string source = texture.getFilePath();
        if (source.empty())
            source = "(made in memory " + std::to_string(texture.getPixelsWide()) + "x" +
                     std::to_string(texture.getPixelsHigh()) + ")";
        Uploads& uploads = _bySource[source];
        ++uploads.count;
        uploads.bytes += texture.getUploadedBytes();
    }

    std::map<std::string, Uploads> _bySource;
};

} // namespace

int main(int argc, char** argv)
{
    engine::Size frame{1080, 1920};
    std::string resources = VELLUTO_RESOURCE_DIR;
    size_t dumpRows = 0;
    size_t worstRows = 0;
    for (int index = 1; index + 1 < argc; index += 2) {
        std::string option = argv[index];
        if (option == "--frame") {
            int width = 0;
            int height = 0;
            if (std::sscanf(argv[index + 1], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
                std::cerr << "bench_road: --frame wants WIDTHxHEIGHT\n";
                return 2;
            }
            frame = {float(width), float(height)};
        } else if (option == "--resources") {
            resources = argv[index + 1];
        } else if (option == "--textures") {
            dumpRows = size_t(std::max(0, std::atoi(argv[index + 1])));
        } else if (option == "--worst") {
            worstRows = size_t(std::max(0, std::atoi(argv[index + 1])));
        }
    }

    std::vector<ScriptCommand> commands;
    std::string error;
    if (!ScriptFile::parse(kRoadDemoScript, "the demo", commands, error)) {
        std::cerr << "bench_road: " << error << "\n";
        return 2;
    }
    // Screenshots are the script's, not a device's frame.
    std::erase_if(commands, [](const ScriptCommand& command) { return command.kind == ScriptCommandKind::Shot; });

    const std::filesystem::path storage =
        std::filesystem::temp_directory_path() / ("velluto-bench-road-" + std::to_string(getpid()));
    engine::Application::setStorageDirectory(storage.string());
    UploadDump dump;
    GameApplication application("");
    engine::Platform platform = engine::headlessPlatform(frame);
    platform.resourceRoot = resources;
    engine::HeadlessHost headless(application, std::move(platform));
    TimedHost host(headless, frame);
    if (!headless.start()) {
        std::cerr << "bench_road: the game did not start\n";
        return 2;
    }
    engine::Random::seed(1);
    std::srand(1);

    std::ostringstream report;
    ScriptDriver driver(host, storage.string(), storage.string(), report);
    const Clock::time_point roadStart = Clock::now();
    ScriptReport result = driver.run(commands);
    const double wallSeconds = std::chrono::duration<double>(Clock::now() - roadStart).count();
    std::filesystem::remove_all(storage);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double simulated = double(host.framesTimed()) * engine::Host::kFrameStep;
    std::printf("road at %.0fx%.0f: %llu frames, %.1f s simulated in %.1f s: %.1fx real time\n", frame.width,
                frame.height, static_cast<unsigned long long>(host.framesTimed()), simulated, wallSeconds,
                simulated / wallSeconds);
    std::printf("first frame %.0f ms after the process started; peak memory %.0f MB\n", host.firstFrameSeconds * 1000.0,
                double(usage.ru_maxrss) / 1024.0);
    const engine::Texture2D::Uploads uploads = engine::Texture2D::getUploads();
    std::printf("textures uploaded: %llu, %.1f MB of texels\n", static_cast<unsigned long long>(uploads.textures),
                double(uploads.bytes) / 1e6);
    std::printf("texels in the driver at most: %.1f MB\n", double(engine::Texture2D::getPeakResidentBytes()) / 1e6);
    std::printf("the demo's expectations: %d passed, %d failed\n\n", result.passed, result.failed);
    if (dumpRows > 0)
        dump.print(dumpRows, engine::FileUtils::getInstance()->getResourceRoot());
    if (worstRows > 0)
        printWorst(host.all, worstRows);
    // Frame times in ms; screens of pixels per frame; draw calls per frame.
    std::printf("| %-28s | %6s | %8s | %8s | %6s | %6s | %6s | %6s |\n", "screen", "frames", "median", "worst",
                "screens", "p90", "max", "calls");
    std::printf(
        "|------------------------------|--------|----------|----------|--------|--------|--------|--------|\n");
    std::vector<Frame> steady;
    std::vector<Frame> changing;
    for (const std::string& screen : host.order) {
        const FrameTimes& times = host.times[screen];
        printRow(screen, times.steady);
        printRow("  coming in (scene change)", times.changing);
        steady.insert(steady.end(), times.steady.begin(), times.steady.end());
        changing.insert(changing.end(), times.changing.begin(), times.changing.end());
    }
    printRow("all, outside scene changes", steady);
    printRow("all, during scene changes", changing);
    for (const auto& [what, frames] :
         {std::pair{"outside scene changes", &steady}, std::pair{"during them", &changing}}) {
        if (frames->empty())
            continue;
        const std::vector<double> processor = column(*frames, &Frame::processorMilliseconds);
        std::printf("processor time per frame, all threads, %s: median %.2f ms, p90 %.2f ms, worst %.2f ms\n", what,
                    quantile(processor, 0.5), quantile(processor, 0.9),
                    *std::max_element(processor.begin(), processor.end()));
    }
    return result.failed == 0 ? 0 : 1;
}
