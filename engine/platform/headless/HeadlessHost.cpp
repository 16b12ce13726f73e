#include "engine/platform/headless/HeadlessHost.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/HeapRetention.h"
#include "engine/director/Director.h"
#include "engine/platform/common/Application.h"
#include "engine/platform/headless/OffscreenSurface.h"
#include "engine/platform/headless/StripPngWriter.h"
#include "engine/render/GLRenderer.h"
#include "engine/runtime/Runtime.h"

#include <utility>

namespace engine {
namespace {

// Once a simulated second.
constexpr uint64_t kFramesPerHeapRelease = 60;
// A screenshot is read back a band of rows at a time: about a quarter of a megabyte at 1080 wide.
constexpr int kShotStripRows = 64;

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
    if (!_surface)
        return writeFrame(nullptr, "drawing surface", path, error);
    // Read back and encoded a strip at a time, the frame is never held twice: at 1080x1920 a whole
    // read-back and its encoding took 15 MB on top of the peak.
    return writePngInStrips(
        path, _surface->width(), _surface->height(), kShotStripRows,
        [this](int firstRow, int rows, uint8_t* pixels) { _surface->readRows(firstRow, rows, pixels); }, error);
}

} // namespace engine
