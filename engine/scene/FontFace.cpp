/*
 * Opens font files through FreeType and turns characters into coverage bitmaps and spacing in
 * pixels. Open faces are shared by path through a process-wide map, and each face keeps the glyphs
 * it has rendered. A face has one active size at a time, so every measuring or loading call
 * selects its size first. FreeType gives these measures in 64ths of a pixel, hence the divisions
 * by 64.
 */
#include "engine/scene/FontFace.h"

#include "engine/base/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>

namespace engine {
namespace {

FT_Library library()
{
    // Initialised once; a failure is remembered as null too, so later calls do not try again.
    static FT_Library instance = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0) {
            log("FreeType did not start; no text can be drawn");
            return FT_Library(nullptr);
        }
        return created;
    }();
    return instance;
}

// The pointers are weak, so the map finds a face still in use but does not keep it open.
std::map<std::string, std::weak_ptr<FontFace>>& openFaces()
{
    static std::map<std::string, std::weak_ptr<FontFace>> faces;
    return faces;
}

} // namespace

std::shared_ptr<FontFace> FontFace::open(const std::string& path)
{
    auto& faces = openFaces();
    if (auto it = faces.find(path); it != faces.end())
        if (std::shared_ptr<FontFace> face = it->second.lock())
            return face;
    FT_Library ft = library();
    FT_Face face = nullptr;
    if (!ft || FT_New_Face(ft, path.c_str(), 0, &face) != 0) {
        log("cannot open font %s", path.c_str());
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face)) {
        log("font %s is not scalable", path.c_str());
        // No FontFace owns the handle yet, so it has to be closed here.
        FT_Done_Face(face);
        return nullptr;
    }
    std::shared_ptr<FontFace> opened(new FontFace(face, path));
    // Assignment rather than insertion, because an expired entry may still stand under this path.
    faces[path] = opened;
    return opened;
}

FontFace::FontFace(FT_FaceRec_* face, std::string path) : _face(face), _path(std::move(path)) {}

FontFace::~FontFace()
{
    FT_Done_Face(_face);
    auto& faces = openFaces();
    // If the path has been opened again meanwhile, the entry belongs to a live face and must stay.
    if (auto it = faces.find(_path); it != faces.end() && it->second.expired())
        faces.erase(it);
}

void FontFace::useSize(int pixelSize)
{
    if (pixelSize != _pixelSize) {
        FT_Set_Pixel_Sizes(_face, 0, FT_UInt(pixelSize));
        _pixelSize = pixelSize;
    }
}

FontFace::Metrics FontFace::metrics(int pixelSize)
{
    useSize(pixelSize);
    return {float(_face->size->metrics.ascender) / 64.0f, float(_face->size->metrics.height) / 64.0f};
}

const FontFace::Glyph& FontFace::glyph(char32_t codepoint, int pixelSize)
{
    // Size in the high 32 bits, character in the low: size 2 with 'A' (65) gives 2 * 2^32 + 65, so
    // sizes never collide.
    uint64_t key = (uint64_t(pixelSize) << 32) | codepoint;
    if (auto it = _glyphs.find(key); it != _glyphs.end())
        return it->second;
    // The entry is made before loading, so a character that fails keeps its default glyph and is
    // not tried again.
    Glyph& glyph = _glyphs[key];
    useSize(pixelSize);
    if (FT_Load_Char(_face, codepoint, FT_LOAD_RENDER) != 0)
        return glyph;
    FT_GlyphSlot slot = _face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.width = int(bitmap.width);
    glyph.height = int(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = float(slot->advance.x) / 64.0f;
    glyph.coverage.resize(size_t(glyph.width) * size_t(glyph.height));
    // Rows are copied singly because the source stride can exceed the width: with width 5 and
    // pitch 8, row 2 goes from byte 16 to byte 10.
    for (int row = 0; row < glyph.height; ++row)
        std::memcpy(glyph.coverage.data() + size_t(row) * size_t(glyph.width),
                    bitmap.buffer + ptrdiff_t(row) * bitmap.pitch, size_t(glyph.width));
    return glyph;
}

float FontFace::kerning(char32_t left, char32_t right, int pixelSize)
{
    if (!FT_HAS_KERNING(_face))
        return 0.0f;
    useSize(pixelSize);
    FT_Vector delta{};
    FT_Get_Kerning(_face, FT_Get_Char_Index(_face, left), FT_Get_Char_Index(_face, right), FT_KERNING_DEFAULT, &delta);
    // Negative values draw the pair together: -64 becomes -1 pixel.
    return float(delta.x) / 64.0f;
}

} // namespace engine
