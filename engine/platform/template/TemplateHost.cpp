#include "engine/platform/template/TemplateHost.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/common/Application.h"
#include "engine/platform/common/FramePresenter.h"
#include "engine/platform/common/ScaledFrame.h"
#include "engine/runtime/Runtime.h"

#include <utility>

namespace engine {

TemplateHost::TemplateHost(Application& application, Platform platform) : Host(application, std::move(platform)) {}

TemplateHost::~TemplateHost()
{
    shutDown();
}

bool TemplateHost::start()
{
    if (_started)
        return true;
    // The application chooses its surface attributes before the surface exists.
    application().initGLContextAttrs();
    if (!createSurface())
        return false;
    _frame = ScaledFrame::create(runtime().director(), _frameSize, _startError);
    if (!_frame) {
        log("TemplateHost: %s", _startError.c_str());
        return false;
    }
    // The platform's sound backend (templatePlatform's `audio`); until it has one the game plays silently.
    openAudio();
    // Here the platform starts listening: touches and the back key to onTouch / onBackKey, its pause
    // and resume to enterBackground / enterForeground.
    return launch(platform().surface.name);
}

bool TemplateHost::createSurface()
{
    // A platform makes its surface here (EGL, a GLSurfaceView's, a canvas' WebGL context) and makes
    // its context current on the thread that runs step().
    _startError = "the template platform has no drawing surface: write TemplateHost::createSurface for yours";
    log("TemplateHost: %s", _startError.c_str());
    return false;
}

Size TemplateHost::drawableSize() const
{
    // A platform asks its surface; the frame's own size stands in.
    return _frameSize;
}

void TemplateHost::step()
{
    // The platform's frame callback (vsync, an animation frame) calls this. A platform whose callback
    // rate differs from kFrameStep keeps the pace as WindowHost does, with a FramePacer.
    if (!canStep() || !advanceFrame())
        return;
    _frame->show(drawableSize());
    // Here the platform presents the surface (eglSwapBuffers, or nothing where the browser does).
}

bool TemplateHost::captureFrame(const std::string& path, std::string& error)
{
    return writeFrame(_frame ? _frame->read() : nullptr, "frame", path, error);
}

void TemplateHost::onTouch(FingerPhase phase, int fingerId, const Vec2& screenPoint)
{
    // The frame is shown fitted into the drawable with bars; the game wants frame pixels.
    postInput(InputEvent::playerFinger(phase, fingerId,
                                       FramePresenter::toFramePixel(screenPoint, _frameSize, drawableSize())));
}

void TemplateHost::onBackKey(bool pressed)
{
    postInput(InputEvent::playerKey(KeyCode::Back, pressed));
}

void TemplateHost::shutDown()
{
    releaseDirector();
    _frame.reset();
    runtime().audio().useSilentBackend();
    // Here the platform destroys its context and surface.
}

} // namespace engine
