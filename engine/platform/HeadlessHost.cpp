#include "HeadlessHost.h"

#include "Application.h"
#include "AudioEngine.h"
#include "Director.h"
#include "GLRenderer.h"
#include "Image.h"
#include "Log.h"
#include "OffscreenSurface.h"
#include "View.h"

#include <cmath>

namespace engine {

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
    _application.initGLContextAttrs();
    if (!createSurfaceAndRenderer())
        return false;
    AudioEngine::getInstance()->useSilentBackend();
    Director* director = Director::getInstance();
    director->setView(View::create("headless", _frameSize));
    _started = true;
    if (!_application.applicationDidFinishLaunching()) {
        log("HeadlessHost: the application did not finish launching");
        return false;
    }
    return true;
}

bool HeadlessHost::createSurfaceAndRenderer()
{
    _surface = OffscreenSurface::create(_frameSize);
    std::unique_ptr<GLRenderer> renderer = _surface ? GLRenderer::create(_frameSize) : nullptr;
    if (!renderer)
        return false;
    Director::getInstance()->setRenderer(std::move(renderer));
    return true;
}

void HeadlessHost::setTimeLimit(double seconds)
{
    _frameLimit = seconds > 0.0 ? uint64_t(std::llround(seconds / kFrameStep)) : 0;
}

void HeadlessHost::run()
{
    while (canStep())
        step();
}

bool HeadlessHost::canStep() const
{
    return _started && !_gameEnded && (_frameLimit == 0 || _frames < _frameLimit);
}

void HeadlessHost::step()
{
    if (!canStep())
        return;
    Director* director = Director::getInstance();
    if (director->isAnimating())
        director->mainLoop(kFrameStep);
    ++_frames;
    if (director->isEndRequested()) {
        // The next main-loop pass exits and releases every scene.
        director->mainLoop(kFrameStep);
        _gameEnded = true;
    }
}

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
    if (!_started || _inBackground)
        return;
    _inBackground = true;
    _application.applicationDidEnterBackground();
}

void HeadlessHost::enterForeground()
{
    if (!_started || !_inBackground)
        return;
    _inBackground = false;
    _application.applicationWillEnterForeground();
}

void HeadlessHost::shutDown()
{
    if (!_started)
        return;
    _started = false;
    Director* director = Director::getInstance();
    director->reset();
    director->setView(nullptr);
    director->setRenderer(nullptr);
}

} // namespace engine
