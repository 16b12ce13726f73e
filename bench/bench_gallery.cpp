// The gallery over a large album: listing 5,000 photos newest first, and one photo's preview when it
// is kept and when it is first made from a 1080 x 1920 photo.

#include "Classes/common/gallery/PhotoLibrary.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path freshFolder(const std::string& name)
{
    const fs::path folder = fs::temp_directory_path() / ("velluto-bench-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void listAlbum(benchmark::State& state)
{
    const fs::path folder = freshFolder("list");
    // The listing reads names and types only: the files' content does not matter.
    for (int64_t index = 0; index < state.range(0); ++index)
        std::ofstream(folder / (std::to_string(1700000000000 + index * 1000) + ".jpg")) << "x";
    const PhotoLibrary library(folder.string());
    for (auto _ : state)
        benchmark::DoNotOptimize(library.list());
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
    fs::remove_all(folder);
}

// range(0): 1 when the preview is kept, 0 when each one is made from the photo.
void previewOfAPhoto(benchmark::State& state)
{
    const fs::path folder = freshFolder("preview");
    std::vector<uint8_t> pixels(size_t(1080) * 1920 * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(i * 7 % 251);
    engine::RefPtr<engine::Image> photo = engine::Image::create();
    photo->initWithRGBA(1080, 1920, std::move(pixels));
    const std::string path = (folder / "1700000000000.jpg").string();
    photo->saveToFile(path, false);
    const PhotoLibrary library(folder.string());
    const bool kept = state.range(0) == 1;
    for (auto _ : state) {
        if (!kept) {
            state.PauseTiming();
            fs::remove(library.previewPath(path));
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(library.loadPreview(path));
        // As the frame's end does: the decoded pictures go.
        engine::AutoreleasePool::instance().drain();
    }
    fs::remove_all(folder);
}

} // namespace

BENCHMARK(listAlbum)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(previewOfAPhoto)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
