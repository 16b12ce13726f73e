/*
 * Copies a finished frame texture into the window's framebuffer as one textured quad. create()
 * builds the shader and a fixed vertex buffer once, and present() reuses both for every frame.
 * fit() decides the rectangle the picture covers, and toFramePixel() inverts that same rectangle,
 * so pointer positions keep matching what is on screen.
 */
#include "engine/platform/common/FramePresenter.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
varying vec2 v_texCoord;
void main()
{
    v_texCoord = a_texCoord;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

const char* const kFragmentShader = R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = vec4(texture2D(u_texture, v_texCoord).rgb, 1.0);
}
)";

} // namespace

std::unique_ptr<FramePresenter> FramePresenter::create()
{
    std::unique_ptr<FramePresenter> presenter(new FramePresenter());
    presenter->_program = GLProgram::create(kVertexShader, kFragmentShader);
    if (!presenter->_program) {
        log("FramePresenter: the window shader did not build");
        return nullptr;
    }
    // Two triangles over the whole viewport: x, y, u, v.
    const float quad[] = {-1, -1, 0, 0, 1, -1, 1, 0, -1, 1, 0, 1, 1, 1, 1, 1};
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    presenter->_vertexBuffer = buffer;
    return presenter;
}

FramePresenter::~FramePresenter()
{
    // Still 0 when create() gave up on the shader, before a buffer was made.
    if (_vertexBuffer) {
        GLuint buffer = _vertexBuffer;
        glDeleteBuffers(1, &buffer);
    }
}

Rect FramePresenter::fit(const Size& frame, const Size& window)
{
    if (frame.width <= 0 || frame.height <= 0 || window.width <= 0 || window.height <= 0)
        return {};
    // The smaller ratio wins so that neither side overflows: a 1080x1920 frame in a 1920x1080
    // window takes 0.5625, shows 607.5x1080 and starts at x 656.25.
    float scale = std::min(window.width / frame.width, window.height / frame.height);
    Size shown{frame.width * scale, frame.height * scale};
    return {(window.width - shown.width) / 2, (window.height - shown.height) / 2, shown.width, shown.height};
}

Vec2 FramePresenter::toFramePixel(const Vec2& windowPoint, const Size& frame, const Size& window)
{
    Rect shown = fit(frame, window);
    // An empty frame or window gives an empty rectangle, which the division below cannot take.
    // (-1, -1) lies outside any frame.
    if (shown.size.width <= 0 || shown.size.height <= 0)
        return {-1, -1};
    return {(windowPoint.x - shown.origin.x) * frame.width / shown.size.width,
            (windowPoint.y - shown.origin.y) * frame.height / shown.size.height};
}

void FramePresenter::present(uint32_t frameTexture, const Size& frame, const Size& drawable)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, GLsizei(drawable.width), GLsizei(drawable.height));
    // These settings belong to the context, so whatever earlier drawing left would clip or mix the
    // picture. The colour mask also limits glClear, so it is opened before the clear that paints
    // the bars.
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    // The bars are symmetric, so top-down and bottom-up origins give the same rectangle.
    Rect shown = fit(frame, drawable);
    glViewport(GLint(std::lround(shown.origin.x)), GLint(std::lround(shown.origin.y)),
               GLsizei(std::lround(shown.size.width)), GLsizei(std::lround(shown.size.height)));
    glUseProgram(_program->getName());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, frameTexture);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glEnableVertexAttribArray(GLProgram::kPositionAttribute);
    glEnableVertexAttribArray(GLProgram::kTexCoordAttribute);
    // This shader reads no colour, and an array left enabled by other drawing could refer to data
    // unfit for these four vertices.
    glDisableVertexAttribArray(GLProgram::kColorAttribute);
    // Each vertex is four floats, 16 bytes, with the texture coordinates 8 bytes in. v is 0 at the
    // bottom of the quad, which matches a texture whose first row is the bottom one.
    glVertexAttribPointer(GLProgram::kPositionAttribute, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glVertexAttribPointer(GLProgram::kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

} // namespace engine
