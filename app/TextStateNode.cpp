#include "TextStateNode.h"

TextStateNode* TextStateNode::create(const std::string& text)
{
    auto* node = new TextStateNode();
    node->init();
    node->setText(text);
    node->autorelease();
    return node;
}
