#include "engine/render/Texture2D.h"

#include "engine/render/Image.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace engine {
namespace {

Texture2D::Uploads uploads;

} // namespace

Texture2D::Uploads Texture2D::getUploads()
{
    return uploads;
}

Texture2D* Texture2D::createWithImage(Image* image)
{
    if (!image || image->width() <= 0 || image->height() <= 0)
        return nullptr;
    std::vector<uint8_t> pixels(image->data(), image->data() + image->dataSize());
    for (size_t i = 0; i < pixels.size(); i += 4) {
        unsigned alpha = pixels[i + 3];
        for (size_t c = 0; c < 3; ++c)
            pixels[i + c] = uint8_t((pixels[i + c] * alpha + 127) / 255);
    }
    return createWithRGBA(pixels.data(), image->width(), image->height());
}

Texture2D* Texture2D::createWithRGBA(const uint8_t* premultipliedRgba, int width, int height)
{
    return createAutoreleased<Texture2D>(premultipliedRgba, width, height);
}

bool Texture2D::init(const uint8_t* premultipliedRgba, int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    _width = width;
    _height = height;
    size_t bytes = size_t(width) * size_t(height) * 4;
    if (premultipliedRgba)
        _pendingPixels.assign(premultipliedRgba, premultipliedRgba + bytes);
    else
        _pendingPixels.assign(bytes, 0);
    _opaque = true;
    for (size_t i = 3; i < bytes && _opaque; i += 4)
        _opaque = _pendingPixels[i] == 255;
    _visible = premultipliedRgba && !_opaque ? visibleRect() : Rect(0, 0, float(width), float(height));
    return true;
}

Rect Texture2D::visibleRect() const
{
    int left = _width, right = -1, top = _height, bottom = -1;
    for (int y = 0; y < _height; ++y) {
        const uint8_t* row = _pendingPixels.data() + size_t(y) * size_t(_width) * 4;
        for (int x = 0; x < _width; ++x) {
            if (row[size_t(x) * 4 + 3] == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {};
    return {float(left), float(top), float(right - left + 1), float(bottom - top + 1)};
}

Texture2D::~Texture2D()
{
    if (_name) {
        GLuint name = _name;
        glDeleteTextures(1, &name);
    }
}

uint32_t Texture2D::getName()
{
    if (_name || _pendingPixels.empty())
        return _name;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping lets textures of any size work without mipmaps on ES 2.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, _pendingPixels.data());
    _name = name;
    if (_name) {
        ++uploads.textures;
        uploads.bytes += _pendingPixels.size();
        std::vector<uint8_t>().swap(_pendingPixels);
    }
    return _name;
}

} // namespace engine
