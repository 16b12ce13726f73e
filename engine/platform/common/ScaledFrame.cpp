#include "engine/platform/common/ScaledFrame.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/common/FramePresenter.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"

#include <GLES2/gl2.h>

namespace engine {

std::unique_ptr<ScaledFrame> ScaledFrame::create(Director& director, const Size& frameSize, std::string& error)
{
    std::unique_ptr<ScaledFrame> frame(new ScaledFrame());
    frame->_frameSize = frameSize;
    frame->_target = RenderTarget::create(int(frameSize.width), int(frameSize.height));
    // The renderer draws its frame into this target: clips need the stencil from the start.
    const uint32_t framebuffer = frame->_target && frame->_target->addStencil() ? frame->_target->getFramebuffer() : 0;
    if (!framebuffer) {
        error = "cannot make the off-screen frame";
        return nullptr;
    }
    // The renderer draws the frame into what is bound when it is made.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    std::unique_ptr<GLRenderer> renderer = GLRenderer::create(frameSize);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    frame->_presenter = FramePresenter::create();
    if (!renderer || !frame->_presenter) {
        error = "cannot build the shaders";
        return nullptr;
    }
    frame->_renderer = renderer.get();
    director.setRenderer(std::move(renderer));
    return frame;
}

ScaledFrame::~ScaledFrame() = default;

void ScaledFrame::show(const Size& drawable)
{
    if (!_presenter)
        return;
    _renderer->flush();
    _presenter->present(_target->getTexture()->getName(), _frameSize, drawable);
}

Image* ScaledFrame::read()
{
    return _presenter ? _renderer->readFrame() : nullptr;
}

void ScaledFrame::loseContext()
{
    _renderer->loseContext();
    // Its deletes go to the lost context, which takes none.
    _presenter.reset();
}

bool ScaledFrame::restoreContext()
{
    // The renderer draws the frame into what is bound when it makes its objects.
    const uint32_t framebuffer = _target->addStencil() ? _target->getFramebuffer() : 0;
    if (!framebuffer) {
        log("ScaledFrame: the off-screen frame cannot be made again after the GL context was lost");
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const bool restored = _renderer->restoreContext();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _presenter = restored ? FramePresenter::create() : nullptr;
    return _presenter != nullptr;
}

} // namespace engine
