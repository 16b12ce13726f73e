/*
 * Shows the grown-ups' page: switches for effects, music and the gate, the place of the kept
 * photos, and a reader laid over it for the credits and privacy texts. Presses arrive in touchEnd
 * by widget name. The switches hold no state of their own but are redrawn from SoundSwitch and
 * GrownUpGate, for sound through a change event that also covers switching done elsewhere. Opening
 * the reader splits a text file into paragraphs, makes a label of each and cuts the view's height
 * so that it ends between two lines. The reader's visibility decides what going back and a new
 * screen area do.
 */
#include "Classes/ParentsCornerLayer.h"

#include "Classes/GalleryLayer.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/scene/LayoutNodes.h"
#include "Classes/common/scene/Road.h"
#include "Classes/common/systemfunction/GrownUpGate.h"
#include "Classes/common/systemfunction/SoundSwitch.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <sstream>

DYN_IMPLEMENT_CLASS(ParentsCornerLayer)

namespace {

const char* const kFont = "fonts/Quicksand.ttf";
const char* const kOnPicture = "png/ui/btn_pill_on.png";
const char* const kOffPicture = "png/ui/btn_pill_off.png";
const engine::Color3B kTextColour{70, 45, 30};
const engine::Color3B kHeadingColour{122, 92, 199};
constexpr float kParagraphSize = 26.0f;
constexpr float kHeadingSize = 34.0f;
constexpr float kParagraphGap = 16.0f;
// Kept clear at the reader's right edge for its scroll bar.
constexpr float kScrollBarRoom = 14.0f;
// Kept clear above the scroll views for the title and the corner buttons (110 points, 20 from the
// top), and below them for the sound switch in the bottom-left corner (and the reader's page button).
// The list's rows fit the room of the shortest design area (960 points high, on 4:3 and on any wider
// frame), so it shows whole on every frame.
constexpr float kTopBand = 140.0f;
// With the top band this leaves 960 - 140 - 120 = 700 points for a scroll view on the shortest
// design area.
constexpr float kBottomBand = 120.0f;

} // namespace

// Joins the lines of a paragraph with spaces and ends it at a blank line, so "a", "b", "", "c"
// gives "a b" and "c". A heading in the text therefore needs a blank line after it, or the lines
// below would become part of it.
std::vector<std::string> ParentsCornerLayer::paragraphsOf(const std::string& text)
{
    std::vector<std::string> paragraphs;
    std::string paragraph;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // getline leaves the carriage return of a Windows line ending on the line, where it would
        // end up inside the joined text.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // True for an empty line and for one of spaces and tabs. Several in a row add nothing,
        // because an empty paragraph is not stored.
        if (line.find_first_not_of(" \t") == std::string::npos) {
            if (!paragraph.empty())
                paragraphs.push_back(std::move(paragraph));
            // A string that has been moved from holds an unspecified value, so it is emptied
            // before the next paragraph is built.
            paragraph.clear();
            continue;
        }
        paragraph += (paragraph.empty() ? "" : " ") + line;
    }
    // A text that does not end in a blank line still has its last paragraph waiting here.
    if (!paragraph.empty())
        paragraphs.push_back(std::move(paragraph));
    return paragraphs;
}

bool ParentsCornerLayer::init()
{
    if (!BaseStepLayer::init())
        return false;
    slideButtons.clear();
    studioLayer = StudioLayer::create(kLayout);
    if (!studioLayer)
        return false;
    addChild(studioLayer);
    if (!LayoutNodes::bind(studioLayer, {{"corner_scroll", nodes.list},
                                         {"btn_corner_effects", nodes.effects},
                                         {"btn_corner_music", nodes.music},
                                         {"btn_corner_gate", nodes.gate},
                                         {"corner_photos_text", nodes.photoPlace},
                                         {"btn_corner_folder", nodes.folder},
                                         {"corner_reader", nodes.reader},
                                         {"reader_title", nodes.readerTitle},
                                         {"reader_scroll", nodes.readerText},
                                         {"btn_reader_page", nodes.readerPage}}))
        return false;
    // From here on the bound nodes are used without null checks, so this and the calls below must
    // stay after the binding.
    placeForNewArea();
    showSwitches();
    showPhotoPlace();
    closeReader();
    return true;
}

void ParentsCornerLayer::onEnterTransitionDidFinish()
{
    BaseStepLayer::onEnterTransitionDidFinish();
    // The M key and the corner's loudspeaker switch the sound here too.
    auto* listener = engine::EventListenerCustom::create(SoundSwitch::kChangedEvent,
                                                         [this](engine::EventCustom*) { showSwitches(); });
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void ParentsCornerLayer::placeForNewArea()
{
    // A list shorter than the room starts right under the title, with nothing to scroll.
    placeScrollView(nodes.list, std::min(roomFor(nodes.list), nodes.list->getInnerContainerSize().height));
    // The fold depends on the room, so an open reader is built again from its remembered title and
    // path, which also takes it back to the top. A closed one is only resized, as openReader will
    // lay it out anyway.
    if (isReaderOpen())
        openReader(_readerTitle, _readerPath);
    else
        placeScrollView(nodes.readerText, roomFor(nodes.readerText));
}

float ParentsCornerLayer::roomFor(const engine::ui::ScrollView* scroll)
{
    // The floor of 100 keeps a very low parent from giving a tiny or negative height: 300 points
    // would leave 40, so 100 is used.
    return std::max(100.0f, scroll->getParent()->getContentSize().height - kTopBand - kBottomBand);
}

void ParentsCornerLayer::placeScrollView(engine::ui::ScrollView* scroll, float height)
{
    const engine::Size screen = scroll->getParent()->getContentSize();
    scroll->setContentSize({scroll->getContentSize().width, height});
    // Counted as a lower left corner: with a screen of 960 and a height of 700 it lies at 960 -
    // 140 - 700 = 120, just above the bottom band. A smaller height keeps the upper edge and
    // raises the lower one.
    scroll->setPosition({(screen.width - scroll->getContentSize().width) / 2, screen.height - kTopBand - height});
    scroll->jumpToTop();
}

// Gives the lower edge of the last line that fits in the room, so the opened text is not cut
// through a line. With a gap of 16, a one-line label of 40, a three-line label of 90 and a room of
// 100, the edges are 40, 86 and 116, and the result is 86. If everything fits, or not even the
// first line does, the whole room is given.
float ParentsCornerLayer::foldBetweenLines(const std::vector<engine::Label*>& paragraphs, float gap, float room)
{
    float fold = 0;
    float top = 0;
    for (const engine::Label* label : paragraphs) {
        const float height = label->getContentSize().height;
        // Every line of a label is as tall; a one-line label of its size measures one.
        engine::Label* oneLine = engine::Label::createWithTTF("Ag", kFont, label->getFontSize());
        const float lineHeight = oneLine ? oneLine->getContentSize().height : height;
        // Rounding absorbs small differences between the measured heights. The two lower limits
        // prevent a division by zero here and in the edge below.
        const int lines = std::max(1, int(std::lround(height / std::max(1.0f, lineHeight))));
        for (int line = 1; line <= lines; ++line) {
            const float edge = top + height * float(line) / float(lines);
            if (edge > room)
                return fold > 0 ? fold : room;
            fold = edge;
        }
        top += height + gap;
    }
    return room;
}

void ParentsCornerLayer::showSwitches()
{
    const SoundSwitch* sound = SoundSwitch::getInstance();
    showSwitch(nodes.effects, sound->areEffectsOn());
    showSwitch(nodes.music, sound->isMusicOn());
    showSwitch(nodes.gate, GrownUpGate::isEnabled());
}

void ParentsCornerLayer::showSwitch(engine::ui::Button* button, bool on)
{
    button->loadTextures(on ? kOnPicture : kOffPicture);
    button->setTitleText(on ? "On" : "Off");
}

void ParentsCornerLayer::showPhotoPlace()
{
    nodes.photoPlace->setString(SystemFunction::keptPhotosPlace(GalleryLayer::albumFolder()));
    // The button is of use only where the system can open a folder; the path stays readable as
    // text either way.
    nodes.folder->setVisible(SystemFunction::canOpenFolders());
}

void ParentsCornerLayer::touchEnd(engine::ui::Widget* widget)
{
    const std::string& name = widget->getName();
    SoundSwitch* sound = SoundSwitch::getInstance();
    if (name == "btn_corner_home")
        leave();
    else if (name == "btn_corner_effects")
        sound->setEffectsOn(!sound->areEffectsOn());
    else if (name == "btn_corner_music")
        sound->setMusicOn(!sound->isMusicOn());
    else if (name == "btn_corner_gate") {
        // The two sound branches leave the redrawing to the listener for
        // SoundSwitch::kChangedEvent; the gate is not part of SoundSwitch, so its branch redraws
        // by itself.
        GrownUpGate::setEnabled(!GrownUpGate::isEnabled());
        showSwitches();
    } else if (name == "btn_corner_folder")
        systemFunction.openFolder(GalleryLayer::albumFolder());
    else if (name == "btn_corner_credits")
        openReader("Credits and licences", kCreditsText);
    else if (name == "btn_corner_privacy")
        openReader("Privacy", kPrivacyText);
    else if (name == "btn_corner_more")
        systemFunction.showMoreGame();
    else if (name == "btn_reader_page")
        systemFunction.showPrivacyPage();
    else if (name == "btn_reader_close")
        closeReader();
}

// Going back takes one level at a time, first the reader and then the page. The result is true in
// both cases.
bool ParentsCornerLayer::onBack()
{
    if (isReaderOpen())
        closeReader();
    else
        leave();
    return true;
}

void ParentsCornerLayer::openReader(const std::string& title, const std::string& path)
{
    // When placeForNewArea reopens the reader, the arguments are these very members; assigning a
    // string to itself leaves it unchanged.
    _readerTitle = title;
    _readerPath = path;
    nodes.readerTitle->setString(title);
    nodes.readerPage->setVisible(path == kPrivacyText);
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
    // An unreadable file is only logged: the reader still opens, with its title and no paragraphs.
    if (text.empty())
        engine::log("ParentsCornerLayer: cannot read %s", path.c_str());

    // One label per paragraph: a whole licence in one label would be one texture taller than a
    // graphics card takes.
    engine::ui::ScrollView* scroll = nodes.readerText;
    engine::Node* inner = scroll->getInnerContainer();
    inner->removeAllChildren();
    const float width = scroll->getContentSize().width;
    std::vector<engine::Label*> labels;
    float height = 0;
    for (const std::string& paragraph : paragraphsOf(text)) {
        // The mark is two characters long, so substr(2) below leaves the bare heading.
        const bool heading = paragraph.starts_with("# ");
        // The reader's own title says it already.
        if (heading && labels.empty() && paragraph.substr(2) == title)
            continue;
        // The width makes the text wrap clear of the scroll bar, and the height of 0 lets the
        // label grow with its lines.
        engine::Label* label =
            engine::Label::createWithTTF(heading ? paragraph.substr(2) : paragraph, kFont,
                                         heading ? kHeadingSize : kParagraphSize, {width - kScrollBarRoom, 0});
        if (!label)
            continue;
        label->setColor(heading ? kHeadingColour : kTextColour);
        label->setAnchorPoint({0, 1});
        labels.push_back(label);
        height += label->getContentSize().height + kParagraphGap;
    }
    // The labels must be measured before this, as the fold comes from their heights. The view gets
    // its size before the inner container does, because the view's size is the smallest the
    // container may have.
    placeScrollView(scroll, foldBetweenLines(labels, kParagraphGap, roomFor(scroll)));
    // Never smaller than the view, so a short text starts at the top too.
    scroll->setInnerContainerSize({width, height});
    // Read back rather than taken from height, since the container may be taller. Labels of 40 and
    // 90 ask for 162, but in a view of 700 the first hangs from 700 and the second from 700 - 56 =
    // 644, each by its upper left corner.
    float top = scroll->getInnerContainerSize().height;
    for (engine::Label* label : labels) {
        label->setPosition({0, top});
        inner->addChild(label);
        top -= label->getContentSize().height + kParagraphGap;
    }
    // The container's size has changed since placeScrollView jumped to the top, so the jump is
    // repeated.
    scroll->jumpToTop();
    nodes.reader->setVisible(true);
    engine::log("ParentsCornerLayer: reading %s (%zu paragraphs)", path.c_str(), labels.size());
}

void ParentsCornerLayer::closeReader()
{
    nodes.reader->setVisible(false);
}

bool ParentsCornerLayer::isReaderOpen() const
{
    return nodes.reader->isVisible();
}

void ParentsCornerLayer::leave()
{
    if (_leaving)
        return;
    // Set before the call, so further presses are ignored while the scene changes. If Road::leave
    // reports failure it is cleared again, or the page could no longer be left.
    _leaving = true;
    if (!Road::leave(this, "btn_corner_home"))
        _leaving = false;
}
