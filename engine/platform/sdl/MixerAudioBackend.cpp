/*
 * Plays one piece of music and a fixed number of effects through SDL_mixer. open() brings up SDL
 * audio, the decoders, the device and the limiter, and the destructor takes them down.
 * playEffect() gets a decoded chunk from the cache, takes a channel, starts it and notes the
 * effect's id in _channels, where channelOf() finds it again for the calls that stop, pause,
 * resume or query one effect. The finished mix passes through limitMix() on the audio thread, so
 * the limiter must live as long as the hook is set.
 */
#include "engine/platform/sdl/MixerAudioBackend.h"

#include "engine/audio/PeakLimiter.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kStereo = 2;
constexpr int kChunkSize = 1024;

int mixerVolume(float volume)
{
    // 0.5 gives 64 of 128 and 0.3 gives 38.4, rounded to 38; values outside 0 to 1 are clamped
    // first.
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Runs on the audio thread after the mixer has summed the music and every channel.
void limitMix(void* limiter, Uint8* stream, int bytes)
{
    // The length comes in bytes and covers all channels: 1024 stereo frames are 8192 bytes, or
    // 2048 floats.
    static_cast<PeakLimiter*>(limiter)->process(reinterpret_cast<float*>(stream), size_t(bytes) / sizeof(float));
}

} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    const int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
    const int decoders = Mix_Init(wanted);
    // The mixer sums in floats, which hold the sum of loud sounds whole; the limiter then brings the
    // sum under full scale before the device converts it.
    if (Mix_OpenAudio(kSampleRate, AUDIO_F32SYS, kStereo, kChunkSize) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // A missing decoder is only logged: the device is open, and sounds in the other formats can
    // still play.
    if ((decoders & wanted) != wanted)
        log("audio: MP3 or OGG decoding unavailable: %s", Mix_GetError());
    Mix_AllocateChannels(kEffectChannels);
    std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
    // As many entries as mixer channels, so a channel number indexes both.
    backend->_channels.resize(kEffectChannels);
    int rate = kSampleRate;
    Uint16 format = AUDIO_F32SYS;
    int channels = kStereo;
    // The device may settle on another rate or channel count than asked for, so the limiter is
    // built from what the mixer reports.
    Mix_QuerySpec(&rate, &format, &channels);
    backend->_limiter = std::make_unique<PeakLimiter>(rate, channels);
    Mix_SetPostMix(limitMix, backend->_limiter.get());
    return backend;
}

MixerAudioBackend::~MixerAudioBackend()
{
    // The hook goes first, since the limiter dies with this object. Sounds are halted before their
    // data is freed, and the data is freed before the decoders and the device close.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : _chunks)
        Mix_FreeChunk(chunk);
    if (_music)
        Mix_FreeMusic(_music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// --- music ---------------------------------------------------------------------------------------

bool MixerAudioBackend::playMusic(const std::string& path, bool loop)
{
    // The same path starts the loaded piece again without loading it. After a failed load
    // _musicPath is empty, so the next call tries again.
    if (path != _musicPath) {
        stopMusic(true);
        _music = Mix_LoadMUS(path.c_str());
        if (!_music) {
            log("audio: cannot decode music %s: %s", path.c_str(), Mix_GetError());
            return false;
        }
        _musicPath = path;
    }
    if (Mix_PlayMusic(_music, loop ? -1 : 0) != 0) {
        log("audio: cannot play music %s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    // A pause from before must not hold the new piece.
    Mix_ResumeMusic();
    return true;
}

// Without releaseData the piece stays loaded for the next playMusic(). The pointer and the path
// are cleared together, as playMusic() trusts the path to tell what is loaded.
void MixerAudioBackend::stopMusic(bool releaseData)
{
    Mix_HaltMusic();
    if (releaseData && _music) {
        Mix_FreeMusic(_music);
        _music = nullptr;
        _musicPath.clear();
    }
}

void MixerAudioBackend::pauseMusic()
{
    Mix_PauseMusic();
}

void MixerAudioBackend::resumeMusic()
{
    Mix_ResumeMusic();
}

bool MixerAudioBackend::isMusicPlaying() const
{
    // The mixer counts paused music as playing, hence the second test.
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

void MixerAudioBackend::setMusicVolume(float volume)
{
    Mix_VolumeMusic(mixerVolume(volume));
}

// --- effects -------------------------------------------------------------------------------------

Mix_Chunk* MixerAudioBackend::loadChunk(const std::string& path)
{
    // Effects with the same path share one chunk. Failures are not cached, so a later call tries
    // the file again.
    if (auto it = _chunks.find(path); it != _chunks.end())
        return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        log("audio: cannot decode effect %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    _chunks.emplace(path, chunk);
    return chunk;
}

// The first idle channel wins, and a paused one counts as busy. With all busy, loops are passed
// over: one-shots with start orders 7 and 5 leave the channel of 5 to be halted.
int MixerAudioBackend::takeChannel()
{
    int oldestOneShot = -1;
    for (int channel = 0; channel < kEffectChannels; ++channel) {
        if (!Mix_Playing(channel))
            return channel;
        const Channel& entry = _channels[size_t(channel)];
        if (!entry.loop && (oldestOneShot < 0 || entry.startOrder < _channels[size_t(oldestOneShot)].startOrder))
            oldestOneShot = channel;
    }
    if (oldestOneShot >= 0)
        Mix_HaltChannel(oldestOneShot);
    return oldestOneShot;
}

int MixerAudioBackend::channelOf(int effectId) const
{
    for (int channel = 0; channel < kEffectChannels; ++channel)
        if (_channels[size_t(channel)].effectId == effectId)
            return Mix_Playing(channel) ? channel : -1;
    return -1;
}

int MixerAudioBackend::channelVolume(float gain) const
{
    // The product is clamped, not the gain: volume 0.5 with gain 0.5 gives 32 of 128, with gain 3
    // the full 128.
    return mixerVolume(_effectsVolume * gain);
}

bool MixerAudioBackend::playEffect(int id, const std::string& path, bool loop, float /*pitch*/, float pan, float gain)
{
    Mix_Chunk* chunk = loadChunk(path);
    if (!chunk)
        return false;
    const int channel = takeChannel();
    if (channel < 0) {
        log("audio: all %d effect channels hold loops; %s not played", kEffectChannels, path.c_str());
        return false;
    }
    Mix_Volume(channel, channelVolume(gain));
    // Left and right at full for the centre, the far side fading out towards either edge.
    const float clampedPan = std::clamp(pan, -1.0f, 1.0f);
    // A pan of 0.5 gives left 127.5, rounded to 128, and right 255; a pan of -1 gives 255 and 0.
    const auto left = Uint8(std::lround(255.0f * std::min(1.0f, 1.0f - clampedPan)));
    const auto right = Uint8(std::lround(255.0f * std::min(1.0f, 1.0f + clampedPan)));
    Mix_SetPanning(channel, left, right);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        log("audio: cannot play effect %s: %s", path.c_str(), Mix_GetError());
        return false;
    }
    // Written only once the sound has started. The gain is kept without the effects volume, so
    // setEffectsVolume() can work the product out afresh.
    _channels[size_t(channel)] = Channel{id, loop, gain, ++_startCounter};
    return true;
}

void MixerAudioBackend::stopEffect(int id)
{
    if (int channel = channelOf(id); channel >= 0)
        Mix_HaltChannel(channel);
}

void MixerAudioBackend::pauseEffect(int id)
{
    if (int channel = channelOf(id); channel >= 0)
        Mix_Pause(channel);
}

void MixerAudioBackend::resumeEffect(int id)
{
    if (int channel = channelOf(id); channel >= 0)
        Mix_Resume(channel);
}

void MixerAudioBackend::stopAllEffects()
{
    // Channel -1 means all of them. The entries stay, but channelOf() then finds nothing playing,
    // so the effects read as stopped.
    Mix_HaltChannel(-1);
}

void MixerAudioBackend::pauseAllEffects()
{
    Mix_Pause(-1);
}

void MixerAudioBackend::resumeAllEffects()
{
    Mix_Resume(-1);
}

EffectState MixerAudioBackend::getEffectState(int id) const
{
    const int channel = channelOf(id);
    if (channel < 0)
        return EffectState::Stopped;
    return Mix_Paused(channel) ? EffectState::Paused : EffectState::Playing;
}

void MixerAudioBackend::setEffectsVolume(float volume)
{
    _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    // Idle channels are set too, harmlessly: playEffect() sets the volume again before it starts a
    // sound.
    for (int channel = 0; channel < kEffectChannels; ++channel)
        Mix_Volume(channel, channelVolume(_channels[size_t(channel)].gain));
}

void MixerAudioBackend::unloadEffect(const std::string& path)
{
    auto it = _chunks.find(path);
    if (it == _chunks.end())
        return;
    // Several channels may share the chunk, paused ones included; each is halted before the
    // samples are freed.
    for (int channel = 0; channel < kEffectChannels; ++channel)
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == it->second)
            Mix_HaltChannel(channel);
    Mix_FreeChunk(it->second);
    _chunks.erase(it);
}

} // namespace engine
