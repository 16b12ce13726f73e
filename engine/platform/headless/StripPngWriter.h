#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// Fills `pixels` with `rows` rows of the picture from row `firstRow` down: RGBA, straight alpha,
// rows top-down.
using StripReader = std::function<void(int firstRow, int rows, uint8_t* pixels)>;

// Writes a `width` x `height` picture as a PNG without alpha at `path`, taking it in strips of at most
// `stripRows` rows, top first, and encoding it row by row: neither the picture nor its encoding is ever
// held whole. The file appears whole or not at all (FileUtils::writeFileInParts). False with `error`
// ("cannot write PATH", the reason logged) when it could not.
bool writePngInStrips(const std::string& path, int width, int height, int stripRows, const StripReader& readStrip,
                      std::string& error);

} // namespace engine
