/*
 * Keeps the text in the node itself and copies it into a label child when one could be made, so
 * reads work without a label.
 */
#include "app/TextStateNode.h"

#include "engine/scene/Label.h"

TextStateNode* TextStateNode::create(const std::string& text, const std::string& fontFile, float fontSize)
{
    auto* node = new TextStateNode();
    node->init();
    node->_label = engine::Label::createWithTTF(text, fontFile, fontSize);
    if (node->_label)
        node->addChild(node->_label);
    node->setText(text);
    node->autorelease();
    return node;
}

void TextStateNode::setText(const std::string& text)
{
    _text = text;
    if (_label)
        _label->setString(text);
}
