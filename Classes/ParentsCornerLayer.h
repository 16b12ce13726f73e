#pragma once

#include "Classes/common/scene/BaseStepLayer.h"

#include <string>
#include <vector>

namespace engine {
class Label;
}
namespace engine::ui {
class Button;
class ScrollView;
class Text;
} // namespace engine::ui

// The grown-ups' screen, behind the grown-up gate from home: sound effects and music switched each
// alone, the gate's own switch, where the kept photos are (with a button that shows the folder), the
// credits and licences and the privacy statement in a scrolling reader, and the more-games and
// privacy pages. Words are fine here: the child does not come here.
class ParentsCornerLayer : public BaseStepLayer {
    DYN_DECLARE_CLASS(ParentsCornerLayer)

public:
    static constexpr const char* kLayout = "ParentsCornerLayer.csb";
    static constexpr const char* kCreditsText = "text/credits.txt";
    static constexpr const char* kPrivacyText = "text/privacy.txt";

    // The paragraphs of a reader text: parted by blank lines, each one's lines joined.
    static std::vector<std::string> paragraphsOf(const std::string& text);

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void touchEnd(engine::ui::Widget* widget) override;
    // Closes the reader, else goes home.
    bool onBack() override;
    // The list and the reader fill the new area's room.
    void placeForNewArea() override;

    // The text file `path` in the reader, from its top; `title` above it.
    void openReader(const std::string& title, const std::string& path);
    void closeReader();
    bool isReaderOpen() const;

private:
    // Each switch's button says what it is now.
    void showSwitches();
    static void showSwitch(engine::ui::Button* button, bool on);
    void showPhotoPlace();
    // The height a scroll view may take: the screen between the title band and the bottom band kept
    // for the sound switch (and the reader's page button).
    static float roomFor(const engine::ui::ScrollView* scroll);
    // The scroll view `height` tall, hanging from the title band, scrolled to its top.
    static void placeScrollView(engine::ui::ScrollView* scroll, float height);
    // How tall the reader's view is so its bottom edge falls between two lines of the paragraphs
    // (laid from the top, parted by `gap`) rather than through one; `room` when none fits.
    static float foldBetweenLines(const std::vector<engine::Label*>& paragraphs, float gap, float room);
    void leave();

    // The layout's nodes the screen uses, bound in init.
    struct Nodes {
        engine::ui::ScrollView* list = nullptr;
        engine::ui::Button* effects = nullptr;
        engine::ui::Button* music = nullptr;
        engine::ui::Button* gate = nullptr;
        engine::ui::Text* photoPlace = nullptr;
        engine::Node* folder = nullptr;
        engine::Node* reader = nullptr;
        engine::ui::Text* readerTitle = nullptr;
        engine::ui::ScrollView* readerText = nullptr;
        engine::Node* readerPage = nullptr;
    };

    Nodes nodes;
    // The text file in the reader, with its title.
    std::string _readerTitle;
    std::string _readerPath;
    bool _leaving = false;
};
