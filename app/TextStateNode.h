#pragma once

#include "Node.h"
#include "TextSource.h"

#include <string>

// A node that holds a text without drawing it: state that scripts read with `expect text`.
class TextStateNode : public engine::Node, public engine::TextSource {
public:
    static TextStateNode* create(const std::string& text);

    void setText(const std::string& text) { _text = text; }
    std::string getTextString() const override { return _text; }

private:
    std::string _text;
};
