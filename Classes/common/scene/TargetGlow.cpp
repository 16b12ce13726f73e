/*
 * Lays one tinted, pulsing sprite over a world rectangle. The sprite is made on the first show,
 * then kept and reused, moving between parents as needed. Hiding stops the pulse but leaves the
 * sprite in its parent, ready for the next show.
 */
#include "Classes/common/scene/TargetGlow.h"

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace {

// The picture's soft edge fades out: it is laid a little wider than the area.
constexpr float kSpread = 1.35f;
// A narrow area still gets a light a child sees.
constexpr float kSmallestSide = 170.0f;
constexpr float kPulseSeconds = 0.5f;
constexpr uint8_t kDimOpacity = 90;
constexpr uint8_t kBrightOpacity = 220;
constexpr int kPulseTag = 0x6c6f77;
const engine::Color3B kWarmLight{255, 196, 40};

} // namespace

// The parent holds the sprite too, so without this the light would stay on screen after its owner
// is gone.
TargetGlow::~TargetGlow()
{
    if (glow)
        glow->removeFromParent();
}

void TargetGlow::show(engine::Node* parent, int zOrder, const engine::Rect& worldArea)
{
    if (!parent)
        return;
    if (!glow) {
        engine::Sprite* light = engine::Sprite::create(kPicture);
        if (!light)
            return;
        glow = light;
        glow->setName(kNodeName);
        glow->setColor(kWarmLight);
    }
    if (glow->getParent() != parent) {
        // No cleanup, so a running pulse carries on under the new parent.
        glow->removeFromParentAndCleanup(false);
        parent->addChild(glow.get(), zOrder);
    }
    // Both corners are converted, so the light matches the area when the parent is scaled.
    const engine::Vec2 low = parent->convertToNodeSpace(worldArea.origin);
    const engine::Vec2 high =
        parent->convertToNodeSpace(worldArea.origin + engine::Vec2(worldArea.size.width, worldArea.size.height));
    const engine::Size picture = glow->getContentSize();
    glow->setPosition((low + high) * 0.5f);
    if (picture.width > 0.0f && picture.height > 0.0f) {
        // Turns the 170 world units into the parent's units. For a 100-wide area in a parent at
        // scale 0.5, the local width is 200 and the minimum 340, which beats 200 * 1.35 = 270. The
        // 1.0f keeps an area of no width from dividing by zero.
        const float smallest = kSmallestSide * std::abs(high.x - low.x) / std::max(worldArea.size.width, 1.0f);
        glow->setScaleX(std::max(std::abs(high.x - low.x) * kSpread, smallest) / picture.width);
        glow->setScaleY(std::max(std::abs(high.y - low.y) * kSpread, smallest) / picture.height);
    }
    glow->setVisible(true);
    // Showing again while the pulse runs does not restart it, so repeated calls cause no flicker.
    if (!glow->getActionByTag(kPulseTag)) {
        glow->setOpacity(kBrightOpacity);
        engine::Action* pulse = engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeTo::create(kPulseSeconds, kDimOpacity), engine::FadeTo::create(kPulseSeconds, kBrightOpacity)));
        pulse->setTag(kPulseTag);
        glow->runAction(pulse);
    }
}

void TargetGlow::hide()
{
    if (!glow)
        return;
    glow->stopActionByTag(kPulseTag);
    glow->setVisible(false);
}

bool TargetGlow::isShown() const
{
    // Looks at the sprite's own flag only: a hidden ancestor does not make this false.
    return glow && glow->getParent() && glow->isVisible();
}
