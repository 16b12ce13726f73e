#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;

namespace engine {

// One TrueType font file opened through FreeType, with its rendered glyphs kept per pixel size.
class FontFace {
public:
    struct Glyph {
        int width = 0, height = 0;
        // From the pen position to the bitmap's left edge, and from the baseline up to its top row.
        int left = 0, top = 0;
        float advance = 0.0f;
        // 8-bit coverage, rows top-down.
        std::vector<uint8_t> coverage;
    };
    struct Metrics {
        float ascender = 0.0f;
        float lineHeight = 0.0f;
    };

    // Shared per full path; null (logged with the path) when the file is missing or not a font.
    static std::shared_ptr<FontFace> open(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& getPath() const { return _path; }
    Metrics metrics(int pixelSize);
    const Glyph& glyph(char32_t codepoint, int pixelSize);
    // Horizontal adjustment between two neighbouring characters, pixels.
    float kerning(char32_t left, char32_t right, int pixelSize);

private:
    FontFace(FT_FaceRec_* face, std::string path);
    void useSize(int pixelSize);

    FT_FaceRec_* _face;
    std::string _path;
    int _pixelSize = 0;
    std::map<uint64_t, Glyph> _glyphs;
};

} // namespace engine
