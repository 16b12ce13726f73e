/*
 * Passes text and font file to Text::init with kFontSize as the starting size; the parameterless
 * init goes the same way with empty strings.
 */
#include "engine/ui/TextBMFont.h"

namespace engine::ui {

TextBMFont* TextBMFont::create()
{
    return createAutoreleased<TextBMFont>();
}

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile)
{
    return createAutoreleased<TextBMFont>(text, fntFile);
}

bool TextBMFont::init()
{
    return init("", "");
}

bool TextBMFont::init(const std::string& text, const std::string& fntFile)
{
    return Text::init(text, fntFile, kFontSize);
}

} // namespace engine::ui
