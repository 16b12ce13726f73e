#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/TextSource.h"

#include <string>

namespace engine {
class Label;
}

// State that scripts read with `expect text`, shown with a label when the font can be opened (the
// text stays readable by scripts either way).
class TextStateNode : public engine::Node, public engine::TextSource {
public:
    static TextStateNode* create(const std::string& text, const std::string& fontFile, float fontSize);

    void setText(const std::string& text);
    std::string getTextString() const override { return _text; }

private:
    std::string _text;
    engine::Label* _label = nullptr; // a child, when the font opened
};
