#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

#include <map>
#include <string>

namespace engine {

// Sprite frames by name, shared across the game.
class SpriteFrameCache {
public:
    // The current runtime's, for the game's framework (Runtime.h).
    static SpriteFrameCache* getInstance();

    SpriteFrameCache() = default;
    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    // Keeps the frame under `name`, replacing an earlier one of that name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no frame has that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();

private:
    std::map<std::string, RefPtr<SpriteFrame>> _frames;
};

} // namespace engine
