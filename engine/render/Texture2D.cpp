/*
 * Prepares premultiplied pixels on the CPU and sends them to GL when getName is first called. On
 * the way, setPixels measures the opaque and visible parts, picks the box worth uploading and
 * works out how texture coordinates map into it. After a lost context, forgetAllUploads clears the
 * ids and the next getName uploads again, rereading the file if there is one. The set of live
 * textures and the byte counters are shared by all textures and have no lock.
 */
#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace engine {
namespace {

Texture2D::Uploads uploads;
// Rises in getName and falls in forgetUpload, while the totals in `uploads` only grow.
uint64_t residentBytes = 0;
uint64_t peakResidentBytes = 0;
std::function<void(const Texture2D&)> uploadObserver;

// Every texture alive, so a lost context can make them all upload again.
std::unordered_set<Texture2D*>& liveTextures()
{
    static std::unordered_set<Texture2D*> textures;
    return textures;
}

void premultiply(std::vector<uint8_t>& pixels)
{
    for (size_t i = 0; i < pixels.size(); i += 4) {
        unsigned alpha = pixels[i + 3];
        if (alpha == 255)
            continue;
        // Adding 127 rounds to the nearest value: 201 at alpha 128 gives (25728 + 127) / 255 =
        // 101, where plain division would give 100. Alpha 0 turns any colour into 0.
        for (size_t c = 0; c < 3; ++c)
            pixels[i + c] = uint8_t((pixels[i + c] * alpha + 127) / 255);
    }
}

} // namespace

Texture2D::Uploads Texture2D::getUploads()
{
    return uploads;
}

void Texture2D::setUploadObserver(std::function<void(const Texture2D&)> observer)
{
    uploadObserver = std::move(observer);
}

uint64_t Texture2D::getResidentBytes()
{
    return residentBytes;
}

uint64_t Texture2D::getPeakResidentBytes()
{
    return peakResidentBytes;
}

Texture2D* Texture2D::createWithImage(Image* image)
{
    if (!image || image->width() <= 0 || image->height() <= 0)
        return nullptr;
    // Works on a copy, so the caller's image keeps its straight alpha.
    std::vector<uint8_t> pixels(image->data(), image->data() + image->dataSize());
    premultiply(pixels);
    return createWithRGBA(pixels.data(), image->width(), image->height());
}

Texture2D* Texture2D::createWithFile(const std::string& path)
{
    return createAutoreleased<Texture2D>(path);
}

Texture2D* Texture2D::createWithRGBA(const uint8_t* premultipliedRgba, int width, int height)
{
    return createAutoreleased<Texture2D>(premultipliedRgba, width, height);
}

bool Texture2D::init(const uint8_t* premultipliedRgba, int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    const size_t bytes = size_t(width) * size_t(height) * 4;
    if (!premultipliedRgba) {
        // A render target's: drawn into later, so nothing to keep.
        _width = width;
        _height = height;
        // What will be drawn is not known yet, so the whole size is stored and the coordinate map
        // stays at its identity default.
        _stored = Box{0, 0, width, height};
        _opaque = false;
        _drawnInto = true;
        _serial = nextSerial();
        _visible = Rect(0, 0, float(width), float(height));
        liveTextures().insert(this);
        _registered = true;
        return true;
    }
    setPixels(std::vector<uint8_t>(premultipliedRgba, premultipliedRgba + bytes), width, height);
    return true;
}

bool Texture2D::init(const std::string& path)
{
    Image image;
    if (!image.initWithFile(path))
        return false;
    // The size is read before takePixels, which leaves the image empty.
    const int width = image.width();
    const int height = image.height();
    if (width <= 0 || height <= 0)
        return false;
    std::vector<uint8_t> pixels = image.takePixels();
    premultiply(pixels);
    _filePath = path;
    setPixels(std::move(pixels), width, height);
    return true;
}

void Texture2D::setPixels(std::vector<uint8_t> premultiplied, int width, int height)
{
    // Pixels of its own from now on: a new texture to whoever compares serials.
    _serial = nextSerial();
    _width = width;
    _height = height;
    _opaque = true;
    // Looks at alpha bytes only and stops at the first that is not 255.
    for (size_t i = 3; i < premultiplied.size() && _opaque; i += 4)
        _opaque = premultiplied[i] == 255;
    _visible = _opaque ? Rect(0, 0, float(width), float(height)) : visibleRect(premultiplied);
    _opaqueRect = _opaque ? _visible : largestOpaqueRect(premultiplied);
    // Every transparent texel is (0, 0, 0, 0) once premultiplied, so one of margin stands for all.
    const int left = std::max(0, int(_visible.getMinX()) - 1);
    const int top = std::max(0, int(_visible.getMinY()) - 1);
    const int right = std::min(width, int(_visible.getMaxX()) + 1);
    const int bottom = std::min(height, int(_visible.getMaxY()) + 1);
    // The box is at least one texel each way, even for a fully transparent picture, so the
    // divisions below never meet a zero.
    _stored = right > left && bottom > top ? Box{left, top, right - left, bottom - top} : Box{0, 0, 1, 1};
    // For a picture 100 wide with visible columns 10 to 29, the box starts at 9 and is 22 wide.
    // The scale is 100/22 and the offset -9/22, so coordinate 0.1 (column 10) maps to 1/22, one
    // texel into the box.
    _texCoordMap.scale = {float(width) / float(_stored.width), float(height) / float(_stored.height)};
    _texCoordMap.offset = {-float(_stored.x) / float(_stored.width), -float(_stored.y) / float(_stored.height)};
    // storedPart cuts by _stored, _width and _height, so all three must be set before this.
    _pixels = storedPart(std::move(premultiplied));
    liveTextures().insert(this);
    _registered = true;
}

std::vector<uint8_t> Texture2D::storedPart(std::vector<uint8_t> pixels) const
{
    // A box of the full size must start at the corner, so the pixels pass through without being
    // cut.
    if (_stored.width == _width && _stored.height == _height)
        return pixels;
    std::vector<uint8_t> part(size_t(_stored.width) * size_t(_stored.height) * 4);
    const size_t rowBytes = size_t(_stored.width) * 4;
    for (int row = 0; row < _stored.height; ++row)
        std::copy_n(pixels.data() + (size_t(_stored.y + row) * size_t(_width) + size_t(_stored.x)) * 4, rowBytes,
                    part.data() + size_t(row) * rowBytes);
    return part;
}

Rect Texture2D::largestOpaqueRect(const std::vector<uint8_t>& pixels) const
{
    // Row by row, the run of opaque pixels ending at each column going up; the largest rectangle
    // under that skyline, found with a stack of rising heights.
    std::vector<int> heights(size_t(_width) + 1, 0);
    std::vector<int> rising;
    Rect best;
    float bestArea = 0;
    for (int y = 0; y < _height; ++y) {
        const uint8_t* row = pixels.data() + size_t(y) * size_t(_width) * 4;
        for (int x = 0; x < _width; ++x)
            heights[size_t(x)] = row[size_t(x) * 4 + 3] == 255 ? heights[size_t(x)] + 1 : 0;
        rising.clear();
        for (int x = 0; x <= _width; ++x) {
            // Equal heights are popped too. With heights 2, 2 the first column gives area 2, but
            // the second then reaches back to the left edge and gives the full 4.
            while (!rising.empty() && heights[size_t(rising.back())] >= heights[size_t(x)]) {
                const int height = heights[size_t(rising.back())];
                rising.pop_back();
                // The rectangle reaches left to just after the nearest shorter column, which is
                // the one now on top of the stack.
                const int left = rising.empty() ? 0 : rising.back() + 1;
                const float area = float(height) * float(x - left);
                if (area > bestArea) {
                    bestArea = area;
                    // Row y is the bottom row of the rectangle: at y = 5 with height 3 it covers
                    // rows 3 to 5, so its top is 3.
                    best = Rect(float(left), float(y - height + 1), float(x - left), float(height));
                }
            }
            rising.push_back(x);
        }
    }
    return best;
}

Rect Texture2D::visibleRect(const std::vector<uint8_t>& pixels) const
{
    // The limits start inside out, so the first visible pixel sets all four, and a `right` still
    // at -1 means there was none.
    int left = _width, right = -1, top = _height, bottom = -1;
    for (int y = 0; y < _height; ++y) {
        const uint8_t* row = pixels.data() + size_t(y) * size_t(_width) * 4;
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
    // Both ends are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
    return {float(left), float(top), float(right - left + 1), float(bottom - top + 1)};
}

uint64_t Texture2D::nextSerial()
{
    static uint64_t serial = 0;
    // Counts from 1 and never goes back, so a serial stays unique after its texture is gone.
    return ++serial;
}

Texture2D::~Texture2D()
{
    // A texture whose init failed was never put in the set.
    if (_registered)
        liveTextures().erase(this);
    if (_name) {
        GLuint name = _name;
        glDeleteTextures(1, &name);
        forgetUpload();
    }
}

void Texture2D::forgetUpload()
{
    _name = 0;
    // The subtraction is capped at what is left, since an unsigned total below zero would wrap to
    // a huge number.
    residentBytes -= std::min(residentBytes, getUploadedBytes());
}

void Texture2D::forgetAllUploads()
{
    // Textures without an id are skipped, as their bytes are not in the resident total.
    for (Texture2D* texture : liveTextures())
        if (texture->_name)
            texture->forgetUpload();
}

uint32_t Texture2D::getName()
{
    if (_name || _width <= 0)
        return _name;
    if (_pixels.empty() && !_filePath.empty()) {
        // Uploaded before, in a context that was lost since: the file has the pixels.
        Image image;
        // The size must match the first load, because the stored box and the coordinate map were
        // measured then and storedPart steps through rows by the old width.
        if (!image.initWithFile(_filePath) || image.width() != _width || image.height() != _height) {
            log("Texture2D: %s cannot be made again after the GL context was lost", _filePath.c_str());
            return 0;
        }
        std::vector<uint8_t> pixels = image.takePixels();
        premultiply(pixels);
        _pixels = storedPart(std::move(pixels));
    }
    // A render target's starts transparent.
    const std::vector<uint8_t> transparent(_pixels.empty() ? getUploadedBytes() : 0, 0);
    const uint8_t* pixels = _pixels.empty() ? transparent.data() : _pixels.data();
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping lets textures of any size work without mipmaps on ES 2.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows are packed with no padding between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, _stored.width, _stored.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    _name = name;
    // Without an id the counters stay as they are and the pixels are kept, so a later call can try
    // again.
    if (!_name)
        return 0;
    const uint64_t bytes = getUploadedBytes();
    ++uploads.textures;
    uploads.bytes += bytes;
    residentBytes += bytes;
    peakResidentBytes = std::max(peakResidentBytes, residentBytes);
    // The driver has its own copy; a file's pixels can be read again if the context is lost.
    if (!_filePath.empty())
        std::vector<uint8_t>().swap(_pixels);
    // Called last, so the observer sees the texture as uploaded and the counters already include
    // it.
    if (uploadObserver)
        uploadObserver(*this);
    return _name;
}

} // namespace engine
