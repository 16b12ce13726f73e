#pragma once

#include "engine/scene/TextAlignment.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FontFace;

// Lays out UTF-8 text in lines and draws it into a picture: white, premultiplied alpha, rows
// top-down, so a vertex colour tints it.
class TextRasterizer {
public:
    struct Box {
        // Pixels; 0 takes the text's own extent on that axis.
        int width = 0;
        int height = 0;
        TextHAlignment horizontal = TextHAlignment::Left;
        TextVAlignment vertical = TextVAlignment::Top;
    };
    struct Bitmap {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
    };

    // Lines break at '\n' and, with a box width, at the last space that keeps the line inside it
    // (a word wider than the box breaks between letters). Text outside a fixed height is cut off.
    static Bitmap render(const std::string& utf8, FontFace& face, int pixelSize, const Box& box);
    // Code points of UTF-8 text; a malformed sequence becomes U+FFFD.
    static std::u32string decodeUtf8(const std::string& utf8);
};

} // namespace engine
