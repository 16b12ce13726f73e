#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class ActionManager;
class AudioEngine;
class Director;
class EventDispatcher;
class FileUtils;
class NodeEvents;
class Renderer;
class Scheduler;
class SpriteFrameCache;
class TextureCache;

// The runtime (engine/runtime/Runtime.h) as the nodes and what is made for them see it. A node keeps
// the services current when it was made and uses those for its life: its actions, timed callbacks
// and listeners, the pictures and files it loads, the renderer it draws off-screen with. Actions and
// components reach them through their node; code that runs before any node exists (a layout read, a
// sprite frame made from a file) through current(). The scene module names the higher services
// (director, event dispatcher, audio) without including them: the modules above use those.
class NodeServices {
public:
    // The current runtime's (defined by the runtime module, engine/runtime/Runtime.cpp).
    static NodeServices& current();

    virtual Scheduler& scheduler() = 0;
    virtual ActionManager& actionManager() = 0;
    virtual NodeEvents& nodeEvents() = 0;
    virtual EventDispatcher& eventDispatcher() = 0;
    virtual Director& director() = 0;
    virtual Renderer& renderer() = 0;
    virtual FileUtils& files() = 0;
    virtual TextureCache& textures() = 0;
    virtual SpriteFrameCache& spriteFrames() = 0;
    virtual AudioEngine& audio() = 0;
    // The design size (the size of a scene and of a full-screen layer).
    virtual Size getWinSize() const = 0;
    // Frame pixels per design point, the larger of the two axes (1 without a view).
    virtual float getFrameScale() const = 0;

protected:
    ~NodeServices() = default;
};

} // namespace engine
