#pragma once

#include <cstdint>

namespace engine {

// Makes a stencil buffer of the size and attaches it to the framebuffer bound now, whose colour is
// attached already. Clips are all that use it and nothing tests depth, so it is 8 bits of stencil
// alone where the driver takes that (a quarter of the memory: 2 MB instead of 8 at 1080x1920), else
// 24-bit depth packed with 8-bit stencil. Returns the renderbuffer, or 0 with nothing left attached
// when the framebuffer is incomplete either way.
uint32_t attachStencilBuffer(int width, int height);

} // namespace engine
