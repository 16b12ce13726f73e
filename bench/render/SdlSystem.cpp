/*
 * Draws the benchmark scenes through SDL's 2D renderer into an off-screen texture whose pixels can
 * be read back. open() must succeed before any drawing, since it makes the renderer, the textures
 * and the glFinish pointer that the other methods use without checks. Both draw methods begin with
 * beginFrame(), which binds and clears the shared target, and end with a flush that hands the
 * batched commands to GL, so finish() has them to wait for.
 */
#include "bench/render/SdlSystem.h"

namespace bench {

SdlSystem::~SdlSystem()
{
    // Destroying the renderer frees its textures too, so _target, _ball and _opaque need no calls
    // of their own.
    if (_renderer)
        SDL_DestroyRenderer(_renderer);
    if (_window)
        SDL_DestroyWindow(_window);
    SDL_Quit();
}

bool SdlSystem::open(std::string& why)
{
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, _driver.c_str());
    // Naming a driver turns SDL's batching off unless it is asked for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // SDL reads this hint when a texture is created, so it has to come before the
    // SDL_CreateTexture calls below.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        why = SDL_GetError();
        return false;
    }
    // The window only carries the GL context. Frames go to _target, so its size does not matter.
    _window = SDL_CreateWindow("bench_render", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (_window)
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!_renderer) {
        why = SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(_renderer, &info);
    // The driver hint is only a wish: SDL may fall back to another driver, and the results would
    // then be filed under the wrong name.
    if (_driver != info.name) {
        why = std::string("SDL gave the \"") + info.name + "\" renderer";
        return false;
    }
    _target =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, kFrameWidth, kFrameHeight);
    std::vector<uint8_t> pixels = ballPixels();
    _ball = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kSpriteSize, kSpriteSize);
    _opaque =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kSpriteSize, kSpriteSize);
    if (!_target || !_ball || !_opaque) {
        why = SDL_GetError();
        return false;
    }
    SDL_UpdateTexture(_ball, nullptr, pixels.data(), kSpriteSize * 4);
    SDL_SetTextureBlendMode(_ball, SDL_BLENDMODE_BLEND);
    pixels = opaquePixels();
    SDL_UpdateTexture(_opaque, nullptr, pixels.data(), kSpriteSize * 4);
    SDL_SetTextureBlendMode(_opaque, SDL_BLENDMODE_NONE);
    _finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    if (!_finish) {
        why = "no glFinish";
        return false;
    }
    return true;
}

std::string SdlSystem::describe() const
{
    SDL_version version;
    SDL_GetVersion(&version);
    return "SDL " + std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
           std::to_string(version.patch) + " renderer \"" + _driver + "\", video driver \"" +
           SDL_GetCurrentVideoDriver() + "\"";
}

void SdlSystem::beginFrame()
{
    SDL_SetRenderTarget(_renderer, _target);
    SDL_SetRenderDrawColor(_renderer, 25, 25, 51, 255);
    SDL_RenderClear(_renderer);
}

void SdlSystem::drawBunnies(const std::vector<Bunny>& bunnies)
{
    beginFrame();
    for (const Bunny& b : bunnies) {
        // Colour and alpha stay set on the texture, so each bunny sets its own.
        SDL_SetTextureColorMod(_ball, b.r, b.g, b.b);
        SDL_SetTextureAlphaMod(_ball, b.a);
        // SDL's y runs down; the picture is the same either way.
        SDL_FRect where{b.x - kSpriteSize * 0.5f, kFrameHeight - b.y - kSpriteSize * 0.5f, float(kSpriteSize),
                        float(kSpriteSize)};
        // With a null centre the rotation is about the middle of `where`, which is why the
        // rectangle starts half a sprite before the bunny's position.
        SDL_RenderCopyExF(_renderer, _ball, nullptr, &where, b.angle, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderFlush(_renderer);
}

void SdlSystem::drawFrameQuad(bool opaque)
{
    beginFrame();
    // Replaces what the last bunny left on _ball. Alpha 200 of 255 is about 78%, so this quad has
    // to blend; _opaque is drawn unmodulated.
    SDL_SetTextureColorMod(_ball, 255, 255, 255);
    SDL_SetTextureAlphaMod(_ball, 200);
    SDL_RenderCopy(_renderer, opaque ? _opaque : _ball, nullptr, nullptr);
    SDL_RenderFlush(_renderer);
}

void SdlSystem::finish()
{
    _finish();
}

std::vector<uint8_t> SdlSystem::readFrame()
{
    std::vector<uint8_t> pixels(size_t(kFrameWidth) * kFrameHeight * 4);
    // SDL_RenderReadPixels reads from the current target, so the frame texture has to be bound.
    SDL_SetRenderTarget(_renderer, _target);
    SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), kFrameWidth * 4);
    return pixels;
}

} // namespace bench
