#include "engine/platform/headless/OffscreenSurface.h"

#include "engine/base/HeapRetention.h"
#include "engine/base/Log.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace engine {
namespace {

// Surfaces share the one EGL display, initialised for the life of the process: terminating it makes
// Mesa unload its driver, whose once-only allocations the leak checker then reports as ours.
EGLDisplay surfacelessDisplay()
{
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
        return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

} // namespace

std::unique_ptr<OffscreenSurface> OffscreenSurface::create(const Size& frameSize)
{
    std::unique_ptr<OffscreenSurface> surface(new OffscreenSurface());
    if (!surface->init(frameSize))
        return nullptr;
    return surface;
}

bool OffscreenSurface::init(const Size& frameSize)
{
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
    eglBindAPI(EGL_OPENGL_ES_API);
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
    _context = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        log("OffscreenSurface: cannot make the context current (error 0x%x)", eglGetError());
        return false;
    }

    GLuint buffers[2] = {0, 0};
    glGenRenderbuffers(2, buffers);
    _colorBuffer = buffers[0];
    _depthStencilBuffer = buffers[1];
    glBindRenderbuffer(GL_RENDERBUFFER, _colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, _width, _height);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthStencilBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, _width, _height);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    _framebuffer = framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthStencilBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthStencilBuffer);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("OffscreenSurface: the %dx%d framebuffer is incomplete (status 0x%x)", _width, _height, status);
        return false;
    }
    glViewport(0, 0, _width, _height);
    return true;
}

void OffscreenSurface::destroyContext()
{
    if (!_context)
        return;
    // The context takes its objects with it.
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(_display, _context);
    _context = nullptr;
    _framebuffer = _colorBuffer = _depthStencilBuffer = 0;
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
    GLuint buffers[2] = {_colorBuffer, _depthStencilBuffer};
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

Image* OffscreenSurface::readPixels()
{
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    Image* image = GLRenderer::readFramebuffer(0, 0, _width, _height);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    return image;
}

} // namespace engine
