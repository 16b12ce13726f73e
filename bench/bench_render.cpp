// Drawing benchmarks; they print figures and never fail.
//
// 1. Bunny-mark: N moving, turning, tinted, half-transparent sprites from two textures drawn
//    off-screen at 1080x1920, by our GL renderer and, as the peer, by SDL2's own 2D renderer
//    (its OpenGL ES 2 backend). Under xvfb-run with SDL_VIDEO_X11_FORCE_EGL=1 SDL uses an X11 window;
//    without a display it falls back to its off-screen EGL video driver, and if neither works the
//    peer is skipped with a message.
// 2. One whole frame of a busy screen: 4 clipping nodes, 6 particle systems of 150 particles,
//    and a 720x1280 render target read back into an image.

#include "AutoreleasePool.h"
#include "ClippingNode.h"
#include "Director.h"
#include "GLRenderer.h"
#include "Image.h"
#include "LayerColor.h"
#include "Log.h"
#include "OffscreenSurface.h"
#include "ParticleSystem.h"
#include "RenderTexture.h"
#include "Sprite.h"
#include "Texture2D.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrameWidth = 1080;
constexpr int kFrameHeight = 1920;
constexpr int kSpriteSize = 32;
constexpr int kFramesPerRun = 60;

// A round, soft-edged picture in one colour (straight alpha, rows top-down).
std::vector<uint8_t> ballPixels(uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<uint8_t> pixels(size_t(kSpriteSize) * kSpriteSize * 4);
    float radius = kSpriteSize * 0.5f;
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius) / radius;
            uint8_t* p = &pixels[(size_t(y) * kSpriteSize + size_t(x)) * 4];
            p[0] = r, p[1] = g, p[2] = b;
            p[3] = uint8_t(std::lround(255.0f * std::clamp(1.4f - d * 1.4f, 0.0f, 1.0f)));
        }
    }
    return pixels;
}

struct Bunny {
    float x, y, vx, vy, angle, spin;
    uint8_t r, g, b, a;
    int texture; // 0 or 1: the first half of the bunnies uses the first texture
};

std::vector<Bunny> makeBunnies(int count)
{
    std::mt19937 random(42);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Bunny> bunnies(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Bunny& b = bunnies[size_t(i)];
        b.x = unit(random) * kFrameWidth;
        b.y = unit(random) * kFrameHeight;
        b.vx = (unit(random) - 0.5f) * 600.0f;
        b.vy = (unit(random) - 0.5f) * 600.0f;
        b.angle = unit(random) * 360.0f;
        b.spin = (unit(random) - 0.5f) * 360.0f;
        b.r = uint8_t(128 + unit(random) * 127), b.g = uint8_t(128 + unit(random) * 127);
        b.b = uint8_t(128 + unit(random) * 127), b.a = uint8_t(128 + unit(random) * 127);
        b.texture = i < count / 2 ? 0 : 1;
    }
    return bunnies;
}

void moveBunnies(std::vector<Bunny>& bunnies, float dt)
{
    for (Bunny& b : bunnies) {
        b.x += b.vx * dt;
        b.y += b.vy * dt;
        if (b.x < 0 || b.x > kFrameWidth)
            b.vx = -b.vx;
        if (b.y < 0 || b.y > kFrameHeight)
            b.vy = -b.vy;
        b.angle += b.spin * dt;
    }
}

// Figures of a run that drew nothing are void: say so rather than print them as if they counted.
void warnIfBlank(engine::Image* image, const char* what)
{
    for (size_t i = 0; image && i < image->dataSize(); i += 4)
        if (image->data()[i] > 60 || image->data()[i + 1] > 60)
            return;
    std::printf("  WARNING: %s drew nothing visible; its figures are void\n", what);
}

struct RunResult {
    double framesPerSecond = 0;
    size_t drawCalls = 0;
};

// Times kFramesPerRun frames after a few warm-up frames; `frame` draws one and waits for the GPU.
RunResult timeFrames(const std::function<size_t()>& frame)
{
    for (int i = 0; i < 5; ++i)
        frame();
    size_t drawCalls = 0;
    auto start = Clock::now();
    for (int i = 0; i < kFramesPerRun; ++i)
        drawCalls = frame();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return {kFramesPerRun / seconds, drawCalls};
}

RunResult runOurs(engine::GLRenderer& renderer, int count, engine::Texture2D* textures[2])
{
    std::vector<Bunny> bunnies = makeBunnies(count);
    engine::RefPtr<engine::Node> root = engine::Node::create();
    std::vector<engine::Sprite*> sprites;
    for (const Bunny& b : bunnies) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(textures[b.texture]);
        sprite->setColor({b.r, b.g, b.b});
        sprite->setOpacity(b.a);
        root->addChild(sprite);
        sprites.push_back(sprite);
    }
    RunResult result = timeFrames([&] {
        moveBunnies(bunnies, 1.0f / 60.0f);
        for (size_t i = 0; i < sprites.size(); ++i) {
            sprites[i]->setPosition(bunnies[i].x, bunnies[i].y);
            sprites[i]->setRotation(bunnies[i].angle);
        }
        renderer.beginFrame(engine::Color4F(0.1f, 0.1f, 0.2f, 1), engine::AffineTransform::identity());
        root->visit(renderer, engine::AffineTransform::identity());
        renderer.endFrame();
        glFinish();
        return renderer.getDrawCallCount();
    });
    warnIfBlank(renderer.readFrame(), "the bunny-mark");
    engine::AutoreleasePool::instance().drain();
    return result;
}

// SDL2's renderer drawing the same scene into a 1080x1920 target texture.
class SdlPeer {
public:
    bool open()
    {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            _why = SDL_GetError();
            return false;
        }
        _window = SDL_CreateWindow("bench_render", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (_window)
            _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!_renderer) {
            _why = SDL_GetError();
            return false;
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(_renderer, &info);
        _name = std::string(info.name) + "\" on the \"" + SDL_GetCurrentVideoDriver();
        _target =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, kFrameWidth, kFrameHeight);
        const uint8_t colors[2][3] = {{255, 255, 255}, {255, 220, 120}};
        for (int i = 0; i < 2; ++i) {
            std::vector<uint8_t> pixels = ballPixels(colors[i][0], colors[i][1], colors[i][2]);
            _textures[i] = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kSpriteSize,
                                             kSpriteSize);
            SDL_UpdateTexture(_textures[i], nullptr, pixels.data(), kSpriteSize * 4);
            SDL_SetTextureBlendMode(_textures[i], SDL_BLENDMODE_BLEND);
        }
        _finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        return _target && _finish;
    }
    ~SdlPeer()
    {
        if (_renderer)
            SDL_DestroyRenderer(_renderer);
        if (_window)
            SDL_DestroyWindow(_window);
        SDL_Quit();
    }
    const std::string& why() const { return _why; }
    const std::string& name() const { return _name; }

    RunResult run(int count)
    {
        std::vector<Bunny> bunnies = makeBunnies(count);
        return timeFrames([&] {
            moveBunnies(bunnies, 1.0f / 60.0f);
            SDL_SetRenderTarget(_renderer, _target);
            SDL_SetRenderDrawColor(_renderer, 25, 25, 51, 255);
            SDL_RenderClear(_renderer);
            for (const Bunny& b : bunnies) {
                SDL_Texture* texture = _textures[b.texture];
                SDL_SetTextureColorMod(texture, b.r, b.g, b.b);
                SDL_SetTextureAlphaMod(texture, b.a);
                // SDL's y runs down; the picture is the same either way.
                SDL_FRect where{b.x - kSpriteSize * 0.5f, kFrameHeight - b.y - kSpriteSize * 0.5f, float(kSpriteSize),
                                float(kSpriteSize)};
                SDL_RenderCopyExF(_renderer, texture, nullptr, &where, b.angle, nullptr, SDL_FLIP_NONE);
            }
            SDL_RenderFlush(_renderer);
            _finish();
            return size_t(0);
        });
    }

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _target = nullptr;
    SDL_Texture* _textures[2] = {nullptr, nullptr};
    void (*_finish)() = nullptr;
    std::string _why, _name;
};

// A particle file with 150 particles alive at any time, and its texture, in a temporary folder.
std::string writeParticleFile()
{
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "velluto_bench_render";
    std::filesystem::create_directories(dir);
    engine::RefPtr<engine::Image> dot = engine::Image::create();
    dot->initWithRGBA(kSpriteSize, kSpriteSize, ballPixels(255, 255, 255));
    dot->saveToFile((dir / "dot.png").string());
    std::ofstream file(dir / "sparkle.plist");
    file << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><integer>150</integer>
<key>duration</key><real>-1</real>
<key>emissionRate</key><real>300</real>
<key>emitterType</key><integer>0</integer>
<key>textureFileName</key><string>dot.png</string>
<key>angle</key><real>90</real><key>angleVariance</key><real>40</real>
<key>speed</key><real>200</real><key>speedVariance</key><real>40</real>
<key>gravityx</key><real>0</real><key>gravityy</key><real>-200</real>
<key>particleLifespan</key><real>1.5</real><key>particleLifespanVariance</key><real>0.3</real>
<key>startParticleSize</key><real>40</real><key>finishParticleSize</key><real>10</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.8</real>
<key>startColorBlue</key><real>0.3</real><key>startColorAlpha</key><real>1</real>
<key>finishColorAlpha</key><real>0</real>
<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
</dict></plist>
)";
    return (dir / "sparkle.plist").string();
}

void busyFrame(engine::GLRenderer& renderer, engine::Texture2D* ball)
{
    const int width = 720, height = 1280;
    renderer.setFrameSize(engine::Size(width, height));
    engine::RefPtr<engine::Node> root = engine::Node::create();
    root->addChild(engine::LayerColor::create(engine::Color4B(40, 80, 120, 255), width, height));
    for (int i = 0; i < 4; ++i) {
        engine::Sprite* stencil = engine::Sprite::createWithTexture(ball);
        stencil->setScale(9.0f);
        engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
        clip->setAlphaThreshold(0.01f);
        clip->setInverted(i % 2 == 1);
        clip->setPosition(180.0f + 360.0f * float(i % 2), 320.0f + 640.0f * float(i / 2));
        for (int j = 0; j < 20; ++j) {
            engine::Sprite* content = engine::Sprite::createWithTexture(ball);
            content->setScale(4.0f);
            content->setPosition(float(j % 5) * 40.0f - 80.0f, float(j / 5) * 40.0f - 60.0f);
            clip->addChild(content);
        }
        root->addChild(clip);
    }
    std::string particleFile = writeParticleFile();
    std::vector<engine::ParticleSystem*> systems;
    for (int i = 0; i < 6; ++i) {
        engine::ParticleSystem* system = engine::ParticleSystem::create(particleFile);
        if (!system) {
            std::printf("  the particle file could not be read; the busy frame is skipped\n");
            return;
        }
        system->setPosition(120.0f + 240.0f * float(i % 3), 300.0f + 600.0f * float(i / 3));
        root->addChild(system);
        systems.push_back(system);
    }
    // Let the systems fill up.
    for (int i = 0; i < 180; ++i)
        for (engine::ParticleSystem* system : systems)
            system->update(1.0f / 60.0f);
    size_t live = 0;
    for (engine::ParticleSystem* system : systems)
        live += system->getParticleCount();

    engine::RenderTexture* target = engine::RenderTexture::create(width, height);
    double drawSeconds = 0, readSeconds = 0;
    size_t drawCalls = 0;
    for (int frame = 0; frame < kFramesPerRun + 5; ++frame) {
        auto start = Clock::now();
        for (engine::ParticleSystem* system : systems)
            system->update(1.0f / 60.0f);
        renderer.beginFrame(engine::Color4F(0, 0, 0, 1), engine::AffineTransform::identity());
        root->visit(renderer, engine::AffineTransform::identity());
        renderer.endFrame();
        drawCalls = renderer.getDrawCallCount();
        glFinish();
        auto drawn = Clock::now();
        target->beginWithClear(0, 0, 0, 0);
        target->render(root.get());
        target->end();
        engine::Image* image = target->newImage();
        if (frame == 0)
            warnIfBlank(image, "the busy frame");
        auto read = Clock::now();
        if (frame >= 5) {
            drawSeconds += std::chrono::duration<double>(drawn - start).count();
            readSeconds += std::chrono::duration<double>(read - drawn).count();
        }
    }
    std::printf("  720x1280, 4 clipping nodes (80 sprites), 6 particle systems (%zu live particles)\n", live);
    std::printf("  %-44s %8.2f ms  (%zu draw calls)\n", "frame: particles update + draw",
                drawSeconds * 1e3 / kFramesPerRun, drawCalls);
    std::printf("  %-44s %8.2f ms\n", "render target: draw again + read back", readSeconds * 1e3 / kFramesPerRun);
    std::printf("  %-44s %8.2f ms\n", "total", (drawSeconds + readSeconds) * 1e3 / kFramesPerRun);
    engine::AutoreleasePool::instance().drain();
}

} // namespace

int main()
{
    std::unique_ptr<engine::OffscreenSurface> surface =
        engine::OffscreenSurface::create(engine::Size(kFrameWidth, kFrameHeight));
    if (!surface || !surface->makeCurrent()) {
        std::printf("no EGL surfaceless context: nothing measured\n");
        return 0;
    }
    std::unique_ptr<engine::GLRenderer> made = engine::GLRenderer::create(engine::Size(kFrameWidth, kFrameHeight));
    if (!made) {
        std::printf("the GL renderer could not be made: nothing measured\n");
        return 0;
    }
    // Render textures draw through the director's renderer.
    engine::GLRenderer* renderer = made.get();
    engine::Director::getInstance()->setRenderer(std::move(made));
    engine::RefPtr<engine::Texture2D> textures[2];
    engine::Texture2D* rawTextures[2];
    const uint8_t colors[2][3] = {{255, 255, 255}, {255, 220, 120}};
    for (int i = 0; i < 2; ++i) {
        engine::Image* image = engine::Image::create();
        image->initWithRGBA(kSpriteSize, kSpriteSize, ballPixels(colors[i][0], colors[i][1], colors[i][2]));
        textures[i] = engine::Texture2D::createWithImage(image);
        rawTextures[i] = textures[i].get();
    }

    // Each side keeps its best of three runs, so that a burst of load on the shared machine counts
    // less. All of ours runs first: switching back to our context after SDL had drawn in its own
    // (another EGL display in the same thread) left Mesa drawing nothing in ours.
    const int counts[] = {1000, 5000, 20000};
    constexpr int kRounds = 3;
    auto keepBest = [](RunResult& best, const RunResult& run) {
        if (run.framesPerSecond > best.framesPerSecond)
            best = run;
    };
    std::vector<RunResult> ours(std::size(counts)), peer(std::size(counts));
    for (size_t i = 0; i < std::size(counts); ++i)
        for (int round = 0; round < kRounds; ++round)
            keepBest(ours[i], runOurs(*renderer, counts[i], rawTextures));
    std::printf("busy frame:\n");
    busyFrame(*renderer, rawTextures[0]);

    bool withPeer = false;
    std::string peerName, skipped;
    {
        SdlPeer sdl;
        withPeer = sdl.open();
        peerName = sdl.name();
        skipped = sdl.why();
        for (size_t i = 0; withPeer && i < std::size(counts); ++i)
            for (int round = 0; round < kRounds; ++round)
                keepBest(peer[i], sdl.run(counts[i]));
    }

    std::printf("bunny-mark: 1080x1920 off-screen, %dx%d sprites from two textures, moving, turning, tinted, "
                "alpha-blended; best of %d runs of %d frames\n",
                kSpriteSize, kSpriteSize, kRounds, kFramesPerRun);
    if (!withPeer)
        std::printf("  the SDL2 peer is skipped: %s (run under xvfb-run with SDL_VIDEO_X11_FORCE_EGL=1)\n",
                    skipped.c_str());
    else
        std::printf("  peer: SDL2 %d.%d.%d renderer \"%s\" video driver\n", SDL_MAJOR_VERSION, SDL_MINOR_VERSION,
                    SDL_PATCHLEVEL, peerName.c_str());
    std::printf("  %8s  %12s  %10s  %12s  %12s\n", "sprites", "ours fps", "ours calls", "SDL2 fps", "ours / SDL2");
    for (size_t i = 0; i < std::size(counts); ++i) {
        if (!withPeer)
            std::printf("  %8d  %12.1f  %10zu  %12s  %12s\n", counts[i], ours[i].framesPerSecond, ours[i].drawCalls,
                        "-", "-");
        else
            std::printf("  %8d  %12.1f  %10zu  %12.1f  %12.2f\n", counts[i], ours[i].framesPerSecond, ours[i].drawCalls,
                        peer[i].framesPerSecond, ours[i].framesPerSecond / peer[i].framesPerSecond);
    }

    engine::Director::getInstance()->setRenderer(nullptr);
    return 0;
}
