/*
 * Builds widgets from layout fields. Each maker creates its widget, then applies the fields shared
 * by its kind through the read helpers, which build on one another: readScrollView() calls
 * readPanel(), which calls readWidget(). A setter is mostly called only when its field yields a
 * value, so an absent field leaves the widget as it was created. addChild() is separate from the
 * makers and attaches a finished child to its parent, with its own path for list views.
 */
#include "engine/layout/WidgetReader.h"

#include "engine/layout/LayoutFields.h"
#include "engine/layout/LayoutProblems.h"
#include "engine/layout/LayoutResources.h"
#include "engine/layout/LayoutRules.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

namespace engine {
namespace {

// Used by text() when the file gives no usable font size; button titles have no such fallback and
// keep the button's own size.
constexpr float kDefaultFontSize = 24.0f;
constexpr float kMaxFontSize = 1000.0f;

// The properties every widget kind takes.
void readWidget(ui::Widget& widget, LayoutFields& fields)
{
    if (auto enabled = fields.boolean("enabled"))
        widget.setEnabled(*enabled);
    if (auto touchEnabled = fields.boolean("touchEnabled"))
        widget.setTouchEnabled(*touchEnabled);
}

// A template because image views and buttons are both passed here; it needs only that the type has
// setScale9Enabled() and setCapInsets().
template <class Picture> void readNineSlice(Picture& picture, LayoutFields& fields)
{
    if (auto scale9 = fields.boolean("scale9"))
        picture.setScale9Enabled(*scale9);
    if (auto insets = fields.rect("capInsets"))
        picture.setCapInsets(*insets);
}

void readPanel(ui::Layout& panel, LayoutFields& fields)
{
    readWidget(panel, fields);
    if (auto clipping = fields.boolean("clipping"))
        panel.setClippingEnabled(*clipping);
    auto start = fields.color3("backgroundColor");
    auto end = fields.color3("backgroundEndColor");
    // The colours decide the fill type: both give a gradient, the first alone a solid fill. An end
    // colour alone is reported and leaves the fill untouched, and with neither nothing is set.
    if (start && end) {
        panel.setBackGroundColorType(ui::Layout::BackGroundColorType::Gradient);
        panel.setBackGroundColor(*start, *end);
    } else if (start) {
        panel.setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
        panel.setBackGroundColor(*start);
    } else if (end) {
        fields.bad("backgroundEndColor", "bad value: a gradient needs a backgroundColor to start from");
    }
    // The range check comes before the cast to a byte, so the value cannot wrap.
    if (auto opacity = fields.integer("backgroundOpacity", 0, 255))
        panel.setBackGroundColorOpacity(uint8_t(*opacity));
    // An empty name means there is no picture to use, and the panel then keeps its background as
    // it is.
    if (std::string picture = LayoutResources::picture(fields, "backgroundImage"); !picture.empty())
        panel.setBackGroundImage(picture);
}

void readScrollView(ui::ScrollView& view, LayoutFields& fields)
{
    readPanel(view, fields);
    using Direction = ui::ScrollView::Direction;
    // choice() gives an index into its list, so the array must follow the same order: "horizontal"
    // is index 2 and picks Direction::Horizontal. A new direction has to be added to both at the
    // same position.
    if (auto direction = fields.choice("direction", {"none", "vertical", "horizontal", "both"}))
        view.setDirection(
            std::array{Direction::None, Direction::Vertical, Direction::Horizontal, Direction::Both}[*direction]);
    if (auto inner = fields.size("innerSize"))
        view.setInnerContainerSize(*inner);
    if (auto bounce = fields.boolean("bounce"))
        view.setBounceEnabled(*bounce);
    if (auto inertia = fields.boolean("inertia"))
        view.setInertiaScrollEnabled(*inertia);
    if (auto bar = fields.boolean("scrollBar"))
        view.setScrollBarEnabled(*bar);
    if (auto opacity = fields.integer("scrollBarOpacity", 0, 255))
        view.setScrollBarOpacity(uint8_t(*opacity));
}

} // namespace

Node* WidgetReader::image(LayoutFields& fields)
{
    ui::ImageView* image = ui::ImageView::create(LayoutResources::picture(fields, "picture"));
    readWidget(*image, fields);
    readNineSlice(*image, fields);
    return image;
}

Node* WidgetReader::button(LayoutFields& fields)
{
    // The three pictures are looked up before the button exists because create() takes them
    // together. A name may be empty, and the button is made all the same.
    std::string normal = LayoutResources::picture(fields, "normal");
    std::string pressed = LayoutResources::picture(fields, "pressed");
    std::string disabled = LayoutResources::picture(fields, "disabled");
    ui::Button* button = ui::Button::create(normal, pressed, disabled);
    readWidget(*button, fields);
    readNineSlice(*button, fields);
    // The font is set only when a file was found, so a bad font does not replace the button's own.
    if (std::string font = LayoutResources::file(fields, "titleFont", "font"); !font.empty())
        button->setTitleFontName(font);
    if (auto size = fields.number("titleFontSize", 1.0f, kMaxFontSize))
        button->setTitleFontSize(*size);
    if (auto color = fields.color3("titleColor"))
        button->setTitleColor(*color);
    if (auto title = fields.string("title"))
        button->setTitleText(*title);
    return button;
}

Node* WidgetReader::checkBox(LayoutFields& fields)
{
    // Five strings of the same type go to create() by position, so a swapped pair would compile
    // without complaint. The order is background, selected background, cross, and then the two
    // disabled pictures.
    std::string background = LayoutResources::picture(fields, "background");
    std::string backgroundSelected = LayoutResources::picture(fields, "backgroundSelected");
    std::string cross = LayoutResources::picture(fields, "cross");
    std::string backgroundDisabled = LayoutResources::picture(fields, "backgroundDisabled");
    std::string crossDisabled = LayoutResources::picture(fields, "crossDisabled");
    ui::CheckBox* box = ui::CheckBox::create(background, backgroundSelected, cross, backgroundDisabled, crossDisabled);
    readWidget(*box, fields);
    if (auto selected = fields.boolean("selected"))
        box->setSelected(*selected);
    return box;
}

Node* WidgetReader::text(LayoutFields& fields)
{
    std::string font = LayoutResources::file(fields, "font", "font");
    float size = fields.number("fontSize", 1.0f, kMaxFontSize).value_or(kDefaultFontSize);
    ui::Text* text = ui::Text::create(fields.string("text").value_or(""), font, size);
    readWidget(*text, fields);
    // Read with four channels, unlike a button's title colour, which has three.
    if (auto color = fields.color4("textColor"))
        text->setTextColor(*color);
    // Both alignments are index lookups, so each array must match the order of the names beside
    // it: "right" is index 2 and gives TextHAlignment::Right.
    if (auto h = fields.choice("hAlign", {"left", "center", "right"}))
        text->setTextHorizontalAlignment(
            std::array{TextHAlignment::Left, TextHAlignment::Center, TextHAlignment::Right}[*h]);
    if (auto v = fields.choice("vAlign", {"top", "center", "bottom"}))
        text->setTextVerticalAlignment(
            std::array{TextVAlignment::Top, TextVAlignment::Center, TextVAlignment::Bottom}[*v]);
    if (auto area = fields.size("textArea"))
        text->setTextAreaSize(*area);
    return text;
}

// Takes no size or colour field, only the text, the font and the common widget fields.
Node* WidgetReader::bitmapText(LayoutFields& fields)
{
    std::string font = LayoutResources::file(fields, "font", "font");
    ui::TextBMFont* text = ui::TextBMFont::create(fields.string("text").value_or(""), font);
    readWidget(*text, fields);
    return text;
}

Node* WidgetReader::panel(LayoutFields& fields)
{
    ui::Layout* panel = ui::Layout::create();
    readPanel(*panel, fields);
    return panel;
}

Node* WidgetReader::scrollView(LayoutFields& fields)
{
    ui::ScrollView* view = ui::ScrollView::create();
    readScrollView(*view, fields);
    return view;
}

Node* WidgetReader::listView(LayoutFields& fields)
{
    ui::ListView* list = ui::ListView::create();
    // A list view is handled as a scroll view first, so it accepts the panel and scrolling fields
    // as well as its own margin.
    readScrollView(*list, fields);
    if (auto margin = fields.number("itemMargin", 0.0f, LayoutFields::kLimit))
        list->setItemsMargin(*margin);
    return list;
}

// The parent's type decides the path. Only a list view can refuse a child, and the child is then
// left unattached, so the caller must check the result.
bool WidgetReader::addChild(Node& parent, Node* child, LayoutProblems& problems, const std::string& place)
{
    auto* list = dynamic_cast<ui::ListView*>(&parent);
    if (!list) {
        // Passes the child's own z-order along, so an order set on it before this call is kept.
        parent.addChild(child, child->getLocalZOrder());
        return true;
    }
    auto* item = dynamic_cast<ui::Widget*>(child);
    if (!item) {
        problems.add(place, "bad value: the items of a list view are widgets");
        return false;
    }
    // A position from the file is dropped before the item joins the list, which lines up its items
    // itself. Items without rules have nothing to clear.
    if (LayoutRules* rules = LayoutRules::of(item))
        rules->clearPosition();
    list->pushBackCustomItem(item);
    return true;
}

} // namespace engine
