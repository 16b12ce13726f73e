#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/NodeServices.h"

#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class ActionManager;
class AudioEngine;
class Director;
class EventDispatcher;
class FileUtils;
class Launcher;
struct Platform;
class Scheduler;
class Settings;
class SpriteFrameCache;
class TextureCache;

// Everything the engine keeps for one run of a game: the frame loop's services (scheduler, actions,
// event dispatcher, and the director with its renderer, view and scenes), the texture and sprite-frame
// caches, the sound, the files, the settings and the launcher, and the game's single objects
// (single()). A host builds one from its platform's pieces and runs the game in it; each test builds
// a fresh one. Destroying it
// exits and releases every scene, then drops the game's single objects and the services.
//
// The runtime made last and not yet destroyed is the current one (runtimes nest: the newest must go
// first). The engine's own code reaches its services through what it was handed: a node through the
// services it was made with (NodeServices), the director and the caches through their constructors
// (engine/README.md). The current runtime serves the getInstance() of the game's framework and the
// code that runs before any node exists. When no host or test has made one, a runtime of the
// process's own is made on first use and lives to the end. Main thread only.
class Runtime final : public NodeServices {
public:
    // The services on their defaults: files under the current folder, the user's settings file, a
    // launcher that only records (RecordingLauncher).
    Runtime();
    // With the platform's file system, settings file and launcher; the host opens its sound device
    // and makes its surface.
    explicit Runtime(const Platform& platform);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();

    Director& director() override { return *_director; }
    Scheduler& scheduler() override { return *_scheduler; }
    ActionManager& actionManager() override { return *_actionManager; }
    NodeEvents& nodeEvents() override;
    EventDispatcher& eventDispatcher() override { return *_eventDispatcher; }
    Renderer& renderer() override;
    FileUtils& files() override { return *_files; }
    Settings& settings() { return *_settings; }
    Launcher& launcher() { return *_launcher; }
    TextureCache& textures() override { return *_textures; }
    SpriteFrameCache& spriteFrames() override { return *_spriteFrames; }
    AudioEngine& audio() override { return *_audio; }
    Size getWinSize() const override;
    float getFrameScale() const override;

    // The game's object of type T in this runtime, made by `make` (returning a new T) on first use
    // and destroyed with the runtime, the newest first (a Ref is released, anything else deleted).
    template <class T, class Make> T& single(Make make);

private:
    struct Single {
        std::type_index type;
        void* object;
        void (*destroy)(void*);
    };
    void* findSingle(std::type_index type) const;

    Runtime* _previous = nullptr;
    std::unique_ptr<FileUtils> _files;
    std::unique_ptr<Settings> _settings;
    std::shared_ptr<Launcher> _launcher;
    std::unique_ptr<TextureCache> _textures;
    std::unique_ptr<SpriteFrameCache> _spriteFrames;
    std::unique_ptr<AudioEngine> _audio;
    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    std::unique_ptr<Director> _director;
    std::vector<Single> _singles;
};

template <class T, class Make> T& Runtime::single(Make make)
{
    if (void* found = findSingle(typeid(T)))
        return *static_cast<T*>(found);
    T* object = make();
    void (*destroy)(void*) = [](void* pointer) {
        if constexpr (std::is_base_of_v<Ref, T>)
            static_cast<T*>(pointer)->release();
        else
            delete static_cast<T*>(pointer);
    };
    _singles.push_back({typeid(T), object, destroy});
    return *object;
}

} // namespace engine
