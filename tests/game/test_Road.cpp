/*
 * Checks the road, the table that says which screen follows another on a trigger, at three levels:
 * single moves played by the director, the table's rows against the screen catalogue, and the same
 * rows against docs/road.md. RoadTest adds its own screens and rows in SetUp and takes them out in
 * TearDown, because the catalogue and the road are shared by the whole process and the table tests
 * read them as they stand. A row left behind would make those tests fail. The text helpers near
 * the end rebuild the documentation's cells from a row, so that table and document can be compared
 * as strings.
 */
#include "Classes/common/scene/BaseStepLayer.h"
#include "Classes/common/scene/Road.h"
#include "Classes/common/scene/ScreenCatalogue.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionCrossFade.h"
#include "engine/director/TransitionFade.h"
#include "engine/director/TransitionPageTurn.h"
#include "engine/scene/Scene.h"
#include "tests/game/support/GameTest.h"

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Stand-ins on a road of their own: one registered, one made directly.
class RoadStart : public BaseStepLayer {
    DYN_DECLARE_CLASS(RoadStart)
};
DYN_IMPLEMENT_CLASS(RoadStart)

class RoadEnd : public BaseStepLayer {
public:
    static RoadEnd* create() { return engine::createAutoreleased<RoadEnd>(); }
};

class RoadTest : public GameTest {
protected:
    void SetUp() override
    {
        // The base comes first because it brings the fresh process-wide state that the entries
        // below are added to.
        GameTest::SetUp();
        // The registered form is given only a title, yet the rows below call the screen
        // "RoadStart": its name comes from the class. The direct form is given both name and
        // title.
        ScreenCatalogue::add(ScreenEntry::registered<RoadStart>("Start"));
        ScreenCatalogue::add(ScreenEntry::direct<RoadEnd>("RoadEnd", "End"));
        // "RoadGone" is a name with no screen behind it.
        ScreenCatalogue::add({"RoadGone", "Gone", [] { return static_cast<BaseStepLayer*>(nullptr); }, typeid(void)});
        using T = RoadTransition;
        // The tests wait 0.1 s longer than the durations given here (1.1 s for the 1.0 s
        // cross-fade, 0.9 s for 0.8 s, 1.3 s for 1.2 s), so a longer duration here needs a longer
        // wait there.
        for (RoadRow row : {
                 RoadRow{"RoadStart", "fade", "RoadEnd", T::crossFade(1.0f), RoadMove::Replace, ""},
                 RoadRow{"RoadStart", "push", "RoadEnd", T::fadeThrough(0.8f, {1, 2, 3}), RoadMove::Push, ""},
                 RoadRow{"RoadEnd", "back", "RoadStart", T::none(), RoadMove::Pop, ""},
                 RoadRow{"RoadEnd", "restart", "RoadStart", T::pageTurn(1.2f), RoadMove::ClearThenReplace, ""},
                 RoadRow{"RoadStart", "lost", "RoadGone", T::crossFade(1.0f), RoadMove::Replace, ""},
             })
            Road::add(row);
    }
    void TearDown() override
    {
        // Repeats the from and trigger of each row added in SetUp; a row added there needs its
        // pair here, or it stays in the table for later tests.
        for (auto [from, trigger] :
             {std::pair{"RoadStart", "fade"}, std::pair{"RoadStart", "push"}, std::pair{"RoadEnd", "back"},
              std::pair{"RoadEnd", "restart"}, std::pair{"RoadStart", "lost"}})
            Road::remove(from, trigger);
        // The screens go after the rows that name them, so the road at no point leads to a name
        // the catalogue has dropped.
        for (const char* name : {"RoadStart", "RoadEnd", "RoadGone"})
            ScreenCatalogue::remove(name);
        GameTest::TearDown();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    // A fresh scene with `screen` alone in it, running.
    template <class Screen> static Screen* run(Screen* screen)
    {
        engine::Scene* fresh = engine::Scene::create();
        fresh->addChild(screen);
        director()->replaceScene(fresh);
        // Callers read the running scene as soon as this returns, so a frame is run for the
        // replacement to take effect.
        frames(1);
        return screen;
    }

    // The catalogue name of the screen the running scene holds.
    static std::string runningScreen()
    {
        // Children the catalogue does not know give an empty name and are passed over. While a
        // transition plays, the running scene is the transition itself, so callers wait for its
        // end before they ask.
        for (engine::Node* child : director()->getRunningScene()->getChildren())
            if (std::string name = ScreenCatalogue::nameOf(child); !name.empty())
                return name;
        return {};
    }
};

std::string readFile(const std::string& path)
{
    // A file that cannot be opened gives an empty string and no error; the docs test relies on
    // this to notice a script that does not exist.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST_F(RoadTest, EachMoveMakesTheNextScreenAndChangesTheStack)
{
    auto* start = run(static_cast<RoadStart*>(RoadStart::createObject()));
    ASSERT_TRUE(Road::leave(start, "fade"));
    // One frame in, the transition is the running scene, so its class shows which kind the row's
    // transition was turned into.
    frames(1);
    EXPECT_NE(dynamic_cast<engine::TransitionCrossFade*>(director()->getRunningScene()), nullptr);
    seconds(1.1f);
    EXPECT_EQ(runningScreen(), "RoadEnd");

    // Push over a start screen, pop back to it; then push again and clear the stack.
    run(static_cast<RoadStart*>(RoadStart::createObject()));
    ASSERT_TRUE(Road::take("RoadStart", "push"));
    frames(1);
    EXPECT_NE(dynamic_cast<engine::TransitionFade*>(director()->getRunningScene()), nullptr);
    seconds(0.9f);
    // The start screen's scene stays on the stack beneath the pushed one: 1 + 1 = 2.
    EXPECT_EQ(director()->getSceneStackSize(), 2u);
    ASSERT_TRUE(Road::take("RoadEnd", "back"));
    // The "back" row has no transition, so two frames are enough where the other moves need their
    // full duration.
    frames(2);
    EXPECT_EQ(runningScreen(), "RoadStart");
    EXPECT_EQ(director()->getSceneStackSize(), 1u);

    // Brings the stack to two scenes again. Without it the size of 1 checked at the end would
    // prove nothing, as a plain replace on a single scene gives 1 too.
    ASSERT_TRUE(Road::take("RoadStart", "push"));
    seconds(0.9f);
    ASSERT_TRUE(Road::take("RoadEnd", "restart"));
    frames(1);
    EXPECT_NE(dynamic_cast<engine::TransitionPageTurn*>(director()->getRunningScene()), nullptr);
    seconds(1.3f);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    EXPECT_EQ(runningScreen(), "RoadStart");
}

TEST_F(RoadTest, AMissingRowOrScreenIsLoggedAndTheRunningScreenStays)
{
    run(static_cast<RoadStart*>(RoadStart::createObject()));
    engine::Scene* before = director()->getRunningScene();
    engine::LogCapture log;
    // The row "lost" exists and its destination is in the catalogue, but the entry's maker returns
    // null. This is the failure after the lookup, while the unknown trigger below fails at the
    // lookup itself.
    EXPECT_FALSE(Road::take("RoadStart", "lost"));
    EXPECT_TRUE(log.contains("Road: no screen \"RoadGone\" could be made"));
    EXPECT_FALSE(Road::take("RoadStart", "no such trigger"));
    EXPECT_TRUE(log.contains("Road: no road from \"RoadStart\" on \"no such trigger\""));
    // A destination the row does not lead to, and a screen that is not in the catalogue.
    EXPECT_FALSE(Road::take("RoadStart", "fade", "RoadGone"));
    EXPECT_FALSE(Road::leave(nullptr, "fade"));
    // Longer than the 1.0 s of the rows tried, so a transition started in spite of the false
    // result would have replaced the scene by now.
    seconds(1.1f);
    EXPECT_EQ(director()->getRunningScene(), before);
}

TEST_F(RoadTest, AScreensOwnRowComesBeforeTheRowFromAnyScreen)
{
    // Uses the trigger "fade", which RoadStart has a row for and RoadEnd has not: the first lookup
    // must prefer the screen's own row, the second must fall back to this one.
    Road::add({Road::kAnyScreen, "fade", "RoadStart", RoadTransition::none(), RoadMove::Replace, ""});
    EXPECT_EQ(Road::find("RoadStart", "fade")->to, "RoadEnd");
    EXPECT_EQ(Road::find("RoadEnd", "fade")->to, "RoadStart");
    // TearDown does not know this row, so the test removes it.
    Road::remove(Road::kAnyScreen, "fade");
    // The game's own: the start-over question answered yes, from wherever the player is.
    EXPECT_EQ(Road::find("MakeStep4Layer", "start over")->to, "HomeLayer");
}

// Every row leads between screens of the catalogue, once per trigger, and a pop or the end shows
// no transition of its own.
TEST(RoadTable, EveryRowLeadsBetweenScreensOfTheCatalogue)
{
    std::set<std::pair<std::string, std::string>> seen;
    for (const RoadRow& row : Road::rows()) {
        const std::string what = row.from + " on " + row.trigger;
        EXPECT_TRUE(row.from == Road::kAnyScreen || ScreenCatalogue::find(row.from)) << what;
        // Compares two truths, so it fails both for an end that names a destination and for
        // another move that names none.
        EXPECT_EQ(row.move == RoadMove::End, row.to.empty()) << what;
        EXPECT_TRUE(row.to.empty() || ScreenCatalogue::find(row.to)) << what;
        // The set's emplace reports false when the pair is already there, which is how a second
        // row for the same screen and trigger shows up.
        EXPECT_TRUE(seen.emplace(row.from, row.trigger).second) << what << " twice";
        // For the other moves, no transition and zero seconds must go together: a cross-fade of 0
        // s fails, since its kind is not None (false) while its seconds are 0 (true).
        if (row.move == RoadMove::Pop || row.move == RoadMove::End)
            EXPECT_EQ(row.transition.kind, RoadTransition::Kind::None) << what;
        else
            EXPECT_EQ(row.transition.kind == RoadTransition::Kind::None, row.transition.seconds == 0) << what;
    }
}

namespace {

// A name the catalogue lacks is returned as it is, so it appears in the failed comparison instead
// of crashing the test.
std::string titleOf(const std::string& name)
{
    if (name == Road::kAnyScreen)
        return "any screen after loading";
    const ScreenEntry* entry = ScreenCatalogue::find(name);
    return entry ? entry->title : name;
}

// One decimal, so 0.8f gives "0.8 s"; durations that differ only in the second decimal can look
// alike in the docs comparison.
std::string secondsText(float value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f s", double(value));
    return text;
}

// A row that leads back to its own screen reads "a fresh" and the title, since a new instance is
// made. The fixture's "restart" row would give "Start, stack cleared"; a replace is the plain case
// and gives the title alone.
std::string destinationText(const RoadRow& row)
{
    const std::string to = row.from == row.to ? "a fresh " + titleOf(row.to) : titleOf(row.to);
    switch (row.move) {
    case RoadMove::Push:
        return to + ", pushed";
    case RoadMove::Pop:
        return to + " (pop)";
    case RoadMove::ClearThenReplace:
        return to + ", stack cleared";
    case RoadMove::End:
        return "the app ends";
    case RoadMove::Replace:
        break;
    }
    return to;
}

// The seconds follow each visible transition: fadeThrough(0.8f, {1, 2, 3}) gives "fade through (1,
// 2, 3), 0.8 s". Without a transition, an end gets a dash and other moves the word "none".
std::string transitionText(const RoadRow& row)
{
    const RoadTransition& transition = row.transition;
    const engine::Color3B colour = transition.colour;
    switch (transition.kind) {
    case RoadTransition::Kind::CrossFade:
        return "cross-fade, " + secondsText(transition.seconds);
    case RoadTransition::Kind::PageTurn:
        return "page turn, " + secondsText(transition.seconds);
    case RoadTransition::Kind::FadeThrough:
        return (colour == engine::Color3B::white()
                    ? std::string("fade through white")
                    : "fade through (" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
                          std::to_string(colour.b) + ")") +
               ", " + secondsText(transition.seconds);
    case RoadTransition::Kind::None:
        break;
    }
    return row.move == RoadMove::End ? "—" : "none";
}

// The first four cells of the row docs/road.md gives a road row. A trigger without spaces is a
// button, shown in quotes.
std::string docCells(const RoadRow& row)
{
    const std::string trigger = !row.cause.empty()                           ? row.cause
                                : row.trigger.find(' ') == std::string::npos ? "\"" + row.trigger + "\""
                                                                             : row.trigger;
    // The fixture's first row would give: | Start | "fade" | End | cross-fade, 1.0 s |. The
    // closing bar belongs to the result, so the "Played by" cell begins right after it.
    return "| " + titleOf(row.from) + " | " + trigger + " | " + destinationText(row) + " | " + transitionText(row) +
           " |";
}

} // namespace

// docs/road.md gives one table row per road row, in the road's order, and its "Played by" cell names
// scripts that exist.
TEST(RoadTable, TheDocsTableIsTheRoad)
{
    // Lines that begin with a bar and a space are taken as road rows unless they are the header,
    // so a second table in the document would be counted as well.
    std::istringstream doc(readFile(VELLUTO_SOURCE_DIR "/docs/road.md"));
    std::vector<std::string> tableRows;
    for (std::string line; std::getline(doc, line);)
        if (line.starts_with("| ") && !line.starts_with("| From") && !line.starts_with("|--"))
            tableRows.push_back(line);
    // Stops the test on a mismatch because the loop uses one index for both lists.
    ASSERT_EQ(tableRows.size(), Road::rows().size()) << "one table row per road row";
    for (size_t i = 0; i < tableRows.size(); ++i) {
        const std::string expected = docCells(Road::rows()[i]);
        // Also stops on a mismatch: the code below cuts the line at expected.size(), which is a
        // valid position only once the line is known to start with the expected text.
        ASSERT_EQ(tableRows[i].substr(0, expected.size()), expected);
        // Cuts out the "Played by" cell, from the end of the expected text to the next " |".
        std::istringstream playedBy(
            tableRows[i].substr(expected.size(), tableRows[i].find(" |", expected.size()) - expected.size()));
        int scripts = 0;
        // Script names are separated by commas, and the blanks before each are skipped: " a, b"
        // gives "a" and "b".
        for (std::string script; std::getline(playedBy >> std::ws, script, ',');) {
            ++scripts;
            EXPECT_FALSE(readFile(VELLUTO_SOURCE_DIR "/tests/e2e/" + script + ".script").empty())
                << "no script " << script << " for: " << tableRows[i];
        }
        EXPECT_GT(scripts, 0) << "no script plays: " << tableRows[i];
    }
}
