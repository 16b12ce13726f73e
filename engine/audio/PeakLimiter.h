#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Keeps a mixed stream of interleaved float frames under a ceiling, so that sounds landing on each
// other dip the mix for a moment instead of clipping it.
//
// A look-ahead brick-wall limiter: the output is the input delayed by kLookAheadFrames, times a gain
// that has already eased down to what the loudest coming sample needs when that sample leaves, and
// that recovers towards 1 over kReleaseSeconds once the loud part has passed. No output sample is ever
// above the ceiling; a stream that stays under it passes unchanged (only delayed).
class PeakLimiter {
public:
    // About -1 dB below full scale, leaving room for the device's own conversion.
    static constexpr float kCeiling = 0.89f;
    static constexpr float kReleaseSeconds = 0.25f;
    // 1.5 ms at 44.1 kHz: long enough to ease the gain down without a click.
    static constexpr size_t kLookAheadFrames = 64;

    PeakLimiter(int sampleRate, int channels, float ceiling = kCeiling);

    // Limits `count` interleaved samples (whole frames of `channels` samples) in place.
    void process(float* samples, size_t count);
    // The gain applied to the latest frame put out: 1 when nothing is being limited.
    float getGain() const { return _appliedGain; }

private:
    size_t _channels;
    float _ceiling;
    float _release;
    // The last kLookAheadFrames input frames, oldest at _cursor.
    std::vector<float> _delayed;
    // The gain each frame needs on its own, for those frames and the one put out last.
    std::vector<float> _needed;
    size_t _neededCursor = 0;
    // The last kLookAheadFrames gains of the envelope, averaged into the applied gain.
    std::vector<float> _envelopeHistory;
    double _envelopeSum;
    float _envelope = 1.0f;
    float _appliedGain = 1.0f;
    size_t _cursor = 0;
};

} // namespace engine
