// The getInstance() of the engine's services, for the game's framework: each is the current
// runtime's. The engine itself never calls them (tests/engine/test_runtime.cpp checks).
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Settings.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/Launcher.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

Director* Director::getInstance()
{
    return &Runtime::current().director();
}

FileUtils* FileUtils::getInstance()
{
    return &Runtime::current().files();
}

Settings* Settings::getInstance()
{
    return &Runtime::current().settings();
}

TextureCache* TextureCache::getInstance()
{
    return &Runtime::current().textures();
}

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    return &Runtime::current().spriteFrames();
}

AudioEngine* AudioEngine::getInstance()
{
    return &Runtime::current().audio();
}

Launcher* Launcher::getInstance()
{
    return &Runtime::current().launcher();
}

} // namespace engine
