#include "Renderer.h"

namespace engine {

// GL_ONE, GL_ZERO, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA.
const BlendFunc BlendFunc::kPremultiplied{1, 0x0303};
const BlendFunc BlendFunc::kStraightAlpha{0x0302, 0x0303};
const BlendFunc BlendFunc::kAdditive{0x0302, 1};
const BlendFunc BlendFunc::kDisabled{1, 0};

Renderer::~Renderer() = default;

} // namespace engine
