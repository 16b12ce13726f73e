/*
 * Encodes a picture as PNG while holding one strip of its pixels. writePngInStrips() allocates the
 * strip and sets up libpng inside the file writer's callback; encode() then fetches strips from
 * the reader and hands their rows to libpng, whose output goes through writeData() to the file. A
 * libpng error jumps back into encode(), while a refused write sets a flag in Output that ends the
 * loop.
 */
#include "engine/platform/headless/StripPngWriter.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <vector>

namespace engine {
namespace {

// Reached through libpng's io pointer. The writer is borrowed and must outlive the encoding.
struct Output {
    const FileUtils::PartWriter* write = nullptr;
    bool failed = false;
};

void writeData(png_structp png, png_bytep data, size_t size)
{
    auto* output = static_cast<Output*>(png_get_io_ptr(png));
    // After one refused part the rest is dropped, as libpng may call again before encode() looks
    // at the flag.
    if (!output->failed && !(*output->write)(data, size))
        output->failed = true;
}

// Every part goes straight to the file's writer, so there is nothing to flush.
void flushNothing(png_structp) {}

void logError(png_structp png, png_const_charp message)
{
    log("PNG: %s", message);
    // libpng's error handler must not return; the 1 makes setjmp in encode() answer non-zero.
    png_longjmp(png, 1);
}

void logWarning(png_structp, png_const_charp message)
{
    log("PNG: %s", message);
}

// libpng's errors jump back to the setjmp here, over libpng's own frames only: nothing that needs
// destroying lives in this frame.
bool encode(png_structp png, png_infop info, int width, int height, int stripRows, const StripReader& readStrip,
            uint8_t* strip, const Output& output)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The rows come as RGBA: libpng leaves out the fourth byte of each pixel.
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    const size_t rowBytes = size_t(width) * 4;
    // A height of 100 in strips of 32 gives strips from rows 0, 32, 64 and 96, the last with 4
    // rows.
    for (int firstRow = 0; firstRow < height && !output.failed; firstRow += stripRows) {
        const int rows = std::min(stripRows, height - firstRow);
        readStrip(firstRow, rows, strip);
        for (int row = 0; row < rows; ++row)
            png_write_row(png, strip + size_t(row) * rowBytes);
    }
    png_write_end(png, nullptr);
    return !output.failed;
}

} // namespace

bool writePngInStrips(const std::string& path, int width, int height, int stripRows, const StripReader& readStrip,
                      std::string& error)
{
    if (width <= 0 || height <= 0 || stripRows <= 0) {
        error = "cannot write " + path + ": there is no picture";
        return false;
    }
    // Widened to size_t before multiplying, so the product is not computed in int.
    std::vector<uint8_t> strip(size_t(width) * 4 * size_t(std::min(stripRows, height)));
    const bool written = FileUtils::writeFileInParts(path, [&](const FileUtils::PartWriter& write) {
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, logError, logWarning);
        png_infop info = png ? png_create_info_struct(png) : nullptr;
        Output output;
        output.write = &write;
        bool encoded = false;
        if (info) {
            png_set_write_fn(png, &output, writeData, flushNothing);
            encoded = encode(png, info, width, height, stripRows, readStrip, strip.data(), output);
        }
        png_destroy_write_struct(&png, &info);
        return encoded;
    });
    if (!written)
        error = "cannot write " + path;
    return written;
}

} // namespace engine
