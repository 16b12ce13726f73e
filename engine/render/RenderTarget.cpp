/*
 * Keeps off-screen pictures whose texture record is made in init, while the framebuffer and then
 * the stencil wait until they are asked for. Live targets sit in one set, so that a lost context
 * can reset all their ids. Targets handed back sit in a second, newest-first list, from which
 * obtain takes one of the same size before it makes a new one. Set-up failures are remembered in
 * flags until the context is forgotten.
 */
#include "engine/render/RenderTarget.h"

#include "engine/base/Log.h"
#include "engine/render/StencilBuffer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace engine {
namespace {

std::unordered_set<RenderTarget*>& liveTargets()
{
    static std::unordered_set<RenderTarget*> targets;
    return targets;
}

// Targets handed back, the newest first: a scene change's picture and a photo take one of the frame's
// size by turns, the eating screen's counts one of the food's.
constexpr size_t kRecycledTargets = 2;

std::vector<RefPtr<RenderTarget>>& recycledTargets()
{
    static std::vector<RefPtr<RenderTarget>> targets;
    return targets;
}

} // namespace

RenderTarget* RenderTarget::create(int width, int height)
{
    return createAutoreleased<RenderTarget>(width, height);
}

RenderTarget* RenderTarget::obtain(int width, int height)
{
    std::vector<RefPtr<RenderTarget>>& recycled = recycledTargets();
    auto found = std::find_if(recycled.begin(), recycled.end(), [&](const RefPtr<RenderTarget>& target) {
        return target->width() == width && target->height() == height;
    });
    if (found == recycled.end())
        return create(width, height);
    RenderTarget* target = found->get();
    // Erasing the entry below drops the list's reference, so the target takes one of its own first
    // and leaves it to the autorelease pool.
    target->retain();
    target->autorelease();
    recycled.erase(found);
    return target;
}

void RenderTarget::recycle(RenderTarget* target)
{
    if (!target)
        return;
    std::vector<RefPtr<RenderTarget>>& recycled = recycledTargets();
    std::erase_if(recycled, [target](const RefPtr<RenderTarget>& kept) { return kept.get() == target; });
    recycled.insert(recycled.begin(), RefPtr<RenderTarget>(target));
    // The list is cut at its end, so a third target pushes out the one handed back longest ago.
    if (recycled.size() > kRecycledTargets)
        recycled.resize(kRecycledTargets);
}

void RenderTarget::dropRecycled()
{
    recycledTargets().clear();
}

void RenderTarget::forgetAllFramebuffers()
{
    for (RenderTarget* target : liveTargets())
        target->forgetFramebuffer();
}

void RenderTarget::forgetFramebuffer()
{
    // Ids of a lost context could name other objects in the next one, so they are zeroed and not
    // deleted. The failure flags go too, which gives the new context a fresh try.
    _framebuffer = 0;
    _stencilBuffer = 0;
    _setUpFailed = false;
    _stencilFailed = false;
}

bool RenderTarget::init(int width, int height)
{
    if (width <= 0 || height <= 0) {
        log("RenderTarget: bad size %dx%d", width, height);
        return false;
    }
    _width = width;
    _height = height;
    // Null pixels mark the texture as one to draw into. This makes no GL call, so init works
    // without a context.
    _texture = Texture2D::createWithRGBA(nullptr, width, height);
    if (!_texture)
        return false;
    liveTargets().insert(this);
    return true;
}

RenderTarget::~RenderTarget()
{
    liveTargets().erase(this);
    // An id of 0 was never made or was forgotten, so the destructor makes no GL call for it.
    if (_framebuffer) {
        GLuint framebuffer = _framebuffer;
        glDeleteFramebuffers(1, &framebuffer);
    }
    if (_stencilBuffer) {
        GLuint buffer = _stencilBuffer;
        glDeleteRenderbuffers(1, &buffer);
    }
}

uint32_t RenderTarget::getFramebuffer()
{
    // After a failure this returns 0 at once, so the driver is not asked again and the log gets
    // one line.
    if (_framebuffer || _setUpFailed)
        return _framebuffer;
    GLint previous = 0;
    // The binding is put back below, so a call in the middle of drawing does not redirect the
    // draws that follow.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The first getName uploads the blank texture, which also leaves it bound to GL_TEXTURE_2D.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture->getName(), 0);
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

bool RenderTarget::addStencil()
{
    if (_stencilBuffer)
        return true;
    // The framebuffer must have its colour first, because attachStencilBuffer judges each try by
    // whether the whole framebuffer is complete.
    if (_stencilFailed || !getFramebuffer())
        return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    _stencilBuffer = attachStencilBuffer(_width, _height);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (!_stencilBuffer) {
        log("RenderTarget: the %dx%d picture takes no stencil buffer: what clips in it is drawn unclipped", _width,
            _height);
        _stencilFailed = true;
    }
    return _stencilBuffer != 0;
}

} // namespace engine
