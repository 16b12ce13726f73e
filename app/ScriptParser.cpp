/*
 * Parses a script line by line and stops at the first line that is wrong. Each line is cut down to
 * its command text, its first word picks the kind, and a chain of small steps takes the remaining
 * words from one shared reader. The order of steps in a chain is therefore the order of words on
 * the line. A step returns true to go on, or stores a message and returns false, so && ends the
 * chain at the first problem. A command joins the result only when its whole line has been used
 * up.
 */
#include "app/ScriptParser.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

namespace {

constexpr double kDefaultWaitForSeconds = 30.0;
constexpr double kDefaultMoveSeconds = 0.3;
constexpr double kDefaultDragSeconds = 0.6;
// Limits that keep every command finite: no command runs longer than an hour of simulated time
// (a turn makes one move per frame), and points stay far beyond any screen but well inside a float.
constexpr double kMaxSeconds = 3600.0;
// 3600 seconds at 60 frames each gives 216000, the figure that the message in moveCount() spells
// out; change both together.
constexpr int kMaxMoves = int(kMaxSeconds * 60);
// A float near 100000 still resolves steps of 1/128. The message in point() repeats this limit.
constexpr double kMaxCoordinate = 100000.0;

const char* const kPointForms = "a point is NODE, NODE@DX,DY or X Y";

// A '#' inside a word stays, so "tap node#1" is kept whole while "tap pad # note" becomes "tap pad
// ". There is no quoting: the text of an echo or expect is cut by the same rule.
std::string stripComment(const std::string& line)
{
    // The cast matters for bytes above 127: std::isspace is undefined for a negative char.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
            return line.substr(0, i);
    return line;
}

// Also drops the '\r' that std::getline leaves on lines ending in CRLF. For blank text the first
// loop reaches the end and the result is empty.
std::string trim(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

// A number as written, finite or not ("1e400" and "inf" are numbers out of any range; "nan" is none).
std::optional<double> toNumeral(const std::string& token)
{
    // On an empty string strtod stops where it began, which the check below would take for a fully
    // read 0.
    if (token.empty())
        return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(token.c_str(), &end);
    // The number must use up the whole token: "12px" stops at 'p' and is refused.
    if (end != token.c_str() + token.size() || std::isnan(value))
        return std::nullopt;
    return value;
}

// False for a missing value as well as for an infinite one, so callers need no separate check.
bool withinRange(const std::optional<double>& value, double limit)
{
    return value && std::fabs(*value) <= limit;
}

// Accepts whole decimal tokens from -1000000 to 1000000. The range is checked on the long, before
// narrowing; a number too big for long comes back from strtol as its largest or smallest value and
// fails the same check.
std::optional<int> toInteger(const std::string& token)
{
    if (token.empty())
        return std::nullopt;
    char* end = nullptr;
    long value = std::strtol(token.c_str(), &end, 10);
    if (end != token.c_str() + token.size() || value < -1000000 || value > 1000000)
        return std::nullopt;
    return int(value);
}

// Reads one command line word by word; `rest` gives what is left verbatim.
class LineReader {
public:
    // Keeps a reference, so the line must outlive the reader.
    explicit LineReader(const std::string& line) : _line(line) {}

    bool atEnd()
    {
        skipSpace();
        return _position >= _line.size();
    }
    // Returns an empty string at the end of the line, which the callers report as a missing word.
    std::string next()
    {
        skipSpace();
        size_t begin = _position;
        while (_position < _line.size() && !std::isspace(static_cast<unsigned char>(_line[_position])))
            ++_position;
        return _line.substr(begin, _position - begin);
    }
    std::string peek()
    {
        size_t saved = _position;
        std::string word = next();
        _position = saved;
        return word;
    }
    // Inner spaces survive. After "expect text status" has been read from "expect text status taps
    // 2", this gives "taps 2". The reader is then at its end, so finish() finds nothing left over.
    std::string rest()
    {
        skipSpace();
        std::string text = _line.substr(_position);
        _position = _line.size();
        return text;
    }

private:
    void skipSpace()
    {
        while (_position < _line.size() && std::isspace(static_cast<unsigned char>(_line[_position])))
            ++_position;
    }

    const std::string& _line;
    size_t _position = 0;
};

// Builds one command; the first problem found is kept in `problem`.
class CommandBuilder {
public:
    CommandBuilder(ScriptCommand& command, LineReader& reader) : _command(command), _reader(reader) {}

    const std::string& problem() const { return _problem; }

    // set() returns true so that it can open a chain. On false the command may be half filled, and
    // parse() drops it.
    bool build(const std::string& verb)
    {
        using Kind = ScriptCommandKind;
        if (verb == "wait")
            return set(Kind::Wait) && requiredSeconds();
        if (verb == "waitfor")
            return set(Kind::WaitFor) && nodeName() && optionalSeconds(kDefaultWaitForSeconds);
        if (verb == "tap")
            return set(Kind::Tap) && point();
        if (verb == "down")
            return set(Kind::Down) && point();
        if (verb == "move")
            return set(Kind::Move) && point() && optionalSeconds(kDefaultMoveSeconds);
        if (verb == "up")
            return set(Kind::Up);
        // The points are stored in the order written, start first. In "drag draggable 200 300" the
        // first point takes one word and the second takes two; a further number would be the
        // seconds.
        if (verb == "drag")
            return set(Kind::Drag) && point() && point() && optionalSeconds(kDefaultDragSeconds);
        if (verb == "hold")
            return set(Kind::Hold) && point() && requiredSeconds();
        if (verb == "turn")
            return set(Kind::Turn) && nodeName() && moveCount();
        if (verb == "key")
            return set(Kind::KeyBack) && keyName();
        if (verb == "shot")
            return set(Kind::Shot) && shotFile();
        if (verb == "echo") {
            set(Kind::Echo);
            _command.text = _reader.rest();
            return true;
        }
        if (verb == "expect")
            return expectation();
        return fail("unknown command '" + verb + "'");
    }

    // To be called after a successful build(). It catches surplus words: "up now" fails with
    // "unexpected 'now'".
    bool finish()
    {
        if (!_reader.atEnd())
            return fail("unexpected '" + _reader.next() + "' at the end of the line");
        return true;
    }

private:
    bool set(ScriptCommandKind kind)
    {
        _command.kind = kind;
        return true;
    }

    // Returns false so that a caller can store the message and leave in one statement.
    bool fail(const std::string& message)
    {
        _problem = message;
        return false;
    }

    bool expectation()
    {
        using Kind = ScriptCommandKind;
        std::string what = _reader.next();
        if (what == "scene")
            return set(Kind::ExpectScene) && word("a class name");
        if (what == "transition")
            return set(Kind::ExpectTransition) && transition();
        if (what == "visible")
            return set(Kind::ExpectVisible) && nodeName();
        if (what == "hidden")
            return set(Kind::ExpectHidden) && nodeName();
        if (what == "text") {
            if (!set(Kind::ExpectText) || !nodeName())
                return false;
            // May be empty, which expects an empty text; expect log, in contrast, insists on some
            // text.
            _command.text = _reader.rest();
            return true;
        }
        if (what == "log") {
            set(Kind::ExpectLog);
            _command.text = _reader.rest();
            return !_command.text.empty() || fail("expect log needs a text");
        }
        // Sound and file names may hold spaces ("sound/add sugar.mp3"): the rest of the line.
        if (what == "sound")
            return set(Kind::ExpectSound) && restOfLine("a sound file");
        if (what == "file")
            return set(Kind::ExpectFile) && restOfLine("a file pattern");
        if (what == "choice")
            return set(Kind::ExpectChoice) && choiceName() && choiceValue();
        if (what.empty())
            return fail("expect needs one of scene, transition, visible, hidden, text, log, sound, file, choice");
        return fail("unknown expectation '" + what + "'");
    }

    bool word(const char* what)
    {
        _command.name = _reader.next();
        return !_command.name.empty() || fail(std::string("missing ") + what);
    }

    // "none", or a transition class, its length in seconds and, for a fade, its colour "R,G,B".
    bool transition()
    {
        if (!word("a transition class or none"))
            return false;
        // A word after "none" is not read here, so finish() refuses it.
        if (_command.name == "none")
            return true;
        if (!requiredSeconds())
            return false;
        if (_reader.atEnd())
            return true;
        _command.text = _reader.next();
        std::string colour;
        size_t begin = 0;
        // For "255,0,10" the commas are found at 3 and 5 and the last part runs to the end, giving
        // 255, 0 and 10. With a fourth number the last part is "3,4", which is no integer; with
        // too few commas the search gives npos and the value is empty.
        for (int component = 0; component < 3; ++component) {
            const size_t comma = component < 2 ? _command.text.find(',', begin) : _command.text.size();
            const std::optional<int> value =
                comma == std::string::npos ? std::nullopt : toInteger(_command.text.substr(begin, comma - begin));
            if (!value || *value < 0 || *value > 255)
                return fail("'" + _command.text + "' is not a colour: R,G,B, each from 0 to 255");
            colour += (component == 0 ? "" : ",") + std::to_string(*value);
            begin = comma + 1;
        }
        // Stores the colour rebuilt from its numbers, so "007,0,+5" becomes "7,0,5" and equal
        // colours have one spelling.
        _command.text = colour;
        return true;
    }

    bool restOfLine(const char* what)
    {
        _command.name = _reader.rest();
        return !_command.name.empty() || fail(std::string("missing ") + what);
    }

    bool nodeName() { return word("a node name"); }

    // Takes one word, or two when the first is a number, and appends one point. With X Y the node
    // name stays empty and the offset holds the coordinates themselves.
    bool point()
    {
        std::string first = _reader.next();
        if (first.empty())
            return fail(std::string("missing point: ") + kPointForms);
        ScriptPoint point;
        std::optional<double> x = toNumeral(first);
        std::optional<double> y;
        std::string written = first;
        // A number is tried before a node name, so a node called "12" has to be written "12@0,0",
        // which does not read as a number as a whole.
        if (x) {
            std::string second = _reader.next();
            written += " " + second;
            y = toNumeral(second);
            if (!y)
                return fail("'" + first + "' is not a point: " + kPointForms);
        } else if (size_t at = first.find('@'); at != std::string::npos) {
            // "cell_1@-200,0" splits into the node "cell_1" and the offset -200, 0. A missing
            // comma or an empty half leaves x or y without a value and is refused below.
            point.node = first.substr(0, at);
            std::string offset = first.substr(at + 1);
            size_t comma = offset.find(',');
            x = comma == std::string::npos ? std::nullopt : toNumeral(offset.substr(0, comma));
            y = comma == std::string::npos ? std::nullopt : toNumeral(offset.substr(comma + 1));
            if (point.node.empty() || !x || !y)
                return fail("'" + first + "' is not a point: " + kPointForms);
        } else {
            point.node = first;
            x = y = 0.0;
        }
        // Both values are present by now. Checking them before the conversion to float also stops
        // "1e400", which toNumeral() passes on as infinity.
        if (!withinRange(x, kMaxCoordinate) || !withinRange(y, kMaxCoordinate))
            return fail("'" + written + "' is out of range: coordinates and offsets go from -100000 to 100000");
        point.offset = {float(*x), float(*y)};
        _command.points.push_back(point);
        return true;
    }

    // Zero is allowed. A negative value is reported as no number of seconds, while "inf" gets the
    // range message.
    bool seconds(const std::string& token)
    {
        auto value = toNumeral(token);
        if (!value || *value < 0.0)
            return fail("'" + token + "' is not a number of seconds");
        if (!withinRange(value, kMaxSeconds))
            return fail("'" + token + "' is out of range: at most 3600 seconds");
        _command.seconds = *value;
        return true;
    }

    bool requiredSeconds()
    {
        std::string token = _reader.next();
        return token.empty() ? fail("missing the number of seconds") : seconds(token);
    }

    // The fallback holds only when the line ends here. A word that is present must be a valid
    // time: "move pad soon" is an error, not a move with the default time.
    bool optionalSeconds(double fallback)
    {
        _command.seconds = fallback;
        return _reader.atEnd() || seconds(_reader.next());
    }

    // The sign is kept, so a turn can go either way.
    bool moveCount()
    {
        std::string token = _reader.next();
        auto count = toInteger(token);
        if (!count)
            return fail(token.empty() ? "missing the number of moves" : "'" + token + "' is not a number of moves");
        if (std::abs(*count) > kMaxMoves)
            return fail("'" + token + "' is out of range: at most 216000 moves either way");
        _command.count = *count;
        return true;
    }

    bool choiceName()
    {
        _command.name = _reader.next();
        for (const char* choice : {"glitter", "garland", "cup", "extras"})
            if (_command.name == choice)
                return true;
        return fail(_command.name.empty() ? "missing the choice (glitter, garland, cup or extras)"
                                          : "unknown choice '" + _command.name + "' (glitter, garland, cup or extras)");
    }

    // Any integer toInteger() accepts will do; whether such an index exists for the choice is not
    // checked here.
    bool choiceValue()
    {
        std::string token = _reader.next();
        auto value = toInteger(token);
        if (!value)
            return fail(token.empty() ? "missing the chosen index" : "'" + token + "' is not an index");
        _command.count = *value;
        return true;
    }

    bool keyName()
    {
        std::string key = _reader.next();
        if (key == "back")
            return true;
        return fail(key.empty() ? "missing the key name (back)" : "unknown key '" + key + "' (only back)");
    }

    bool shotFile()
    {
        if (!word("a file name"))
            return false;
        const std::string& file = _command.name;
        // The length test comes first because size() - 4 would wrap round for a shorter name. Five
        // characters also demand something before ".png"; the match is case-sensitive.
        if (file.size() < 5 || file.compare(file.size() - 4, 4, ".png") != 0)
            return fail("a shot is written as PNG: the file name must end in .png");
        // Shots stay inside the shots folder.
        const std::filesystem::path path(file);
        if (path.is_absolute())
            return fail("'" + file + "' is absolute: a shot name is a path inside --shots");
        // Compares whole path components: "a/../b.png" is refused, while "a..b.png" is accepted.
        for (const std::filesystem::path& part : path)
            if (part == "..")
                return fail("'" + file + "' leaves the shots folder: a shot name may not hold '..'");
        return true;
    }

    ScriptCommand& _command;
    LineReader& _reader;
    std::string _problem;
};

} // namespace

// Appends to `commands` without clearing it first.
bool ScriptParser::parse(const std::string& text, std::vector<ScriptCommand>& commands, ScriptParseError& error)
{
    std::istringstream input(text);
    std::string rawLine;
    int lineNumber = 0;
    while (std::getline(input, rawLine)) {
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the script.
        ++lineNumber;
        std::string line = trim(stripComment(rawLine));
        if (line.empty())
            continue;
        ScriptCommand command;
        command.line = lineNumber;
        command.source = line;
        LineReader reader(line);
        CommandBuilder builder(command, reader);
        // finish() must not run after a failed build(): the words left over would replace the real
        // problem with "unexpected ...".
        if (!builder.build(reader.next()) || !builder.finish()) {
            error = {lineNumber, builder.problem()};
            return false;
        }
        commands.push_back(std::move(command));
    }
    return true;
}
