// The limiter over one device buffer (1024 stereo float frames, 23 ms at 44.1 kHz), as the mixer's
// post-mix hook runs it on the audio thread: a mix under the ceiling, and one limited all the way.

#include "engine/audio/PeakLimiter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr size_t kFrames = 1024;

void limitBuffer(benchmark::State& state)
{
    const float amplitude = float(state.range(0)) / 100.0f;
    std::vector<float> source(kFrames * 2);
    for (size_t i = 0; i < kFrames; ++i)
        source[2 * i] = source[2 * i + 1] = amplitude * std::sin(float(i) * 0.05f);
    engine::PeakLimiter limiter(44100, 2);
    std::vector<float> buffer(source.size());
    for (auto _ : state) {
        buffer = source;
        limiter.process(buffer.data(), buffer.size());
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kFrames));
}

} // namespace

// Amplitude in hundredths of full scale: 50 passes untouched, 170 is four sounds landing together.
BENCHMARK(limitBuffer)->Arg(50)->Arg(170);

BENCHMARK_MAIN();
