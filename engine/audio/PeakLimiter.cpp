#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

PeakLimiter::PeakLimiter(int sampleRate, int channels, float ceiling)
    : _channels(size_t(std::max(1, channels))), _ceiling(ceiling),
      // The envelope closes this share of its distance to 1 every frame: 99% of the way in kReleaseSeconds.
      _release(1.0f - std::pow(0.01f, 1.0f / (kReleaseSeconds * float(std::max(1, sampleRate))))),
      _delayed(kLookAheadFrames * _channels, 0.0f),
      // The frame leaving the delay and every frame behind it.
      _needed(kLookAheadFrames + 1, 1.0f), _envelopeHistory(kLookAheadFrames, 1.0f),
      _envelopeSum(double(kLookAheadFrames))
{
}

void PeakLimiter::process(float* samples, size_t count)
{
    const size_t frames = count / _channels;
    for (size_t frame = 0; frame < frames; ++frame) {
        float* in = samples + frame * _channels;
        float peak = 0.0f;
        for (size_t c = 0; c < _channels; ++c)
            peak = std::max(peak, std::fabs(in[c]));
        _needed[_neededCursor] = peak > _ceiling ? _ceiling / peak : 1.0f;
        _neededCursor = (_neededCursor + 1) % _needed.size();

        // The envelope never stands above what any frame still in the delay needs; it then climbs back.
        const float windowNeed = *std::min_element(_needed.begin(), _needed.end());
        _envelope = std::min(windowNeed, _envelope + (1.0f - _envelope) * _release);
        // Averaging the envelope over the look-ahead turns its steps into ramps. Every value averaged for
        // the frame leaving now was taken while that frame's need was in the window, so none is above it.
        _envelopeSum += double(_envelope) - double(_envelopeHistory[_cursor]);
        _envelopeHistory[_cursor] = _envelope;
        _appliedGain = float(_envelopeSum / double(kLookAheadFrames));

        float* delayed = _delayed.data() + _cursor * _channels;
        for (size_t c = 0; c < _channels; ++c) {
            const float out = delayed[c] * _appliedGain;
            delayed[c] = in[c];
            // Rounding in the running sum must not let a sample through above the ceiling.
            in[c] = std::clamp(out, -_ceiling, _ceiling);
        }
        _cursor = (_cursor + 1) % kLookAheadFrames;
    }
}

} // namespace engine
