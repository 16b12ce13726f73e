#pragma once

#include "engine/ui/Text.h"

#include <string>

namespace engine::ui {

// A text in the game's bitmap-font style. Our bitmap font is a TrueType font drawn at one fixed
// size: `fntFile` names the font file (a name that cannot be opened as one, an old ".fnt" file
// for instance, is logged and the default font used), drawn at kFontSize points.
class TextBMFont : public Text {
public:
    static constexpr float kFontSize = 36.0f;

    [[nodiscard]] static TextBMFont* create();
    [[nodiscard]] static TextBMFont* create(const std::string& text, const std::string& fntFile);
    bool init() override;
    bool init(const std::string& text, const std::string& fntFile);
    std::string getDescription() const override { return "TextBMFont"; }
};

} // namespace engine::ui
