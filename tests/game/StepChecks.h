#pragma once

#include "Classes/common/base/NodeHelper.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <string>

// Checks the making steps' tests share.

// True when `root` or a node below it is a sprite showing `picture` (a resource path such as
// "png/3/cup_glitter7.png").
inline bool showsPicture(engine::Node* root, const std::string& picture)
{
    bool found = false;
    NodeHelper::visitAllNode(root, [&](engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (!sprite || !sprite->getTexture())
            return;
        const std::string key = engine::TextureCache::getInstance()->getKeyForTexture(sprite->getTexture());
        found = found || key.ends_with("/" + picture);
    });
    return found;
}

// Removes `screen` (held by its parent alone) while the looping effect `file` plays, and tells whether
// that loop was stopped.
inline bool leavingStopsLoop(engine::Node* screen, const std::string& file)
{
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    int loopId = -1;
    for (const engine::AudioCall& call : audio->getCalls())
        if (call.kind == engine::AudioCall::Kind::PlayEffect && call.loop && call.file == file)
            loopId = call.effectId;
    if (loopId == -1)
        return false;
    const uint64_t mark = audio->mark();
    screen->removeFromParent();
    for (const engine::AudioCall& call : audio->getCalls())
        if (call.sequence >= mark && call.kind == engine::AudioCall::Kind::StopEffect && call.effectId == loopId)
            return true;
    return false;
}
