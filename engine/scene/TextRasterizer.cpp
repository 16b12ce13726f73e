/*
 * Turns UTF-8 text into a bitmap of white, premultiplied pixels. render decodes the text to code
 * points, splits it at newlines, wraps each paragraph to the box width, and measures the resulting
 * lines to settle the bitmap's size. It then places each line by the alignments and blits its
 * glyphs, with clipping at the edges. Measuring and drawing add up the same kerning and advances,
 * and must keep doing so, or aligned lines would drift from their computed places.
 */
#include "engine/scene/TextRasterizer.h"

#include "engine/scene/FontFace.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Binds a face and a size so that wrapping and alignment measure text alike.
struct Measurer {
    FontFace& face;
    int pixelSize;

    float width(std::u32string_view text) const
    {
        float pen = 0.0f;
        for (size_t i = 0; i < text.size(); ++i) {
            // Kerning belongs to a pair, so the first glyph has none.
            if (i > 0)
                pen += face.kerning(text[i - 1], text[i], pixelSize);
            pen += face.glyph(text[i], pixelSize).advance;
        }
        return pen;
    }
};

// Returns a shorter view of the same characters; leading spaces stay.
std::u32string_view trimTrailingSpaces(std::u32string_view line)
{
    while (!line.empty() && line.back() == U' ')
        line.remove_suffix(1);
    return line;
}

// The longest start of `word` that fits, at least one letter.
size_t lettersThatFit(std::u32string_view word, const Measurer& measure, float maxWidth)
{
    // Starting at one guarantees that the caller's loop moves on even when no letter fits. With
    // letters 10 wide and a limit of 35, widths 20 and 30 pass and 40 fails, giving 3.
    size_t count = 1;
    while (count < word.size() && measure.width(word.substr(0, count + 1)) <= maxWidth)
        ++count;
    return count;
}

// Greedy wrapping of one paragraph (no '\n' inside) at spaces.
void wrapParagraph(std::u32string_view paragraph, const Measurer& measure, float maxWidth,
                   std::vector<std::u32string>& lines)
{
    // A width of 0 or less turns wrapping off. A paragraph that fits keeps its leading and inner
    // spaces.
    if (maxWidth <= 0.0f || measure.width(paragraph) <= maxWidth) {
        lines.emplace_back(trimTrailingSpaces(paragraph));
        return;
    }
    // The open line is the range from lineStart to lineEnd in the paragraph. With characters 10
    // wide, spaces included, and a limit of 50, "aa bb cc" gives "aa bb" (50), then "cc", as all
    // three would need 80.
    size_t lineStart = std::u32string_view::npos; // none open
    size_t lineEnd = 0;
    size_t position = 0;
    while (position < paragraph.size()) {
        size_t wordStart = paragraph.find_first_not_of(U' ', position);
        if (wordStart == std::u32string_view::npos)
            break;
        // find gives npos after the last word; min turns that into the paragraph's end.
        size_t wordEnd = std::min(paragraph.find(U' ', wordStart), paragraph.size());
        position = wordEnd;
        // Measures from the line's start, so the spaces between words count too.
        if (lineStart != std::u32string_view::npos &&
            measure.width(paragraph.substr(lineStart, wordEnd - lineStart)) <= maxWidth) {
            lineEnd = wordEnd;
            continue;
        }
        if (lineStart != std::u32string_view::npos)
            lines.emplace_back(paragraph.substr(lineStart, lineEnd - lineStart));
        // The word opens a line; one wider than the box is broken between letters.
        std::u32string_view word = paragraph.substr(wordStart, wordEnd - wordStart);
        // Seven letters 10 wide with a limit of 35 give pieces of 3 and 3, and the last letter
        // opens the next line, where following words may join it. A single letter wider than the
        // limit is left whole, which ends the loop.
        while (measure.width(word) > maxWidth && word.size() > 1) {
            size_t count = lettersThatFit(word, measure, maxWidth);
            lines.emplace_back(word.substr(0, count));
            word.remove_prefix(count);
        }
        // word is a view into paragraph, so the pointer difference is its index after the
        // broken-off pieces.
        lineStart = size_t(word.data() - paragraph.data());
        lineEnd = wordEnd;
    }
    // A paragraph of spaces alone still takes its line.
    if (lineStart != std::u32string_view::npos)
        lines.emplace_back(paragraph.substr(lineStart, lineEnd - lineStart));
    else
        lines.emplace_back();
}

// x and y are the glyph's top-left corner and may lie outside the bitmap; each pixel is tested, so
// a glyph across an edge is drawn in part.
void blitGlyph(const FontFace::Glyph& glyph, int x, int y, TextRasterizer::Bitmap& bitmap)
{
    for (int row = 0; row < glyph.height; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= bitmap.height)
            continue;
        for (int col = 0; col < glyph.width; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= bitmap.width)
                continue;
            uint8_t coverage = glyph.coverage[size_t(row) * size_t(glyph.width) + size_t(col)];
            uint8_t* pixel = &bitmap.rgba[(size_t(ty) * size_t(bitmap.width) + size_t(tx)) * 4];
            // Neighbouring glyphs may overlap by a pixel; keep the stronger coverage.
            uint8_t value = std::max(pixel[3], coverage);
            // Equal values in all four channels are white with its alpha already multiplied in.
            pixel[0] = pixel[1] = pixel[2] = pixel[3] = value;
        }
    }
}

} // namespace

std::u32string TextRasterizer::decodeUtf8(const std::string& utf8)
{
    std::u32string out;
    // Each pass consumes at least one byte and adds one code point, so this is enough for the
    // whole text.
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // Covers a byte that cannot start a sequence and a sequence cut off by the end. Skipping
        // one byte lets decoding resume at the next lead byte; a text ending in E2 82 yields two
        // replacements.
        if (length == 0 || i + size_t(length) > utf8.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits, and each later byte adds six. E2 82 AC goes
        // 2, then 130, then 8364, which is U+20AC.
        char32_t codepoint = length == 1 ? lead : lead & (0xFF >> (length + 1));
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(utf8[i + size_t(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(codepoint);
        i += size_t(length);
    }
    return out;
}

TextRasterizer::Bitmap TextRasterizer::render(const std::string& utf8, FontFace& face, int pixelSize, const Box& box)
{
    const Measurer measure{face, pixelSize};
    const std::u32string text = decodeUtf8(utf8);
    std::vector<std::u32string> lines;
    std::u32string_view rest(text);
    // Runs once more after the last newline, so "a\n" gives two lines and an empty text gives one
    // empty line.
    while (true) {
        size_t newline = rest.find(U'\n');
        wrapParagraph(rest.substr(0, newline), measure, float(box.width), lines);
        if (newline == std::u32string_view::npos)
            break;
        rest.remove_prefix(newline + 1);
    }

    const FontFace::Metrics metrics = face.metrics(pixelSize);
    std::vector<float> widths;
    float widest = 0.0f;
    for (const std::u32string& line : lines) {
        widths.push_back(measure.width(line));
        widest = std::max(widest, widths.back());
    }
    const float blockHeight = metrics.lineHeight * float(lines.size());

    Bitmap bitmap;
    // Rounds up so that the last partial pixel has room: a widest line of 41.2 gives 42.
    bitmap.width = box.width > 0 ? box.width : int(std::ceil(widest));
    bitmap.height = box.height > 0 ? box.height : int(std::ceil(blockHeight));
    bitmap.rgba.assign(size_t(bitmap.width) * size_t(bitmap.height) * 4, 0);
    // An empty text without a box width ends here with a zero-width bitmap and no pixels.
    if (bitmap.width == 0 || bitmap.height == 0)
        return bitmap;

    float top = 0.0f;
    // Goes negative when the block is taller than the box: 60 in 40 gives -10, so the overflow is
    // cut equally at top and bottom.
    if (box.vertical == TextVAlignment::Center)
        top = (float(bitmap.height) - blockHeight) / 2.0f;
    else if (box.vertical == TextVAlignment::Bottom)
        top = float(bitmap.height) - blockHeight;

    for (size_t index = 0; index < lines.size(); ++index) {
        const std::u32string& line = lines[index];
        float pen = 0.0f;
        if (box.horizontal == TextHAlignment::Center)
            pen = (float(bitmap.width) - widths[index]) / 2.0f;
        else if (box.horizontal == TextHAlignment::Right)
            pen = float(bitmap.width) - widths[index];
        // Rounds the full sum, not a running total, so fractions do not pile up. Ascender 15 and
        // line height 19.5 give baselines 15, 35 and 54.
        const int baseline = int(std::lround(top + metrics.ascender + metrics.lineHeight * float(index)));
        for (size_t i = 0; i < line.size(); ++i) {
            if (i > 0)
                pen += face.kerning(line[i - 1], line[i], pixelSize);
            const FontFace::Glyph& glyph = face.glyph(line[i], pixelSize);
            // pen itself stays fractional and only the drawn position is rounded. glyph.top counts
            // upwards from the baseline, hence the subtraction.
            blitGlyph(glyph, int(std::lround(pen)) + glyph.left, baseline - glyph.top, bitmap);
            pen += glyph.advance;
        }
    }
    return bitmap;
}

} // namespace engine
