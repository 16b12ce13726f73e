/*
 * Feeds script text to the parser and checks the commands it yields, or the line and message of
 * the error. The good cases go through two helpers, one for a whole text and one for a single
 * line, which report a failure and still hand back something a test can go on with. The bad cases
 * call the parser directly and are listed in one table. Together they pin down the grammar: how
 * points and seconds are told apart, the default values, the limits and the wording of errors.
 */
#include "app/ScriptParser.h"

#include <gtest/gtest.h>

namespace {

// A failed parse is reported with its line and message but does not stop the test, so callers
// still get whatever list the parser left.
std::vector<ScriptCommand> parseOk(const std::string& text)
{
    std::vector<ScriptCommand> commands;
    ScriptParseError error;
    EXPECT_TRUE(ScriptParser::parse(text, commands, error)) << "line " << error.line << ": " << error.message;
    return commands;
}

ScriptCommand parseOne(const std::string& line)
{
    auto commands = parseOk(line);
    EXPECT_EQ(commands.size(), 1u) << line;
    // An empty list has already been reported above. The default command keeps the caller from
    // reading past the end of the list.
    return commands.empty() ? ScriptCommand{} : commands[0];
}

} // namespace

TEST(ScriptParser, CommentsAndBlankLinesAreSkippedAndLinesKeepTheirNumbers)
{
    auto commands = parseOk("# a comment\n\n   wait 1   # trailing\necho no#1 here # gone\n");
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[0].source, "wait 1");
    EXPECT_EQ(commands[1].line, 4);
    // A '#' inside a word is text.
    EXPECT_EQ(commands[1].text, "no#1 here");
}

TEST(ScriptParser, PointForms)
{
    struct Case {
        const char* line;
        std::string node;
        float x, y;
    };
    // A point is either a node name, with an optional offset after '@', or two bare numbers. In
    // the second form the node name stays empty and the numbers land in the same offset field.
    const Case cases[] = {
        {"tap btn_play", "btn_play", 0, 0},
        {"tap cup@-10,25.5", "cup", -10, 25.5f},
        {"tap 320 480", "", 320, 480},
        {"tap -5 7.25", "", -5, 7.25f},
    };
    for (const Case& c : cases) {
        ScriptCommand command = parseOne(c.line);
        ASSERT_EQ(command.points.size(), 1u) << c.line;
        EXPECT_EQ(command.points[0].node, c.node) << c.line;
        EXPECT_FLOAT_EQ(command.points[0].offset.x, c.x) << c.line;
        EXPECT_FLOAT_EQ(command.points[0].offset.y, c.y) << c.line;
    }
}

TEST(ScriptParser, TwoPointsAndOptionalSecondsAreTold)
{
    struct Case {
        const char* line;
        std::string first, second;
        double seconds;
    };
    // Numbers are taken in pairs as points before one can count as seconds. In `drag a 10 20` both
    // numbers make up the second point, so the time stays at its default of 0.6. In `drag a b 2`
    // both points are already there and the 2 is the time. With five numbers, two pairs are points
    // and the fifth is the time.
    const Case cases[] = {
        {"drag a b", "a", "b", 0.6},    {"drag a b 2", "a", "b", 2.0},       {"drag 10 20 b", "", "b", 0.6},
        {"drag a 10 20", "a", "", 0.6}, {"drag 1 2 3 4 0.25", "", "", 0.25},
    };
    for (const Case& c : cases) {
        ScriptCommand command = parseOne(c.line);
        ASSERT_EQ(command.points.size(), 2u) << c.line;
        EXPECT_EQ(command.points[0].node, c.first) << c.line;
        EXPECT_EQ(command.points[1].node, c.second) << c.line;
        EXPECT_DOUBLE_EQ(command.seconds, c.seconds) << c.line;
    }
}

TEST(ScriptParser, DefaultsAndArguments)
{
    // Without a number, `waitfor` gets 30 seconds and `move` 0.3.
    EXPECT_DOUBLE_EQ(parseOne("waitfor btn_next").seconds, 30.0);
    EXPECT_DOUBLE_EQ(parseOne("waitfor btn_next 4").seconds, 4.0);
    EXPECT_DOUBLE_EQ(parseOne("move 5 6").seconds, 0.3);
    // One number after a node name is the time, whereas in `move 5 6` above the two numbers are
    // the point.
    EXPECT_DOUBLE_EQ(parseOne("move node 1.5").seconds, 1.5);
    EXPECT_DOUBLE_EQ(parseOne("hold 5 6 2").seconds, 2.0);
    EXPECT_EQ(parseOne("turn handle -12").count, -12);
    EXPECT_EQ(parseOne("key back").kind, ScriptCommandKind::KeyBack);
    EXPECT_EQ(parseOne("up").kind, ScriptCommandKind::Up);
    EXPECT_EQ(parseOne("shot out/step1.png").name, "out/step1.png");
    // Two dots at the start of a longer name are plain text. Only a path part that is exactly ".."
    // steps up a folder, as in the refused `step3/../../x.png` of the error table.
    EXPECT_EQ(parseOne("shot step3/..pour.png").name, "step3/..pour.png");
    // The limits themselves are allowed.
    EXPECT_DOUBLE_EQ(parseOne("wait 3600").seconds, 3600.0);
    EXPECT_FLOAT_EQ(parseOne("tap -100000 100000").points[0].offset.y, 100000.0f);
    EXPECT_EQ(parseOne("turn dial -216000").count, -216000);
}

TEST(ScriptParser, ExpectationsKeepTheRestOfTheLine)
{
    // The spaces between the node name and the text are dropped, but the two spaces inside the
    // text must survive, because the text is to be compared as written.
    ScriptCommand text = parseOne("expect text title   Hello,  big world");
    EXPECT_EQ(text.kind, ScriptCommandKind::ExpectText);
    EXPECT_EQ(text.name, "title");
    EXPECT_EQ(text.text, "Hello,  big world");

    ScriptCommand log = parseOne("expect log BaseStepLayer::onEnter()");
    EXPECT_EQ(log.kind, ScriptCommandKind::ExpectLog);
    EXPECT_EQ(log.text, "BaseStepLayer::onEnter()");

    EXPECT_EQ(parseOne("expect scene HomeLayer").name, "HomeLayer");
    ScriptCommand transition = parseOne("expect transition TransitionFade 0.8");
    EXPECT_EQ(transition.kind, ScriptCommandKind::ExpectTransition);
    EXPECT_EQ(transition.name, "TransitionFade");
    EXPECT_DOUBLE_EQ(transition.seconds, 0.8);
    // `none` stands alone without seconds; the error table shows that a number after it is
    // refused.
    EXPECT_EQ(parseOne("expect transition none").name, "none");
    // The optional colour is kept as the text it was written in, though the parser does check its
    // three channels.
    EXPECT_EQ(parseOne("expect transition TransitionFade 0.8 47,150,180").text, "47,150,180");
    EXPECT_EQ(parseOne("expect visible a").kind, ScriptCommandKind::ExpectVisible);
    EXPECT_EQ(parseOne("expect hidden a").kind, ScriptCommandKind::ExpectHidden);
    EXPECT_EQ(parseOne("expect sound sound/general/done.mp3").name, "sound/general/done.mp3");
    EXPECT_EQ(parseOne("expect file album/*.png").name, "album/*.png");
    // Sound and file names may hold spaces.
    EXPECT_EQ(parseOne("expect sound sound/general/award stick_in.mp3").name, "sound/general/award stick_in.mp3");
    // The name runs on over its spaces up to the comment, and the spaces just before the '#' are
    // not part of it.
    EXPECT_EQ(parseOne("expect sound sound/Drink 2.mp3  # the second sip").name, "sound/Drink 2.mp3");
    EXPECT_EQ(parseOne("expect file Velluto/my cup *.jpg").name, "Velluto/my cup *.jpg");
    // A negative index is accepted here, so -1 must not be treated as a missing or malformed
    // number.
    ScriptCommand choice = parseOne("expect choice cup -1");
    EXPECT_EQ(choice.kind, ScriptCommandKind::ExpectChoice);
    EXPECT_EQ(choice.name, "cup");
    EXPECT_EQ(choice.count, -1);
}

TEST(ScriptParser, ErrorsNameTheLineAndTheProblem)
{
    struct Case {
        const char* text;
        int line;
        const char* mentions;
    };
    // Each row gives a text, the line the error must name and a part of the message. A value that
    // reads as a number but is too big is "out of range", while one that does not read as a number
    // gets the wording of its kind. So 216001 moves are out of range, but -999999999999, which
    // does not fit a 32-bit int, is not a number of moves. The colour 4294967306 would become a
    // valid 10 if it were cut to 32 bits, so it must be refused before any narrowing.
    const Case cases[] = {
        {"wait 1\njump 3", 2, "unknown command 'jump'"},
        {"wait", 1, "seconds"},
        {"wait -1", 1, "'-1' is not a number of seconds"},
        {"wait soon", 1, "'soon' is not a number of seconds"},
        {"tap", 1, "missing point"},
        {"tap 12", 1, "'12' is not a point"},
        {"tap cup@1", 1, "'cup@1' is not a point"},
        {"tap @1,2", 1, "'@1,2' is not a point"},
        {"tap a b", 1, "unexpected 'b'"},
        {"drag a", 1, "missing point"},
        {"hold a", 1, "seconds"},
        {"turn dial", 1, "missing the number of moves"},
        {"expect choice cups 1", 1, "unknown choice 'cups'"},
        {"expect choice glitter", 1, "missing the chosen index"},
        {"expect choice glitter two", 1, "'two' is not an index"},
        {"turn dial 1.5", 1, "not a number of moves"},
        {"key home", 1, "unknown key 'home'"},
        {"shot frame.jpg", 1, ".png"},
        {"shot ../../x.png", 1, "leaves the shots folder"},
        {"shot step3/../../x.png", 1, "leaves the shots folder"},
        {"shot /tmp/x.png", 1, "is absolute"},
        {"expect sound", 1, "missing a sound file"},
        {"expect file", 1, "missing a file pattern"},
        // Numbers that would overflow a frame count or a float, or never end.
        {"wait 1e9", 1, "'1e9' is out of range: at most 3600 seconds"},
        {"wait 3600.5", 1, "out of range"},
        {"wait inf", 1, "'inf' is out of range"},
        {"wait 1e400", 1, "out of range"},
        {"wait nan", 1, "'nan' is not a number of seconds"},
        {"waitfor lid 1e9", 1, "out of range"},
        {"move 1 2 1e9", 1, "out of range"},
        {"hold 1 2 1e300", 1, "out of range"},
        {"drag a b 1e5", 1, "out of range"},
        {"tap 1e39 5", 1, "'1e39 5' is out of range: coordinates"},
        {"tap 5 -1e39", 1, "out of range"},
        {"tap 1e400 5", 1, "'1e400 5' is out of range"},
        {"tap 5 nan", 1, "not a point"},
        {"tap cup@0,1e39", 1, "'cup@0,1e39' is out of range"},
        {"turn dial 216001", 1, "out of range"},
        {"turn dial -999999999999", 1, "not a number of moves"},
        {"expect", 1, "expect needs one of"},
        {"expect colour red", 1, "unknown expectation 'colour'"},
        {"expect log", 1, "needs a text"},
        {"expect text", 1, "node name"},
        {"expect scene A B", 1, "unexpected 'B'"},
        {"expect transition TransitionFade", 1, "missing the number of seconds"},
        {"expect transition none 1", 1, "unexpected '1'"},
        {"expect transition TransitionFade 0.8 white", 1, "'white' is not a colour"},
        {"expect transition TransitionFade 0.8 1,2,256", 1, "not a colour"},
        {"expect transition TransitionFade 0.8 1,2,3,4", 1, "not a colour"},
        {"expect transition TransitionFade 0.8 4294967306,0,0", 1, "not a colour"}, // 10 past 2^32
        {"expect transition TransitionFade 0.8 1,,3", 1, "not a colour"},
        {"\n\n  waitfor\n", 3, "node name"},
    };
    // The message is searched for a part of it, so its remaining wording may change without
    // touching the table. The last row starts with two empty lines to show that the error's line
    // counts from the top of the text, not from the first command.
    for (const Case& c : cases) {
        std::vector<ScriptCommand> commands;
        ScriptParseError error;
        EXPECT_FALSE(ScriptParser::parse(c.text, commands, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.message.find(c.mentions), std::string::npos) << c.text << " -> " << error.message;
    }
}
