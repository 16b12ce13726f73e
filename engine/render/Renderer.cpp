/*
 * Defines the shared blend factor pairs and the blank picture that the null renderer reads back.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"

#include <vector>

namespace engine {

// GL_ONE, GL_ZERO, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA.
const BlendFunc BlendFunc::kPremultiplied{1, 0x0303};
const BlendFunc BlendFunc::kStraightAlpha{0x0302, 0x0303};
// Adds the source colour times its alpha to an undimmed destination.
const BlendFunc BlendFunc::kAdditive{0x0302, 1};
const BlendFunc BlendFunc::kDisabled{1, 0};

Renderer::~Renderer() = default;

Image* NullRenderer::readPixels(RenderTarget* target)
{
    Image* image = Image::create();
    // Four zero bytes make one transparent pixel, so a 2x3 target gives 24 bytes.
    image->initWithRGBA(target->width(), target->height(),
                        std::vector<uint8_t>(size_t(target->width()) * size_t(target->height()) * 4, 0));
    return image;
}

} // namespace engine
