#include "engine/platform/headless/HeadlessHost.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/HeapRetention.h"
#include "engine/director/Director.h"
#include "engine/platform/common/Application.h"
#include "engine/platform/headless/OffscreenSurface.h"
#include "engine/render/GLRenderer.h"
#include "engine/runtime/Runtime.h"

#include <utility>

namespace engine {
namespace {

// Once a simulated second.
constexpr uint64_t kFramesPerHeapRelease = 60;

} // namespace

HeadlessHost::HeadlessHost(Application& application, Platform platform) : Host(application, std::move(platform)) {}

HeadlessHost::~HeadlessHost()
{
    releaseDirector();
}

bool HeadlessHost::start()
{
    if (_started)
        return true;
    application().initGLContextAttrs();
    if (!createSurfaceAndRenderer())
        return false;
    openAudio();
    return launch(platform().surface.name);
}

bool HeadlessHost::createSurfaceAndRenderer()
{
    _surface = OffscreenSurface::create(_frameSize);
    std::unique_ptr<GLRenderer> renderer = _surface ? GLRenderer::create(_frameSize) : nullptr;
    if (!renderer) {
        _startError = _surface ? "cannot build the shaders" : "cannot make the drawing surface";
        return false;
    }
    _renderer = renderer.get();
    runtime().director().setRenderer(std::move(renderer));
    return true;
}

bool HeadlessHost::loseAndRestoreContext()
{
    if (!_started || !_surface || !_renderer)
        return false;
    _renderer->loseContext();
    return _surface->remakeContext() && _renderer->restoreContext();
}

void HeadlessHost::step()
{
    // Nothing shows the off-screen frame, so nothing would make the driver execute the queued
    // drawing: it would keep every frame's commands (and the pictures they use) until the end.
    if (!canStep() || !advanceFrame(_drawing))
        return;
    if (_drawing)
        _surface->frameDrawn();
    if (_frames % kFramesPerHeapRelease == 0)
        releaseFreeHeapPages();
}

bool HeadlessHost::captureFrame(const std::string& path, std::string& error)
{
    if (!_drawing && _surface)
        runtime().director().drawScene();
    // A read-back and its encoding take about two frames' worth: on the heap without its free holes
    // the peak grows by no more than that, and those pages go back as soon as the file is written.
    releaseFreeHeapPages();
    const bool written = writeFrame(_surface ? _surface->readPixels() : nullptr, "drawing surface", path, error);
    releaseFreeHeapPages();
    return written;
}

} // namespace engine
