// Drawing benchmarks; they print figures and never fail.
//
// 1. The side-by-side bunny-mark: N copies of one soft-edged 32x32 picture, tinted, alpha 128-255,
//    blended, linearly filtered, moving and turning, drawn into a 1080x1920 off-screen frame by our
//    renderer and by its peers (SDL2's renderer with its GLES2 and GL drivers, SFML); 10 warm-up
//    and 120 timed frames, each waited for with glFinish. Plus the fill limit: a clear-only frame
//    and one frame-sized blended quad.
// 2. One whole frame of a busy screen and a render-target read-back (ours only).
//
// Every system runs in a process of its own, forked per round (two EGL or GLX displays in one
// process made Mesa draw nothing in one of them), and the rounds rotate the order of the systems
// so that a burst of load on a shared machine does not fall on one system only.
// SDL's GL driver and SFML need an X display: run under `xvfb-run -a`.

#include "bench/render/BunnyMark.h"
#include "bench/render/BusyFrame.h"
#include "bench/render/OurSystem.h"
#include "bench/render/SdlSystem.h"
#ifdef VELLUTO_BENCH_SFML
#include "bench/render/SfmlSystem.h"
#endif

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmUpFrames = 10;
constexpr int kTimedFrames = 120;
const int kCounts[] = {0, 1000, 5000, 10000};
// The rows of the frame-sized quads.
constexpr int kFrameQuad = -1;
constexpr int kOpaqueFrameQuad = -2;

const char* const kSystems[] = {"ours", "sdl-gles2", "sdl-gl", "sfml"};

std::unique_ptr<bench::DrawingSystem> makeSystem(const std::string& name)
{
    if (name == "ours")
        return std::make_unique<bench::OurSystem>();
    if (name == "sdl-gles2")
        return std::make_unique<bench::SdlSystem>("opengles2");
    if (name == "sdl-gl")
        return std::make_unique<bench::SdlSystem>("opengl");
#ifdef VELLUTO_BENCH_SFML
    if (name == "sfml")
        return std::make_unique<bench::SfmlSystem>();
#endif
    return nullptr;
}

struct Timing {
    double frameMs = 0;  // mean time of a whole frame, finish included
    double submitMs = 0; // of which the CPU spent before the finish
    double faults = 0;   // page faults of the process per frame
    double cpuMs = 0;    // processor time of all the process's threads (the rasteriser's too)
};

struct Usage {
    long faults;
    double cpuMs;
};

Usage processUsage()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) * 1e-3; };
    return {usage.ru_minflt + usage.ru_majflt, ms(usage.ru_utime) + ms(usage.ru_stime)};
}

template <typename Draw> Timing timeFrames(bench::DrawingSystem& system, Draw draw)
{
    for (int i = 0; i < kWarmUpFrames; ++i) {
        draw();
        system.finish();
    }
    double submit = 0, total = 0;
    Usage before = processUsage();
    for (int i = 0; i < kTimedFrames; ++i) {
        auto start = Clock::now();
        draw();
        auto submitted = Clock::now();
        system.finish();
        auto done = Clock::now();
        submit += std::chrono::duration<double, std::milli>(submitted - start).count();
        total += std::chrono::duration<double, std::milli>(done - start).count();
    }
    Usage after = processUsage();
    return {total / kTimedFrames, submit / kTimedFrames, double(after.faults - before.faults) / kTimedFrames,
            (after.cpuMs - before.cpuMs) / kTimedFrames};
}

// The child's side: measures one system and writes lines to `out`:
// "name <description>" or "skip <why>", then "row <count> <frame ms> <submit ms> <faults> <cpu ms>",
// "blank <count>".
void measureSystem(const std::string& name, FILE* out)
{
    std::unique_ptr<bench::DrawingSystem> system = makeSystem(name);
    std::string why = "not built in (scripts/setup-deps --bench, then configure again)";
    if (!system || !system->open(why)) {
        std::fprintf(out, "skip %s\n", why.c_str());
        return;
    }
    std::fprintf(out, "name %s\n", system->describe().c_str());
    auto report = [&](int row, const Timing& timing) {
        std::fprintf(out, "row %d %.4f %.4f %.1f %.4f\n", row, timing.frameMs, timing.submitMs, timing.faults,
                     timing.cpuMs);
    };
    auto check = [&](int row) {
        std::vector<uint8_t> frame = system->readFrame();
        if (!bench::showsDrawing(frame.data(), frame.size()))
            std::fprintf(out, "blank %d\n", row);
    };
    for (int count : kCounts) {
        std::vector<bench::Bunny> bunnies = bench::makeBunnies(count);
        Timing timing = timeFrames(*system, [&] {
            bench::moveBunnies(bunnies, 1.0f / 60.0f);
            system->drawBunnies(bunnies);
        });
        report(count, timing);
        if (count > 0)
            check(count);
    }
    for (int row : {kFrameQuad, kOpaqueFrameQuad}) {
        report(row, timeFrames(*system, [&] { system->drawFrameQuad(row == kOpaqueFrameQuad); }));
        check(row);
    }
}

// Runs `work` in a forked child and returns what it wrote.
template <typename Work> std::string inChild(Work work)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return "skip no pipe\n";
    std::fflush(stdout);
    pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        FILE* out = fdopen(pipeEnds[1], "w");
        work(out);
        std::fclose(out);
        std::fflush(stdout);
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, size_t(got));
    close(pipeEnds[0]);
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        text += "skip the measuring process failed\n";
    return text;
}

struct Spread {
    double median = 0, low = 0, high = 0;
};

Spread spreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) * 0.5;
    return {median, values.front(), values.back()};
}

struct SystemResults {
    std::string description, skipped;
    std::map<int, std::vector<double>> frameMs, submitMs, faults, cpuMs;
    std::vector<int> blankRows;
};

void parse(const std::string& text, SystemResults& results)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        std::string rest;
        std::getline(words >> std::ws, rest);
        if (kind == "name") {
            results.description = rest;
        } else if (kind == "skip") {
            results.skipped = rest;
        } else if (kind == "row") {
            std::istringstream numbers(rest);
            int row = 0;
            double frame = 0, submit = 0, faults = 0, cpu = 0;
            numbers >> row >> frame >> submit >> faults >> cpu;
            results.cpuMs[row].push_back(cpu);
            results.frameMs[row].push_back(frame);
            results.submitMs[row].push_back(submit);
            results.faults[row].push_back(faults);
        } else if (kind == "blank") {
            results.blankRows.push_back(std::atoi(rest.c_str()));
        }
    }
}

std::string rowName(int row)
{
    if (row == kFrameQuad)
        return "frame quad";
    if (row == kOpaqueFrameQuad)
        return "opaque quad";
    if (row == 0)
        return "0 (clear)";
    return std::to_string(row);
}

using Metric = std::map<int, std::vector<double>> SystemResults::*;

// One table of `metric`: median [min-max] over the rounds, and for each peer the ratio peer / ours
// (for frame times: our frame rate over the peer's, above 1 when ours is faster).
void printMetric(const char* title, Metric metric, const std::vector<std::string>& shown,
                 std::map<std::string, SystemResults>& results, bool withOurDetails)
{
    std::printf("\n  %s: median [min-max] over the rounds; \"x\" = peer / ours (above 1: ours is faster)\n", title);
    std::printf("  %-11s", "sprites");
    for (const std::string& name : shown)
        std::printf(" %-28s", name.c_str());
    if (withOurDetails)
        std::printf(" %s", "ours: CPU submit ms, page faults/frame");
    std::printf("\n");
    std::vector<int> rows(std::begin(kCounts), std::end(kCounts));
    rows.push_back(kFrameQuad);
    rows.push_back(kOpaqueFrameQuad);
    for (int row : rows) {
        std::printf("  %-11s", rowName(row).c_str());
        double ours = 0;
        for (const std::string& name : shown) {
            const std::map<int, std::vector<double>>& values = results[name].*metric;
            auto found = values.find(row);
            if (found == values.end()) {
                std::printf(" %-28s", "-");
                continue;
            }
            Spread s = spreadOf(found->second);
            char cell[64];
            if (name == "ours") {
                ours = s.median;
                std::snprintf(cell, sizeof cell, "%.2f [%.2f-%.2f]", s.median, s.low, s.high);
            } else {
                std::snprintf(cell, sizeof cell, "%.2f [%.2f-%.2f] %.2fx", s.median, s.low, s.high,
                              ours > 0 ? s.median / ours : 0.0);
            }
            std::printf(" %-28s", cell);
        }
        SystemResults& our = results["ours"];
        if (withOurDetails && our.submitMs.count(row))
            std::printf(" %.2f, %.0f", spreadOf(our.submitMs[row]).median, spreadOf(our.faults[row]).median);
        std::printf("\n");
    }
}

void printTable(const std::vector<std::string>& names, std::map<std::string, SystemResults>& results, int rounds)
{
    std::printf("\nbunny-mark: %dx%d frame, %dx%d sprites of one soft-edged texture, tinted, alpha 128-255, "
                "blended, linear; %d warm-up + %d timed frames, glFinish each frame; %d rounds, one process each\n",
                bench::kFrameWidth, bench::kFrameHeight, bench::kSpriteSize, bench::kSpriteSize, kWarmUpFrames,
                kTimedFrames, rounds);
    std::vector<std::string> shown;
    for (const std::string& name : names) {
        const SystemResults& r = results[name];
        if (!r.skipped.empty() && r.frameMs.empty()) {
            std::printf("  %-10s skipped: %s\n", name.c_str(), r.skipped.c_str());
            continue;
        }
        std::printf("  %-10s %s\n", name.c_str(), r.description.c_str());
        for (int row : r.blankRows)
            std::printf("  WARNING: %s drew nothing visible at row %s; its figures are void\n", name.c_str(),
                        rowName(row).c_str());
        shown.push_back(name);
    }
    printMetric("frame time in ms (wall clock, finish included)", &SystemResults::frameMs, shown, results, true);
    printMetric("processor time per frame in ms, all threads of the process (the rasteriser's included)",
                &SystemResults::cpuMs, shown, results, false);
}

void usage()
{
    std::printf("usage: bench_render [--rounds N] [--systems ours,sdl-gles2,sdl-gl,sfml] [--no-busy-frame]\n");
}

} // namespace

int main(int argc, char** argv)
{
    int rounds = 5;
    bool busyFrame = true;
    std::vector<std::string> names(std::begin(kSystems), std::end(kSystems));
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--systems" && i + 1 < argc) {
            names.clear();
            std::istringstream list(argv[++i]);
            for (std::string name; std::getline(list, name, ',');)
                names.push_back(name);
        } else if (arg == "--no-busy-frame") {
            busyFrame = false;
        } else {
            usage();
            return arg == "--help" ? 0 : 2;
        }
    }
    if (std::find(names.begin(), names.end(), "ours") == names.end())
        names.insert(names.begin(), "ours");

    std::map<std::string, SystemResults> results;
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < names.size(); ++i) {
            const std::string& name = names[(i + size_t(round)) % names.size()];
            SystemResults& got = results[name];
            if (!got.skipped.empty() && got.frameMs.empty())
                continue; // it could not draw here
            std::printf("round %d/%d: %s\n", round + 1, rounds, name.c_str());
            parse(inChild([&](FILE* out) { measureSystem(name, out); }), got);
        }
    }
    printTable(names, results, rounds);

    if (busyFrame) {
        std::printf("\nbusy frame (ours):\n");
        std::string text = inChild([](FILE*) {
            bench::OurSystem ours;
            std::string why;
            if (!ours.open(why)) {
                std::printf("  skipped: %s\n", why.c_str());
                return;
            }
            bench::measureBusyFrame(ours.renderer(), ours.ball());
        });
        if (!text.empty())
            std::printf("  %s", text.c_str());
    }
    return 0;
}
