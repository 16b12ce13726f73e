/*
 * Runs the application on an off-screen surface with silent audio. start() sets up the surface,
 * the renderer, the audio and the view before it launches the application, and shutDown() takes
 * the director's share down again. The frame count, the end of the game and the background state
 * live in Host, whose advanceFrame() does the work of each step.
 */
#include "HeadlessHost.h"

#include "Application.h"
#include "AudioEngine.h"
#include "Director.h"
#include "GLRenderer.h"
#include "Image.h"
#include "Log.h"
#include "OffscreenSurface.h"
#include "View.h"

#include <GLES2/gl2.h>

namespace engine {
namespace {

constexpr uint64_t kFramesPerFinish = 60;

} // namespace

HeadlessHost::HeadlessHost(Application& application, const Size& frameSize)
    : _application(application), _frameSize(frameSize)
{
}

HeadlessHost::~HeadlessHost()
{
    shutDown();
}

bool HeadlessHost::start()
{
    if (_started)
        return true;
    // Must come before the surface is made, because this is where the application chooses the
    // surface attributes.
    _application.initGLContextAttrs();
    if (!createSurfaceAndRenderer())
        return false;
    AudioEngine::getInstance()->useSilentBackend();
    Director* director = Director::getInstance();
    director->setView(View::create("headless", _frameSize));
    // Set before the launch hook, so that shutDown() also clears the director when the launch
    // fails.
    _started = true;
    if (!_application.applicationDidFinishLaunching()) {
        log("HeadlessHost: the application did not finish launching");
        return false;
    }
    return true;
}

bool HeadlessHost::createSurfaceAndRenderer()
{
    // The renderer is created only once there is a surface. The director takes ownership of the
    // renderer, while the host keeps the surface.
    _surface = OffscreenSurface::create(_frameSize);
    std::unique_ptr<GLRenderer> renderer = _surface ? GLRenderer::create(_frameSize) : nullptr;
    if (!renderer)
        return false;
    Director::getInstance()->setRenderer(std::move(renderer));
    return true;
}

void HeadlessHost::step()
{
    // Nothing shows the off-screen frame, so nothing would make the driver execute the queued
    // drawing: it would keep every frame's commands until the end. A finish every second bounds
    // that at a cost lost in the noise (docs/performance.md).
    if (canStep() && advanceFrame() && _frames % kFramesPerFinish == 0)
        glFinish();
}

// The pixels come from the surface, so this works only after it has been created. `error` is left
// alone on success.
bool HeadlessHost::captureFrame(const std::string& path, std::string& error)
{
    if (!_surface) {
        error = "cannot write " + path + ": there is no drawing surface";
        return false;
    }
    if (!_surface->readPixels()->saveToFile(path, false)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

void HeadlessHost::enterBackground()
{
    sendToBackground(_application);
}

void HeadlessHost::enterForeground()
{
    bringToForeground(_application);
}

void HeadlessHost::shutDown()
{
    if (!_started)
        return;
    // Cleared first, so a second call, such as the one from the destructor, returns at once. The
    // director is reset while its view and renderer are still set.
    _started = false;
    Director* director = Director::getInstance();
    director->reset();
    director->setView(nullptr);
    director->setRenderer(nullptr);
}

} // namespace engine
