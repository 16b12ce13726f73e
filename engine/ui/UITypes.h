#pragma once

#include <string>

namespace engine {
class Label;
class SpriteFrame;
} // namespace engine

namespace engine::ui {

// Where a widget's picture name points: a file (through the file search paths and the texture
// cache) or a frame of the sprite frame cache.
enum class TextureResType { Local, SpriteFrame };

// The font of texts that name none, or name one that cannot be opened.
inline constexpr const char* kDefaultFontFile = "fonts/Quicksand.ttf";

// The picture `name` as a frame (autoreleased or cached); null, logged, when it cannot be had.
// An empty name is no picture and gives null silently.
SpriteFrame* loadPicture(const std::string& name, TextureResType type);

// A TrueType label (autoreleased). A font that cannot be opened is logged and the default font
// used instead; null only when neither opens.
Label* createTextLabel(const std::string& text, const std::string& fontFile, float fontSize);

} // namespace engine::ui
