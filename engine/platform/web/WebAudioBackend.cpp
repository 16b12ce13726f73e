/*
 * Forwards the audio interface to C-linkage functions that do the playing. The object holds no
 * state of its own: the effect ids and paths passed through are all that tie one call to another.
 * open() has to succeed before an instance exists, and the destructor closes what it opened.
 * Results come back as ints, where zero means no, and are turned into bool or EffectState here.
 */
#include "engine/platform/web/WebAudioBackend.h"

extern "C" {
// C linkage keeps these names unmangled, so they must match their definitions letter for letter.
int velluto_audio_open();
void velluto_audio_close();
int velluto_audio_play_music(const char* path, int loop);
void velluto_audio_stop_music(int releaseData);
void velluto_audio_pause_music();
void velluto_audio_resume_music();
int velluto_audio_music_playing();
void velluto_audio_set_music_volume(float volume);
int velluto_audio_play_effect(int id, const char* path, int loop, float pitch, float pan, float gain);
void velluto_audio_stop_effect(int id);
void velluto_audio_pause_effect(int id);
void velluto_audio_resume_effect(int id);
void velluto_audio_stop_all_effects();
void velluto_audio_pause_all_effects();
void velluto_audio_resume_all_effects();
int velluto_audio_effect_state(int id);
void velluto_audio_set_effects_volume(float volume);
int velluto_audio_preload_effect(const char* path);
void velluto_audio_unload_effect(const char* path);
}

namespace engine {

std::unique_ptr<WebAudioBackend> WebAudioBackend::open(std::string& error)
{
    if (!velluto_audio_open()) {
        error = "this browser has no Web Audio";
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<WebAudioBackend>(new WebAudioBackend());
}

WebAudioBackend::~WebAudioBackend()
{
    // The call takes no handle, so it closes the audio as a whole and not one instance's share.
    velluto_audio_close();
}

bool WebAudioBackend::playMusic(const std::string& path, bool loop)
{
    // The pointer belongs to the caller's string: a path needed after this call returns has to be
    // copied during it.
    return velluto_audio_play_music(path.c_str(), loop) != 0;
}

void WebAudioBackend::stopMusic(bool releaseData)
{
    velluto_audio_stop_music(releaseData);
}

void WebAudioBackend::pauseMusic()
{
    velluto_audio_pause_music();
}

void WebAudioBackend::resumeMusic()
{
    velluto_audio_resume_music();
}

bool WebAudioBackend::isMusicPlaying() const
{
    return velluto_audio_music_playing() != 0;
}

void WebAudioBackend::setMusicVolume(float volume)
{
    velluto_audio_set_music_volume(volume);
}

bool WebAudioBackend::playEffect(int id, const std::string& path, bool loop, float pitch, float pan, float gain)
{
    // The caller picks the id, and the later stop, pause, resume and state calls find the effect
    // by it.
    return velluto_audio_play_effect(id, path.c_str(), loop, pitch, pan, gain) != 0;
}

void WebAudioBackend::stopEffect(int id)
{
    velluto_audio_stop_effect(id);
}

void WebAudioBackend::pauseEffect(int id)
{
    velluto_audio_pause_effect(id);
}

void WebAudioBackend::resumeEffect(int id)
{
    velluto_audio_resume_effect(id);
}

void WebAudioBackend::stopAllEffects()
{
    velluto_audio_stop_all_effects();
}

void WebAudioBackend::pauseAllEffects()
{
    velluto_audio_pause_all_effects();
}

void WebAudioBackend::resumeAllEffects()
{
    velluto_audio_resume_all_effects();
}

EffectState WebAudioBackend::getEffectState(int id) const
{
    // The numbers are a contract with the function behind the call: 1 is playing, 2 is paused, and
    // 0 or another value reads as stopped.
    switch (velluto_audio_effect_state(id)) {
    case 1:
        return EffectState::Playing;
    case 2:
        return EffectState::Paused;
    default:
        return EffectState::Stopped;
    }
}

void WebAudioBackend::setEffectsVolume(float volume)
{
    velluto_audio_set_effects_volume(volume);
}

bool WebAudioBackend::preloadEffect(const std::string& path)
{
    return velluto_audio_preload_effect(path.c_str()) != 0;
}

void WebAudioBackend::unloadEffect(const std::string& path)
{
    velluto_audio_unload_effect(path.c_str());
}

} // namespace engine
