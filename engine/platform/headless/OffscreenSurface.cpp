/*
 * Sets up an OpenGL ES 2 context with no window and draws into renderbuffers of a fixed size.
 * create() runs init(), which picks the display, the fences and the configuration, and then
 * makeContext(); remakeContext() repeats only that last step after destroyContext(). Once a frame
 * is drawn, frameDrawn() limits how far the driver may lag, using one stored fence, and readRows()
 * copies rows out of the framebuffer. GL calls act on the thread's current context, so
 * makeCurrent() has to come first where another context may have taken its place.
 */
#include "engine/platform/headless/OffscreenSurface.h"

#include "engine/base/HeapRetention.h"
#include "engine/base/Log.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/StencilBuffer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>

namespace engine {
namespace {

// Surfaces share the one EGL display, initialised for the life of the process: terminating it makes
// Mesa unload its driver, whose once-only allocations the leak checker then reports as ours.
EGLDisplay surfacelessDisplay()
{
    // An extension call has to be looked up at run time; a null answer becomes EGL_NO_DISPLAY,
    // which init() reports as a failure.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
        return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

} // namespace

// EGL's fences (EGL_KHR_fence_sync), and the one after the frame before the last.
struct OffscreenSurface::FrameFences {
    PFNEGLCREATESYNCKHRPROC create = nullptr;
    PFNEGLCLIENTWAITSYNCKHRPROC wait = nullptr;
    PFNEGLDESTROYSYNCKHRPROC destroy = nullptr;
    EGLSyncKHR previousFrameDone = EGL_NO_SYNC_KHR;

    // Null where the display has none.
    static std::unique_ptr<FrameFences> forDisplay(EGLDisplay display)
    {
        const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
        if (!extensions || !std::strstr(extensions, "EGL_KHR_fence_sync"))
            return nullptr;
        auto fences = std::make_unique<FrameFences>();
        fences->create = reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(eglGetProcAddress("eglCreateSyncKHR"));
        fences->wait = reinterpret_cast<PFNEGLCLIENTWAITSYNCKHRPROC>(eglGetProcAddress("eglClientWaitSyncKHR"));
        fences->destroy = reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(eglGetProcAddress("eglDestroySyncKHR"));
        // All three calls or no fences at all: frameDrawn() tests only _fences before it calls
        // through these pointers.
        if (!fences->create || !fences->wait || !fences->destroy)
            return nullptr;
        return fences;
    }

    // Clearing the handle keeps a fence from being destroyed twice; with none stored this does
    // nothing.
    void forgetPrevious(EGLDisplay display)
    {
        if (previousFrameDone != EGL_NO_SYNC_KHR)
            destroy(display, previousFrameDone);
        previousFrameDone = EGL_NO_SYNC_KHR;
    }
};

std::unique_ptr<OffscreenSurface> OffscreenSurface::create(const Size& frameSize)
{
    std::unique_ptr<OffscreenSurface> surface(new OffscreenSurface());
    if (!surface->init(frameSize))
        return nullptr;
    return surface;
}

bool OffscreenSurface::init(const Size& frameSize)
{
    // Fractions are cut off, so a side of 0.5 becomes 0 and is refused below.
    _width = int(frameSize.width);
    _height = int(frameSize.height);
    if (_width <= 0 || _height <= 0) {
        log("OffscreenSurface: bad frame size %dx%d", _width, _height);
        return false;
    }
    keepFrameMemoryOnTheHeap();
    EGLDisplay display = surfacelessDisplay();
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        log("OffscreenSurface: no EGL surfaceless display (error 0x%x)", eglGetError());
        return false;
    }
    _display = display;
    _fences = FrameFences::forDisplay(display);
    eglBindAPI(EGL_OPENGL_ES_API);
    // Left out, the surface type would default to windows. No pbuffer is made either: the context
    // is made current without a surface.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configCount) || configCount < 1) {
        log("OffscreenSurface: no OpenGL ES 2 configuration (error 0x%x)", eglGetError());
        return false;
    }
    _config = config;
    return makeContext();
}

bool OffscreenSurface::makeContext()
{
    EGLDisplay display = _display;
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, EGLConfig(_config), EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        log("OffscreenSurface: cannot create an OpenGL ES 2 context (error 0x%x)", eglGetError());
        return false;
    }
    // Stored before the steps that can still fail, so that the destructor finds the context and
    // destroys it when create() drops a half-built surface.
    _context = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        log("OffscreenSurface: cannot make the context current (error 0x%x)", eglGetError());
        return false;
    }

    GLuint colour = 0;
    glGenRenderbuffers(1, &colour);
    _colorBuffer = colour;
    glBindRenderbuffer(GL_RENDERBUFFER, _colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, _width, _height);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    _framebuffer = framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
    _stencilBuffer = attachStencilBuffer(_width, _height);
    if (!_stencilBuffer) {
        log("OffscreenSurface: the %dx%d framebuffer is incomplete (status 0x%x)", _width, _height,
            glCheckFramebufferStatus(GL_FRAMEBUFFER));
        return false;
    }
    glViewport(0, 0, _width, _height);
    return true;
}

void OffscreenSurface::destroyContext()
{
    if (!_context)
        return;
    // The fence belongs to the old context's work; left in place, the first frameDrawn() after
    // remakeContext() would wait on it.
    if (_fences)
        _fences->forgetPrevious(_display);
    // The context takes its objects with it.
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(_display, _context);
    _context = nullptr;
    _framebuffer = _colorBuffer = _stencilBuffer = 0;
}

void OffscreenSurface::frameDrawn()
{
    // Without a fence the finish waits for the whole frame. A fence stored earlier may stay: the
    // finish has passed it, so the next wait on it returns at once.
    EGLSyncKHR done = _fences ? _fences->create(_display, EGL_SYNC_FENCE_KHR, nullptr) : EGL_NO_SYNC_KHR;
    if (done == EGL_NO_SYNC_KHR) {
        glFinish();
        return;
    }
    // The fence waits in the queue behind the frame; the flush starts the driver on both.
    glFlush();
    // After frame 3 its fence is queued, the wait is for the fence of frame 2, and the fence of
    // frame 3 is then kept for the next call. The flush above has already sent the commands, so
    // the wait needs no flush flag.
    if (_fences->previousFrameDone != EGL_NO_SYNC_KHR)
        _fences->wait(_display, _fences->previousFrameDone, 0, EGL_FOREVER_KHR);
    _fences->forgetPrevious(_display);
    _fences->previousFrameDone = done;
}

bool OffscreenSurface::remakeContext()
{
    destroyContext();
    return makeContext();
}

OffscreenSurface::~OffscreenSurface()
{
    if (!_display || !_context)
        return;
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context);
    GLuint framebuffer = _framebuffer;
    // Copied before destroyContext() zeroes the members. GL ignores the name 0, so buffers that
    // were never made need no test.
    GLuint buffers[2] = {_colorBuffer, _stencilBuffer};
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(2, buffers);
    destroyContext();
}

bool OffscreenSurface::makeCurrent()
{
    if (!_context || !eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context))
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    return true;
}

// The rows asked for must lie inside the frame; nothing here checks them. In a frame 480 high,
// firstRow 0 with 16 rows starts at GL row 480 - 0 - 16 = 464, the top 16 rows of the picture.
void OffscreenSurface::readRows(int firstRow, int rows, uint8_t* pixels)
{
    // The caller may be drawing into another framebuffer, so its binding is noted here and put
    // back after the read.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // GL counts rows from the bottom.
    GLRenderer::readFramebufferRows(0, _height - firstRow - rows, _width, rows, pixels);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
}

} // namespace engine
