#pragma once

#include <string>

namespace engine {

class LayoutFields;
class LayoutProblems;
class Node;

// Makes the widget kinds of a layout file (image, button, checkbox, text, bmtext, panel,
// scrollview, listview) from their properties (docs/layout-format.md). Missing pictures and fonts
// are reported and the widget is made without them. Each returns an autoreleased widget.
class WidgetReader {
public:
    static Node* image(LayoutFields& fields);
    static Node* button(LayoutFields& fields);
    static Node* checkBox(LayoutFields& fields);
    static Node* text(LayoutFields& fields);
    static Node* bitmapText(LayoutFields& fields);
    static Node* panel(LayoutFields& fields);
    static Node* scrollView(LayoutFields& fields);
    static Node* listView(LayoutFields& fields);

    // Adds a child read from the file: list views take widgets as items; false (reported at
    // `place`) when the child cannot go there.
    static bool addChild(Node& parent, Node* child, LayoutProblems& problems, const std::string& place);
};

} // namespace engine
