// The getInstance() of the engine's services, for the game's framework: each is the current
// runtime's. The engine itself never calls them (tests/engine/test_runtime.cpp checks).
#include "AudioEngine.h"
#include "Director.h"
#include "FileUtils.h"
#include "Runtime.h"
#include "Settings.h"
#include "SpriteFrameCache.h"
#include "TextureCache.h"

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

} // namespace engine
