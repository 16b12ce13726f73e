#pragma once

namespace engine {
class GLRenderer;
class Texture2D;
} // namespace engine

namespace bench {

// One whole frame of a busy 720x1280 screen (4 clipping nodes, 6 particle systems of 150 particles),
// then the same tree drawn into a render target and read back into an image. Prints its figures.
void measureBusyFrame(engine::GLRenderer& renderer, engine::Texture2D* ball);

} // namespace bench
