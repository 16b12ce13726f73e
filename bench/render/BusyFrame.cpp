/*
 * Times a crowded scene in two passes: a particle step and draw into the renderer's own frame,
 * then the same tree drawn into a render target and read back. The scene is built once, with
 * particles loaded from a file written to a temporary folder, and the particles run for a while
 * before timing starts. Each pass adds to its own total, which is averaged and printed at the end.
 * A GL context must be current throughout.
 */
#include "bench/render/BusyFrame.h"

#include "bench/render/BunnyMark.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <GLES2/gl2.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
// The number of timed frames, and the divisor of the averages; the untimed frames come on top of
// it.
constexpr int kFramesPerRun = 60;

// A missing image counts as blank. The run goes on either way; only the printed warning tells that
// the figures mean nothing.
void warnIfBlank(engine::Image* image)
{
    if (!image || !showsDrawing(image->data(), image->dataSize()))
        std::printf("  WARNING: the busy frame drew nothing visible; its figures are void\n");
}

// A particle file with 150 particles alive at any time, and its texture, in a temporary folder.
std::string writeParticleFile()
{
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "velluto_bench_render";
    std::filesystem::create_directories(dir);
    engine::RefPtr<engine::Image> dot = engine::Image::create();
    dot->initWithRGBA(kSpriteSize, kSpriteSize, ballPixels());
    dot->saveToFile((dir / "dot.png").string());
    std::ofstream file(dir / "sparkle.plist");
    // At 300 particles a second living about 1.5 s, some 450 would be alive, so the limit of 150
    // is what holds the number steady. The texture is named without a folder, and dot.png lies
    // beside this file.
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
    // The stream is flushed and closed as the function returns, so the file is complete before the
    // caller loads it.
    return (dir / "sparkle.plist").string();
}

} // namespace

void measureBusyFrame(engine::GLRenderer& renderer, engine::Texture2D* ball)
{
    const int width = 720, height = 1280;
    renderer.setFrameSize(engine::Size(width, height));
    // The root holds the whole tree. The bare pointers to the particle systems kept below stay
    // valid only as long as it does.
    engine::RefPtr<engine::Node> root = engine::Node::create();
    root->addChild(engine::LayerColor::create(engine::Color4B(40, 80, 120, 255), width, height));
    for (int i = 0; i < 4; ++i) {
        engine::Sprite* stencil = engine::Sprite::createWithTexture(ball);
        stencil->setScale(9.0f);
        engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
        clip->setAlphaThreshold(0.01f);
        clip->setInverted(i % 2 == 1);
        // Centres the nodes on a 2x2 grid of the screen's quarters: i = 3 gives (540, 960). The
        // inverted ones are the two at x = 540.
        clip->setPosition(180.0f + 360.0f * float(i % 2), 320.0f + 640.0f * float(i / 2));
        for (int j = 0; j < 20; ++j) {
            engine::Sprite* content = engine::Sprite::createWithTexture(ball);
            content->setScale(4.0f);
            // Five columns and four rows, 40 apart and centred on the node: j = 0 is at (-80,
            // -60), j = 19 at (80, 60). A 32-pixel picture at scale 4 is 128 wide, so neighbours
            // overlap heavily and the blending has work to do.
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
        // Three columns and two rows: i = 4 gives (360, 900).
        system->setPosition(120.0f + 240.0f * float(i % 3), 300.0f + 600.0f * float(i / 3));
        root->addChild(system);
        systems.push_back(system);
    }
    // Let the systems fill up.
    for (int i = 0; i < 180; ++i)
        for (engine::ParticleSystem* system : systems)
            system->update(1.0f / 60.0f);
    // Counted once, after 180 steps of 1/60 s, or 3 simulated seconds, which is twice the mean
    // lifespan. The timed frames do not update it.
    size_t live = 0;
    for (engine::ParticleSystem* system : systems)
        live += system->getParticleCount();

    // Held only by a bare pointer, so the autorelease pool must not be drained before the loop is
    // done with it.
    engine::RenderTexture* target = engine::RenderTexture::create(width, height);
    double drawSeconds = 0, readSeconds = 0;
    size_t drawCalls = 0;
    // Frames 0 to 4 run untimed, so that first-use costs stay out of the averages; frames 5 to 64
    // are the 60 that count.
    for (int frame = 0; frame < kFramesPerRun + 5; ++frame) {
        auto start = Clock::now();
        for (engine::ParticleSystem* system : systems)
            system->update(1.0f / 60.0f);
        renderer.beginFrame(engine::Color4F(0, 0, 0, 1), engine::AffineTransform::identity());
        root->visit(renderer, engine::AffineTransform::identity());
        renderer.endFrame();
        // Overwritten each frame, so the printed count is the last frame's and not a mean. It is
        // read before the render target pass to describe the first pass alone.
        drawCalls = renderer.getDrawCallCount();
        // GL may return before the drawing is done. Without this wait, work of the first pass
        // would be charged to the second.
        glFinish();
        auto drawn = Clock::now();
        // The particles are not stepped again, so this pass draws the same state as the first.
        target->beginWithClear(0, 0, 0, 0);
        target->render(root.get());
        target->end();
        engine::Image* image = target->newImage();
        // Frame 0 is untimed, so scanning its pixels does not enter the read-back figure.
        if (frame == 0)
            warnIfBlank(image);
        auto read = Clock::now();
        if (frame >= 5) {
            drawSeconds += std::chrono::duration<double>(drawn - start).count();
            readSeconds += std::chrono::duration<double>(read - drawn).count();
        }
    }
    std::printf("  720x1280, 4 clipping nodes (80 sprites), 6 particle systems (%zu live particles)\n", live);
    // Total seconds to milliseconds per frame: 0.3 s over 60 frames prints as 5.00 ms.
    std::printf("  %-44s %8.2f ms  (%zu draw calls)\n", "frame: particles update + draw",
                drawSeconds * 1e3 / kFramesPerRun, drawCalls);
    std::printf("  %-44s %8.2f ms\n", "render target: draw again + read back", readSeconds * 1e3 / kFramesPerRun);
    std::printf("  %-44s %8.2f ms\n", "total", (drawSeconds + readSeconds) * 1e3 / kFramesPerRun);
    engine::AutoreleasePool::instance().drain();
}

} // namespace bench
