#include "engine/render/RenderTarget.h"

#include "engine/base/Log.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace engine {

RenderTarget* RenderTarget::create(int width, int height)
{
    return createAutoreleased<RenderTarget>(width, height);
}

bool RenderTarget::init(int width, int height)
{
    if (width <= 0 || height <= 0) {
        log("RenderTarget: bad size %dx%d", width, height);
        return false;
    }
    _width = width;
    _height = height;
    _texture = Texture2D::createWithRGBA(nullptr, width, height);
    return _texture != nullptr;
}

RenderTarget::~RenderTarget()
{
    if (_framebuffer) {
        GLuint framebuffer = _framebuffer;
        glDeleteFramebuffers(1, &framebuffer);
    }
    if (_depthStencilBuffer) {
        GLuint buffer = _depthStencilBuffer;
        glDeleteRenderbuffers(1, &buffer);
    }
}

uint32_t RenderTarget::getFramebuffer()
{
    if (_framebuffer || _setUpFailed)
        return _framebuffer;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, _width, _height);
    _depthStencilBuffer = buffer;
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture->getName(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffer);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("RenderTarget: the %dx%d framebuffer is incomplete (status 0x%x)", _width, _height, status);
        glDeleteFramebuffers(1, &framebuffer);
        _setUpFailed = true;
        return 0;
    }
    _framebuffer = framebuffer;
    return _framebuffer;
}

} // namespace engine
