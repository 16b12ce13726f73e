/*
 * Checks text layout at two levels: the bitmap that TextRasterizer returns, and the Label node
 * made from a font path. The layout tests open a font face in SetUp, render at size 24, and judge
 * placement and line count from the inked rectangle or the bitmap height, so they need no
 * reference picture. The label tests check content size, string and failure logging, and compare
 * one drawn layer with a golden image. All but the UTF-8 and missing-font tests depend on the font
 * installed at kFont.
 */
#include "engine/base/Log.h"
#include "engine/scene/FontFace.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/TextRasterizer.h"
#include "tests/engine/support/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextRasterizer;
using engine::TextVAlignment;

namespace {

const std::string kFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf";

// The rectangle of inked pixels: left, top (y down), right and bottom edges, exclusive at the end.
struct Ink {
    int left, top, right, bottom;
};

Ink inkOf(const TextRasterizer::Bitmap& bitmap)
{
    // Starts inside out, so the first inked pixel sets all four edges: a single one at (5, 7)
    // gives 5, 7, 6, 8. A bitmap without ink keeps left at the width and right at 0, which the
    // left < right assertion below catches.
    Ink ink{bitmap.width, bitmap.height, 0, 0};
    // Alpha is the fourth byte of a pixel, and the faintest nonzero value counts, so soft glyph
    // edges belong to the ink.
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            if (bitmap.rgba[(size_t(y) * size_t(bitmap.width) + size_t(x)) * 4 + 3] > 0) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x + 1);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
    return ink;
}

class LabelLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        _face = engine::FontFace::open(kFont);
        // A fatal failure here keeps gtest from running the test body, so render may dereference
        // the face.
        ASSERT_NE(_face, nullptr) << "install fonts-quicksand";
    }
    TextRasterizer::Bitmap render(const std::string& text, TextRasterizer::Box box)
    {
        return TextRasterizer::render(text, *_face, 24, box);
    }
    std::shared_ptr<engine::FontFace> _face;
};

TEST_F(LabelLayoutTest, AlignsInsideItsBox)
{
    const int width = 160, height = 90;
    const float lineHeight = _face->metrics(24).lineHeight;
    auto inkWith = [&](TextHAlignment h, TextVAlignment v) { return inkOf(render("Tea", {width, height, h, v})); };

    Ink left = inkWith(TextHAlignment::Left, TextVAlignment::Top);
    Ink center = inkWith(TextHAlignment::Center, TextVAlignment::Center);
    Ink right = inkWith(TextHAlignment::Right, TextVAlignment::Bottom);
    ASSERT_LT(left.left, left.right);
    // Glyph side bearings keep the ink a pixel or two inside the pen's extent.
    EXPECT_LE(left.left, 2);
    EXPECT_GE(right.right, width - 2);
    // Equal gaps on both sides mean centred: ink from 60 to 101 in the 160 box would leave 60 and
    // 59, within the tolerance.
    EXPECT_NEAR(center.left, width - center.right, 2);
    // The same word, shifted as a whole.
    EXPECT_EQ(center.right - center.left, left.right - left.left);
    EXPECT_EQ(right.right - right.left, left.right - left.left);

    // Vertically the line box moves by the room left over: all of it, or half.
    EXPECT_NEAR(right.top - left.top, height - lineHeight, 1.0);
    EXPECT_NEAR(center.top - left.top, (height - lineHeight) / 2, 1.0);
}

TEST_F(LabelLayoutTest, WrapsAtSpacesInsideTheWidth)
{
    const float lineHeight = _face->metrics(24).lineHeight;
    // Height 0 lets the bitmap grow with the text, so its height over the line height, rounded, is
    // the number of lines. Width 0 sets no limit, and only newlines break.
    auto lines = [&](const std::string& text, int width) {
        return std::lround(render(text, {width, 0, TextHAlignment::Left, TextVAlignment::Top}).height / lineHeight);
    };
    // Ink is a little narrower than the pen's extent, hence the 4 spare pixels: "one two" must
    // fit, while a third word must not.
    const int oneTwo = int(std::ceil(inkOf(render("one two", {})).right)) + 4;
    EXPECT_EQ(lines("one two", oneTwo), 1);
    EXPECT_EQ(lines("one two three", oneTwo), 2);
    EXPECT_EQ(lines("one two one two", oneTwo), 2);
    EXPECT_EQ(lines("one two three four", oneTwo), 3);
    EXPECT_EQ(lines("one\ntwo", 0), 2);
    EXPECT_EQ(lines("one\n\ntwo", 0), 3);
    // A word wider than the box breaks between letters rather than running outside it.
    TextRasterizer::Bitmap longWord = render("Mmmmmmmmmmmm", {60, 0, TextHAlignment::Left, TextVAlignment::Top});
    EXPECT_GE(std::lround(longWord.height / lineHeight), 3);
    EXPECT_LE(inkOf(longWord).right, 60);
    // Nothing is cut away: the box keeps its width.
    EXPECT_EQ(longWord.width, 60);
}

TEST(TextRasterizerUtf8, DecodesMultiByteAndReplacesMalformed)
{
    EXPECT_EQ(TextRasterizer::decodeUtf8("it\xE2\x80\x99s"), std::u32string(U"it\u2019s"));
    EXPECT_EQ(TextRasterizer::decodeUtf8("caf\xC3\xA9"), std::u32string(U"caf\u00E9"));
    // A sequence cut short gives one replacement for each leftover byte, here two. After a bad
    // byte decoding goes on with the next one, so the z below survives.
    EXPECT_EQ(TextRasterizer::decodeUtf8("a\xE2\x80"), std::u32string(U"a\uFFFD\uFFFD"));
    EXPECT_EQ(TextRasterizer::decodeUtf8("\xFFz"), std::u32string(U"\uFFFDz"));
}

class LabelTest : public rendertest::GLTest {};

TEST_F(LabelTest, WrappedInsideItsBoxMatchesGolden)
{
    engine::Node* root = engine::LayerColor::create(engine::Color4B(250, 240, 220, 255), 240, 140);
    Label* label = Label::createWithTTF("Let\u2019s brew a cup that sparkles with glitter!", kFont, 24, Size(200, 110),
                                        TextHAlignment::Center, TextVAlignment::Center);
    ASSERT_NE(label, nullptr);
    label->setTextColor(engine::Color4B(90, 50, 30, 255));
    label->setPosition(120, 70);
    root->addChild(label);
    // With a box given, the size is the box and not the extent of the text.
    EXPECT_EQ(label->getContentSize(), Size(200, 110));
    engine::Image* image = drawToImage(root, 240, 140);
    EXPECT_TRUE(rendertest::matchesGolden(*image, "label_wrapped"));
}

TEST_F(LabelTest, SizesToItsTextWithoutABoxAndFollowsItsString)
{
    Label* label = Label::createWithTTF("Hi", kFont, 24);
    ASSERT_NE(label, nullptr);
    Size small = label->getContentSize();
    EXPECT_GT(small.width, 0);
    label->setString("Hello there");
    EXPECT_EQ(label->getString(), "Hello there");
    EXPECT_EQ(static_cast<engine::TextSource*>(label)->getTextString(), "Hello there");
    EXPECT_GT(label->getContentSize().width, small.width);
    EXPECT_EQ(label->getContentSize().height, small.height);
    // A fixed width with free height grows by whole lines.
    label->setDimensions(Size(small.width * 2, 0));
    // At twice the width of "Hi" the longer text needs at least two lines, and 1.5 lies between
    // the height of one line and two.
    EXPECT_GT(label->getContentSize().height, small.height * 1.5f);
}

TEST_F(LabelTest, MissingFontIsLoggedWithItsPathAndGivesNull)
{
    engine::LogCapture log;
    EXPECT_EQ(Label::createWithTTF("x", "/no/such/font.ttf", 20), nullptr);
    EXPECT_TRUE(log.contains("/no/such/font.ttf"));
    // An existing file of another kind: the null and the log line must come for unusable contents
    // as well as for an absent path.
    const std::string notAFont = std::string(VELLUTO_FIXTURES_DIR) + "/particles/burst.plist";
    EXPECT_EQ(Label::createWithTTF("x", notAFont, 20), nullptr);
    EXPECT_TRUE(log.contains(notAFont));
}

} // namespace
