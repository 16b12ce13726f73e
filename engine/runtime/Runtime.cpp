/*
 * Builds, publishes and tears down the set of services a game runs in. Construction makes the
 * services, makes the runtime current and then restores the registered game variables; destruction
 * runs the game's own teardown while everything is still reachable, and only then hands currency
 * back to the previous runtime. The other methods forward to the services.
 */
#include "engine/runtime/Runtime.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/event/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Settings.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Platform.h"
#include "engine/runtime/RecordingLauncher.h"
#include "engine/runtime/RuntimeState.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/timing/ActionManager.h"
#include "engine/timing/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {

Runtime* currentRuntime = nullptr;

} // namespace

Runtime::Runtime()
    : _previous(currentRuntime), _files(std::make_unique<FileUtils>()), _settings(std::make_unique<Settings>()),
      _launcher(std::make_shared<RecordingLauncher>()), _textures(std::make_unique<TextureCache>(*_files)),
      _spriteFrames(std::make_unique<SpriteFrameCache>()), _audio(std::make_unique<AudioEngine>(*_files)),
      _scheduler(std::make_unique<Scheduler>()), _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()),
      _director(std::make_unique<Director>(*_scheduler, *_actionManager, *_eventDispatcher))
{
    // Set once the members exist, so current() never returns a half-built runtime, and before
    // restoreAll(), so the restorers run with this runtime current.
    currentRuntime = this;
    RuntimeState::restoreAll();
}

Runtime::Runtime(const Platform& platform) : Runtime()
{
    // The delegated constructor has already put defaults in place; an empty string or null
    // launcher leaves them.
    if (!platform.resourceRoot.empty())
        _files->setResourceRoot(platform.resourceRoot);
    if (!platform.settingsFile.empty())
        _settings->setFilePath(platform.settingsFile);
    if (platform.launcher)
        _launcher = platform.launcher;
}

Runtime::~Runtime()
{
    // Scenes first: their nodes' exits still reach the game's objects and the services.
    _director->reset();
    AutoreleasePool::instance().drain();
    while (!_singles.empty()) {
        // Copied and popped before the destroy call, so findSingle() no longer finds an object
        // being destroyed, and one created meanwhile is still picked up by the loop.
        Single single = _singles.back();
        _singles.pop_back();
        single.destroy(single.object);
    }
    // Destroying the single objects can autorelease more objects and reach the director again,
    // hence the second drain and reset.
    AutoreleasePool::instance().drain();
    _director->reset();
    _spriteFrames->removeSpriteFrames();
    _textures->removeAllTextures();
    AutoreleasePool::instance().drain();
    // Last, because the game code run above may still call current().
    currentRuntime = _previous;
}

Runtime& Runtime::current()
{
    // The constructor stores the new runtime in currentRuntime itself, so the pointer is not
    // needed here.
    if (!currentRuntime) {
        // Never destroyed: nodes released during static destruction still reach its services.
        new Runtime();
    }
    return *currentRuntime;
}

NodeServices& NodeServices::current()
{
    return Runtime::current();
}

NodeEvents& Runtime::nodeEvents()
{
    return *_eventDispatcher;
}

Renderer& Runtime::renderer()
{
    return _director->getRenderer();
}

Size Runtime::getWinSize() const
{
    return _director->getWinSize();
}

float Runtime::getFrameScale() const
{
    const View* view = _director->getView();
    // The larger axis wins: scales of 1.5 and 2 give 2. Without a view the scale is 1.
    return view ? std::max(view->getScaleX(), view->getScaleY()) : 1.0f;
}

void* Runtime::findSingle(std::type_index type) const
{
    for (const Single& single : _singles)
        if (single.type == type)
            return single.object;
    return nullptr;
}

} // namespace engine
