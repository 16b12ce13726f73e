#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class ClippingNode;
class Sprite;
} // namespace engine

namespace Kelm {

// Which way the picture leaves its mask.
enum shde_action_type : int32_t {
    SHADE_RISE = 0,
    SHADE_SINK = 1,
};

// A picture seen through a mask. While resumed it slides out of the mask at a constant speed (a drink
// whose level drops while the player drinks); it may be paused and resumed any number of times, and the
// end callback runs once, when the whole distance has been covered.
class ShadeSprite : public engine::Node {
public:
    static constexpr int kActionTag = 9876;

    // Null (logged by the texture cache) when either picture cannot be loaded.
    static ShadeSprite* create(const std::string& sourcePath, const std::string& maskPath,
                               const engine::Vec2& sourcePosition, const engine::Vec2& maskPosition,
                               shde_action_type type, float factor);
    bool init(const std::string& sourcePath, const std::string& maskPath, const engine::Vec2& sourcePosition,
              const engine::Vec2& maskPosition, shde_action_type type, float factor);

    // Starts or goes on with the slide; nothing while it runs or after its end.
    virtual void resumAction();
    virtual bool initSprite(const std::string& sourcePath, const std::string& maskPath,
                            const engine::Vec2& sourcePosition, const engine::Vec2& maskPosition, shde_action_type type,
                            float factor);
    virtual bool initSprite(engine::Sprite* source, engine::Sprite* mask, const engine::Vec2& sourcePosition,
                            const engine::Vec2& maskPosition, shde_action_type type, float factor);
    virtual void endAction();
    void pasuAction();

    engine::Sprite* getSrcSprite() const { return srcSprite.get(); }
    engine::Sprite* getMaskSprite() const { return maskSprite.get(); }
    void setSpeed(float unitsPerSecond) { speed = unitsPerSecond; }
    float getSpeed() const { return speed; }
    void setDistance(float units) { distance = units; }
    float getDistance() const { return distance; }
    bool isRunning() const { return running; }
    bool isEnded() const { return ended; }
    // How far the slide has come: 0 at the start, 1 at its end.
    float getProgress() const;

    std::function<void(ShadeSprite*)> endCallback;

private:
    engine::RefPtr<engine::Sprite> srcSprite;
    engine::RefPtr<engine::Sprite> maskSprite;
    engine::ClippingNode* clipper = nullptr;
    float speed = 30.0f;
    float distance = 0.0f;
    bool running = false;
    bool ended = false;
    shde_action_type actionType = SHADE_RISE;
    float startY = 0.0f;
    int32_t actionTag = kActionTag;
};

} // namespace Kelm
