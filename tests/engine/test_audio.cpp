/*
 * Exercises the audio code at three levels: the shared engine on its silent backend, the same
 * engine playing through SDL2_mixer, and the peak limiter on plain float buffers. The engine is
 * one instance for the whole process, so the fixture puts it on a silent backend with full volumes
 * before a test and makes it silent again afterwards. Tests start sounds from files in a temporary
 * folder, then read back states by effect id, the log, or the engine's record of calls from a mark
 * onwards. The last test joins the levels: it renders a real mix to disk and measures its peak.
 */
#include "engine/audio/AudioComponent.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/sdl/MixerAudioBackend.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

using engine::AudioCall;
using engine::AudioEngine;
using engine::EffectState;

namespace {

namespace fs = std::filesystem;

// The directory is a string macro set by the build. Only the mp3 and ogg tones come from here; the
// WAV files are generated for each test.
const std::string kFixtures = std::string(VELLUTO_FIXTURES_DIR) + "/audio/";

// Writes the lowest `bytes` bytes of the value, least significant first, whatever the byte order
// of the host. 22050 is 0x5622, so four bytes come out as 22 56 00 00.
void writeLittleEndian(std::ofstream& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(char((value >> (8 * i)) & 0xff));
}

// A mono 16-bit PCM sine, long enough to still be playing while a test looks at it.
void writeToneWav(const fs::path& path, float seconds)
{
    const uint32_t rate = 22050;
    // Two seconds give 44100 samples, which take 88200 bytes in the data chunk.
    const auto samples = uint32_t(float(rate) * seconds);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 8 + 16 for the format
    // chunk, 8 for the data header, then the samples. Two seconds give 36 + 88200 = 88236.
    writeLittleEndian(out, 36 + samples * 2, 4);
    out.write("WAVEfmt ", 8);
    // Length of the format chunk's body. The six fields that follow must add up to it: 2 + 2 + 4 +
    // 4 + 2 + 2.
    writeLittleEndian(out, 16, 4);
    writeLittleEndian(out, 1, 2); // PCM
    writeLittleEndian(out, 1, 2); // mono
    writeLittleEndian(out, rate, 4);
    // Bytes per second, bytes per frame and bits per sample all follow from mono 16-bit: 44100, 2
    // and 16. They have to change together if the format does.
    writeLittleEndian(out, rate * 2, 4);
    writeLittleEndian(out, 2, 2);
    writeLittleEndian(out, 16, 2);
    out.write("data", 4);
    writeLittleEndian(out, samples * 2, 4);
    // The peak of 8000 is about a quarter of the 16-bit range. Negative samples go through int16_t
    // first so that the unsigned value keeps their two's complement bits: -1 is written as ff ff.
    for (uint32_t i = 0; i < samples; ++i)
        writeLittleEndian(out, uint32_t(int16_t(8000 * std::sin(float(i) * 0.2f))) & 0xffff, 2);
}

// Base for the tests that need the engine. `audio` is not created anew for each test, so a test
// can't assume that ids start at 1 or that the record of calls is empty; compare ids with one
// another and take a mark first.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep the folders apart, both between tests of one run
        // and between test processes running at the same time.
        folder = fs::temp_directory_path() / ("velluto_audio_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        writeToneWav(folder / "tone.wav", 2.0f);
        writeToneWav(folder / "other.wav", 2.0f);
        // Plain text under an mp3 name: the file can be opened, so decoding is the step that
        // fails. The temporary stream closes at the end of the statement, which puts the text on
        // disk before a test reads it.
        std::ofstream(folder / "broken.mp3") << "this is not a sound";
        audio->useSilentBackend();
        // Volumes belong to the shared engine. The rendering test leaves the music at 0.8, for
        // example, and this keeps such a value out of the next test.
        audio->setMusicVolume(1.0f);
        audio->setEffectsVolume(1.0f);
    }

    void TearDown() override
    {
        // Order matters: autoreleased nodes and components go first, while the test's backend is
        // still there, then the backend that played the files, and only then the files themselves.
        engine::AutoreleasePool::instance().drain();
        audio->useSilentBackend();
        fs::remove_all(folder);
    }

    std::string file(const std::string& name) const { return (folder / name).string(); }

    AudioEngine* audio = AudioEngine::getInstance();
    fs::path folder;
};

TEST_F(AudioTest, EffectIdsIncreaseAndAreNeverReused)
{
    engine::LogCapture log;
    std::vector<int> ids;
    ids.push_back(audio->playEffect(file("tone.wav")));
    ids.push_back(audio->playEffect(file("tone.wav"), true));
    // With n as the first id, the loop gets n + 1, this call uses up n + 2 although it returns
    // kFailedEffectId, and the last effect gets n + 3. The silent backend thus notices a missing
    // file too.
    const int failed = audio->playEffect(file("missing.wav"));
    audio->stopAllEffects();
    audio->useSilentBackend(); // a new backend does not restart the count
    ids.push_back(audio->playEffect(file("other.wav")));

    EXPECT_EQ(failed, AudioEngine::kFailedEffectId);
    EXPECT_GE(ids[0], 1);
    EXPECT_EQ(ids[1], ids[0] + 1);
    // The failed play used up an id, so the same calls give the same ids whichever backend plays.
    EXPECT_EQ(ids[2], ids[1] + 2);
}

TEST_F(AudioTest, EffectsStopPauseAndResumeById)
{
    // Both effects loop because a loop on the silent backend holds its state until a call changes
    // it, while a one-shot would already be Stopped before the first check.
    const int first = audio->playEffect(file("tone.wav"), true);
    const int second = audio->playEffect(file("other.wav"), true);

    audio->pauseEffect(first);
    EXPECT_EQ(audio->getEffectState(first), EffectState::Paused);
    EXPECT_EQ(audio->getEffectState(second), EffectState::Playing);

    audio->resumeEffect(first);
    audio->stopEffect(second);
    EXPECT_EQ(audio->getEffectState(first), EffectState::Playing);
    EXPECT_EQ(audio->getEffectState(second), EffectState::Stopped);

    // A stopped effect stays stopped; unknown ids are ignored.
    audio->resumeEffect(second);
    audio->pauseEffect(999999);
    // A caller may hand the result of a failed play straight to stopEffect without testing it.
    audio->stopEffect(AudioEngine::kFailedEffectId);
    EXPECT_EQ(audio->getEffectState(second), EffectState::Stopped);
    EXPECT_EQ(audio->getEffectState(first), EffectState::Playing);

    // With no clock, a silent one-shot is over as soon as it started.
    EXPECT_EQ(audio->getEffectState(audio->playEffect(file("tone.wav"))), EffectState::Stopped);
}

TEST_F(AudioTest, AllEffectsStopPauseAndResumeTogether)
{
    const int first = audio->playEffect(file("tone.wav"), true);
    const int second = audio->playEffect(file("other.wav"), true);
    // One effect is paused by hand before all of them are. The single resumeAllEffects below
    // brings back both, so pauses are not counted, and a pause by id is not kept apart from a
    // pause of everything.
    audio->pauseEffect(first);

    audio->pauseAllEffects();
    EXPECT_EQ(audio->getEffectState(first), EffectState::Paused);
    EXPECT_EQ(audio->getEffectState(second), EffectState::Paused);

    audio->resumeAllEffects();
    EXPECT_EQ(audio->getEffectState(first), EffectState::Playing);
    EXPECT_EQ(audio->getEffectState(second), EffectState::Playing);

    audio->stopAllEffects();
    EXPECT_EQ(audio->getEffectState(first), EffectState::Stopped);
    EXPECT_EQ(audio->getEffectState(second), EffectState::Stopped);
}

TEST_F(AudioTest, MusicPausesResumesAndRestartsTheSamePiece)
{
    ASSERT_TRUE(audio->playMusic(file("tone.wav")));
    EXPECT_TRUE(audio->isMusicPlaying());

    // Two pauses (background twice) are undone by one resume.
    audio->pauseMusic();
    audio->pauseMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();
    EXPECT_TRUE(audio->isMusicPlaying());

    // Asking for the same piece while paused plays it again, audibly.
    audio->pauseMusic();
    // Taken after the first playMusic, so the list below holds the second start alone. It shows
    // that the piece was started anew and not merely resumed.
    const uint64_t mark = audio->mark();
    ASSERT_TRUE(audio->playMusic(file("tone.wav")));
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_EQ(audio->startedSince(mark), std::vector<std::string>{file("tone.wav")});

    audio->stopMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic(); // nothing to resume after a stop
    EXPECT_FALSE(audio->isMusicPlaying());
}

TEST_F(AudioTest, MissingMusicIsLoggedAndLeavesTheChannelSilent)
{
    // Something has to be playing first: the point is that a failed playMusic also ends the
    // previous piece instead of letting it run on.
    ASSERT_TRUE(audio->playMusic(file("tone.wav")));
    engine::LogCapture log;
    EXPECT_FALSE(audio->playMusic(file("missing.mp3")));
    EXPECT_TRUE(log.contains(file("missing.mp3")));
    EXPECT_FALSE(audio->isMusicPlaying());
}

TEST_F(AudioTest, RecordKeepsEveryCallAsMade)
{
    engine::LogCapture log;
    const uint64_t mark = audio->mark();
    audio->playMusic(file("tone.wav"), false);
    const int id = audio->playEffect(file("other.wav"), true, 1.5f, -0.5f, 0.25f);
    audio->playEffect(file("missing.wav"));
    audio->pauseEffect(id);
    audio->setEffectsVolume(2.0f);

    // Only sounds that really started count, in the order they started.
    EXPECT_EQ(audio->startedSince(mark), (std::vector<std::string>{file("tone.wav"), file("other.wav")}));
    EXPECT_TRUE(audio->startedSince(audio->mark()).empty());

    std::vector<AudioCall> calls;
    // A mark is the sequence number the next call will get, so >= picks exactly the calls made
    // after it was taken.
    for (const AudioCall& call : audio->getCalls())
        if (call.sequence >= mark)
            calls.push_back(call);
    // Music, effect, failed effect, pause, volume. A call is recorded whether or not it made a
    // sound, and reading the record or taking a mark adds nothing to it.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].kind, AudioCall::Kind::PlayMusic);
    EXPECT_FALSE(calls[0].loop);
    EXPECT_EQ(calls[1].kind, AudioCall::Kind::PlayEffect);
    EXPECT_EQ(calls[1].effectId, id);
    EXPECT_TRUE(calls[1].loop);
    EXPECT_FLOAT_EQ(calls[1].pitch, 1.5f);
    EXPECT_FLOAT_EQ(calls[1].pan, -0.5f);
    EXPECT_FLOAT_EQ(calls[1].gain, 0.25f);
    EXPECT_EQ(calls[2].file, file("missing.wav"));
    EXPECT_FALSE(calls[2].started);
    EXPECT_EQ(calls[2].effectId, AudioEngine::kFailedEffectId);
    EXPECT_EQ(calls[3].kind, AudioCall::Kind::PauseEffect);
    EXPECT_EQ(calls[3].effectId, id);
    // 2.0 was asked for. The volume is limited to 1.0, and the record holds the limited value, the
    // same one the getter returns.
    EXPECT_FLOAT_EQ(calls[4].volume, 1.0f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
}

TEST_F(AudioTest, RecordStaysBoundedAndKeepsTheLatestCalls)
{
    // Ten calls more than the record can hold, so its oldest entries have to go. stopEffect serves
    // as filler because it is recorded even when the id names no playing effect.
    for (size_t i = 0; i < AudioEngine::kMaxRecordedCalls + 10; ++i)
        audio->stopEffect(int(i));
    // A mark is a sequence number and not an index into the record, so it stays valid when the
    // next call pushes the oldest entry out.
    const uint64_t mark = audio->mark();
    audio->playEffect(file("tone.wav"));
    EXPECT_EQ(audio->getCalls().size(), AudioEngine::kMaxRecordedCalls);
    EXPECT_EQ(audio->startedSince(mark), std::vector<std::string>{file("tone.wav")});
}

TEST_F(AudioTest, ComponentPlaysItsFileAndStopsItsLoopWhenDetached)
{
    engine::AudioComponent* component = engine::AudioComponent::create(file("tone.wav"), true);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->getName(), "Audio");
    component->setVolume(0.5f);
    engine::Node* node = engine::Node::create();
    // The test holds its own reference until the release below, so the node's life does not depend
    // on when the autorelease pool is drained.
    node->retain();
    ASSERT_TRUE(node->addComponent(component));

    const int id = component->playAudio();
    ASSERT_NE(id, AudioEngine::kFailedEffectId);
    EXPECT_EQ(component->getEffectId(), id);
    EXPECT_TRUE(audio->getCalls().back().loop);
    // The component's volume travels as the gain of this one play; the engine's effects volume is
    // not involved.
    EXPECT_FLOAT_EQ(audio->getCalls().back().gain, 0.5f);
    EXPECT_EQ(audio->getEffectState(id), EffectState::Playing);

    // Nobody calls stopEffect here: leaving the node is what ends the loop, which would otherwise
    // play on without an owner. From this point the test uses the saved id and not the component,
    // since the node has let go of it.
    node->removeComponent(component);
    EXPECT_EQ(audio->getEffectState(id), EffectState::Stopped);
    node->release();

    engine::LogCapture log;
    // This one is never attached to a node. Its play still reaches the engine, and the failure
    // shows in the returned id and in the log.
    engine::AudioComponent* missing = engine::AudioComponent::create(file("missing.mp3"));
    EXPECT_EQ(missing->playAudio(), AudioEngine::kFailedEffectId);
    EXPECT_TRUE(log.contains(file("missing.mp3")));
}

// --- the SDL2_mixer backend (CTest runs it with SDL_AUDIODRIVER=dummy) -------------------------

class MixerAudioTest : public AudioTest {
protected:
    // The base setup comes first, as it selects the silent backend and would undo an open mixer. A
    // failed ASSERT in SetUp keeps the test body from running, so the tests of this fixture can
    // rely on the mixer being there.
    void SetUp() override
    {
        AudioTest::SetUp();
        // CTest sets it; this keeps a direct run of the binary working on a machine without sound.
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_TRUE(audio->openDevice(engine::MixerAudioBackend::open))
            << "SDL_AUDIODRIVER=" << std::getenv("SDL_AUDIODRIVER");
        // The name is checked as well because many of the state checks below would also pass on
        // the silent backend.
        ASSERT_STREQ(audio->getBackendName(), "sdl2_mixer");
    }
};

TEST_F(MixerAudioTest, DecodesAndPlaysWavMp3AndOgg)
{
    // Each format is tried both as an effect and as music. SDL2_mixer has separate loaders for
    // chunks and for music, so success with one says nothing about the other.
    for (const std::string& path : {file("tone.wav"), kFixtures + "tone.mp3", kFixtures + "tone.ogg"}) {
        SCOPED_TRACE(path);
        // A loop keeps playing however short the file is, so the states below depend on the calls
        // alone and not on timing.
        const int id = audio->playEffect(path, true);
        ASSERT_NE(id, AudioEngine::kFailedEffectId);
        EXPECT_EQ(audio->getEffectState(id), EffectState::Playing);
        audio->pauseEffect(id);
        EXPECT_EQ(audio->getEffectState(id), EffectState::Paused);
        audio->resumeEffect(id);
        EXPECT_EQ(audio->getEffectState(id), EffectState::Playing);
        audio->stopEffect(id);
        EXPECT_EQ(audio->getEffectState(id), EffectState::Stopped);

        ASSERT_TRUE(audio->playMusic(path));
        EXPECT_TRUE(audio->isMusicPlaying());
        audio->pauseMusic();
        EXPECT_FALSE(audio->isMusicPlaying());
        audio->resumeMusic();
        EXPECT_TRUE(audio->isMusicPlaying());
        audio->stopMusic(true);
        EXPECT_FALSE(audio->isMusicPlaying());
    }
}

TEST_F(MixerAudioTest, MissingAndUndecodableFilesAreLoggedWithTheirPath)
{
    for (const char* name : {"missing.wav", "broken.mp3"}) {
        SCOPED_TRACE(name);
        engine::LogCapture log;
        EXPECT_EQ(audio->playEffect(file(name)), AudioEngine::kFailedEffectId);
        EXPECT_FALSE(audio->playMusic(file(name)));
        EXPECT_FALSE(audio->preloadEffect(file(name)));
        // Three calls, three lines: each failure is logged once, and an earlier failure does not
        // silence a later attempt at the same file.
        ASSERT_EQ(log.lines().size(), 3u);
        for (const std::string& line : log.lines())
            EXPECT_NE(line.find(file(name)), std::string::npos) << line;
    }
}

TEST_F(MixerAudioTest, BusyChannelsGiveWayOldestOneShotFirstButKeepLoops)
{
    std::vector<int> ids;
    // Fills every channel, with one-shots at even positions and loops at odd ones. ids[0] and
    // ids[2] are one-shots, ids[1] is a loop. The checks need at least three channels, and they
    // need the two-second tones to be still playing when the extra effect arrives.
    for (int i = 0; i < engine::MixerAudioBackend::kEffectChannels; ++i)
        ids.push_back(audio->playEffect(file("tone.wav"), i % 2 == 1));
    const int newest = audio->playEffect(file("other.wav"));
    ASSERT_NE(newest, AudioEngine::kFailedEffectId);
    EXPECT_EQ(audio->getEffectState(ids[0]), EffectState::Stopped); // the oldest one-shot
    EXPECT_EQ(audio->getEffectState(ids[1]), EffectState::Playing); // a loop
    EXPECT_EQ(audio->getEffectState(ids[2]), EffectState::Playing);
    EXPECT_EQ(audio->getEffectState(newest), EffectState::Playing);

    // Every channel a loop: the new effect is refused rather than cutting one.
    audio->stopAllEffects();
    for (int i = 0; i < engine::MixerAudioBackend::kEffectChannels; ++i)
        audio->playEffect(file("tone.wav"), true);
    engine::LogCapture log;
    EXPECT_EQ(audio->playEffect(file("other.wav")), AudioEngine::kFailedEffectId);
    EXPECT_TRUE(log.contains(file("other.wav")));
}

TEST_F(AudioTest, NoDeviceFallsBackToSilenceWithOneLogLine)
{
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer that getenv returned. The pointer itself is
    // only tested for null afterwards, to tell an unset variable from an empty one.
    const std::string saved = previous ? previous : "";
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    engine::LogCapture log;
    const bool opened = audio->openDevice(engine::MixerAudioBackend::open);
    if (previous)
        ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");

    EXPECT_FALSE(opened);
    EXPECT_STREQ(audio->getBackendName(), "silent");
    EXPECT_EQ(log.lines().size(), 1u);
    // After the fallback the engine is still usable: a play gets a real id, so game code needs no
    // special case for a machine without sound.
    EXPECT_NE(audio->playEffect(file("tone.wav")), AudioEngine::kFailedEffectId);
}

} // namespace

// --- the limiter ---------------------------------------------------------------------------------

namespace {

constexpr int kRate = 44100;
// Counted in frames. Buffers here hold two floats per frame, so offsets into them use twice this
// number.
constexpr size_t kLookAhead = engine::PeakLimiter::kLookAheadFrames;

// A stereo sine of `amplitude`, with a burst of `burstAmplitude` from `burstFrom` for `burstFrames`.
std::vector<float> stereoSine(size_t frames, float amplitude, size_t burstFrom = 0, size_t burstFrames = 0,
                              float burstAmplitude = 0.0f)
{
    std::vector<float> samples(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        // The range is half open, so the default burstFrames of 0 means no burst at all. The
        // sine's phase runs on through the burst; only its amplitude changes.
        const bool burst = i >= burstFrom && i < burstFrom + burstFrames;
        const float value = (burst ? burstAmplitude : amplitude) * std::sin(float(i) * 0.07f);
        samples[2 * i] = value;
        // The right channel mirrors the left. Both have the same absolute peak while their sum is
        // zero, so a limiter that judged the level by the sum of the channels would see silence.
        samples[2 * i + 1] = -value;
    }
    return samples;
}

// Largest absolute sample of both channels. `from` is an index into the samples, not a frame
// number; an empty range gives 0.
float peakOf(const std::vector<float>& samples, size_t from = 0)
{
    float peak = 0.0f;
    for (size_t i = from; i < samples.size(); ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

} // namespace

TEST(PeakLimiterTest, AStreamUnderTheCeilingOnlyComesOutLater)
{
    const std::vector<float> input = stereoSine(4000, 0.85f);
    // process works in place, so the input is kept apart for the comparison.
    std::vector<float> output = input;
    engine::PeakLimiter limiter(kRate, 2);
    limiter.process(output.data(), output.size());
    // The delay is kLookAhead frames, hence 2 * kLookAhead samples. Values must match exactly, not
    // nearly: below the ceiling the gain stays at 1 and leaves each sample as it was.
    for (size_t i = 0; i + 2 * kLookAhead < output.size(); ++i)
        ASSERT_EQ(output[i + 2 * kLookAhead], input[i]) << i;
    EXPECT_EQ(limiter.getGain(), 1.0f);
}

// Sounds landing on each other: the sum goes far over full scale for a moment.
TEST(PeakLimiterTest, ABurstStaysUnderTheCeilingWithoutAClickAndTheGainComesBack)
{
    const size_t burstFrom = 2000;
    const size_t burstFrames = 3000;
    for (float burst : {1.2f, 2.5f, 4.0f}) {
        SCOPED_TRACE(burst);
        // One second of quiet signal, 44100 frames, follows the burst to give the gain time to
        // recover. The whole is 49100 frames, or 98200 samples.
        std::vector<float> samples = stereoSine(burstFrom + burstFrames + kRate, 0.5f, burstFrom, burstFrames, burst);
        engine::PeakLimiter limiter(kRate, 2);
        // In buffers of an odd size, as a device may ask.
        std::vector<float> gains;
        // Each step is 77 frames, 154 samples. 98200 is no multiple of that, so the last buffer is
        // cut to the 102 samples that remain. The limiter has to carry its delay and gain over
        // from one call to the next.
        for (size_t at = 0; at < samples.size(); at += 2 * 77) {
            limiter.process(samples.data() + at, std::min<size_t>(2 * 77, samples.size() - at));
            gains.push_back(limiter.getGain());
        }
        EXPECT_LE(peakOf(samples), engine::PeakLimiter::kCeiling);
        // The gain eases down over the look-ahead instead of jumping.
        const float deepest = *std::min_element(gains.begin(), gains.end());
        // The gain that brings the burst's peak down to the ceiling: a burst of 4.0 needs a
        // quarter of kCeiling. The tolerance is there because the gain is read only once per
        // buffer.
        EXPECT_NEAR(deepest, engine::PeakLimiter::kCeiling / burst, 0.01f);
        // An even descent from 1 to the deepest gain over the look-ahead loses (1 - deepest) /
        // kLookAhead per frame, and two readings lie 77 frames apart. Rising gain gives a negative
        // difference, so only the way down is bounded.
        for (size_t i = 1; i < gains.size(); ++i)
            EXPECT_LE(gains[i - 1] - gains[i], (1.0f - deepest) * 77.0f / float(kLookAhead) + 1e-4f) << i;
        // A quarter of a second after the burst the quiet part passes almost whole.
        EXPECT_GT(gains.back(), 0.99f);
        // The last 2000 samples are 1000 frames, about eleven periods of the sine, enough to meet
        // its peak of 0.5 closely.
        EXPECT_GT(peakOf(samples, samples.size() - 2000), 0.49f);
    }
}

// The game's busy moment, through SDL2_mixer and the post-mix hook as the game plays it: the music
// and three effects, rendered by SDL's disk driver into a file of float frames.
TEST_F(AudioTest, MusicAndThreeEffectsTogetherNeverReachFullScale)
{
    const std::string sounds = std::string(VELLUTO_RESOURCE_DIR) + "/ios/sound/";
    const fs::path rendered = folder / "mix.raw";
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = previous ? previous : "";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", rendered.c_str(), 1);
    // A millisecond per buffer: about twenty times faster than it would play.
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);
    // The driver variables are read while the device opens, so SDL_AUDIODRIVER can be put back
    // right after. That happens before the ASSERT, which would otherwise leave the function with
    // "disk" still set for later tests.
    const bool opened = audio->openDevice(engine::MixerAudioBackend::open);
    if (previous)
        ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(opened);

    const std::vector<std::string> effects = {sounds + "general/button_general.mp3", sounds + "general/pop_up_open.mp3",
                                              sounds + "general/select.mp3"};
    // Loaded ahead so that the plays below need not wait for decoding and the effects start close
    // together.
    for (const std::string& effect : effects)
        ASSERT_TRUE(audio->preloadEffect(effect)) << effect;
    // The driver writes to the file from the moment the device is open. What is there by now comes
    // from before the first sound and is skipped when the file is read.
    const auto start = fs::file_size(rendered);
    audio->setMusicVolume(0.8f);
    ASSERT_TRUE(audio->playMusic(sounds + "bg.mp3"));
    // Looping, so that all four sound together whenever each one starts.
    for (const std::string& effect : effects)
        ASSERT_NE(audio->playEffect(effect, true), AudioEngine::kFailedEffectId);
    // 2 seconds * 44100 frames * 2 channels * 4 bytes = 705600 bytes.
    const uintmax_t twoSeconds = 2 * 44100 * 2 * sizeof(float);
    // Polls every 10 ms for at most 2000 rounds, about 20 seconds. If the file is still too short
    // by then, the byte count check below fails instead of the test hanging.
    for (int wait = 0; wait < 2000 && fs::file_size(rendered) < start + twoSeconds; ++wait)
        ::usleep(10000);
    // Replacing the mixer closes the device, so the file is complete and has stopped growing
    // before it is read.
    audio->useSilentBackend();

    std::ifstream in(rendered, std::ios::binary);
    in.seekg(std::streamoff(start));
    std::vector<float> mix(twoSeconds / sizeof(float));
    in.read(reinterpret_cast<char*>(mix.data()), std::streamsize(twoSeconds));
    ASSERT_EQ(uintmax_t(in.gcount()), twoSeconds);
    // The music alone peaks at about 0.56 and each effect at 0.8: a peak near the ceiling shows they sum.
    EXPECT_LE(peakOf(mix), engine::PeakLimiter::kCeiling);
    EXPECT_GT(peakOf(mix), 0.85f);
}
