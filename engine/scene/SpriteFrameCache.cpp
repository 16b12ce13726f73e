/*
 * Maps names to frames and keeps them alive through RefPtr. Lookups return plain pointers, so a
 * caller that needs a frame beyond its removal or replacement must retain it.
 */
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (frame)
        _frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    _frames.erase(name);
}

void SpriteFrameCache::removeSpriteFrames()
{
    _frames.clear();
}

} // namespace engine
