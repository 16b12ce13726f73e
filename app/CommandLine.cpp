/*
 * Turns the program's arguments into LaunchOptions and writes the help text. parse() walks the
 * arguments once, from left to right; each option takes its own value, and small parsers check the
 * text before a field is set. Only after the walk are options compared with each other and default
 * durations filled in, so their order on the command line does not matter there. The first problem
 * ends parsing with false and a message in `error`, and `options` may by then hold what came
 * before it.
 */
#include "app/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

constexpr long kMaxFrameSide = 16384;
constexpr double kDefaultMonkeySeconds = 60.0;
constexpr double kDefaultChildSeconds = 900.0;

bool parseFrame(const std::string& text, engine::Size& size)
{
    size_t separator = text.find('x');
    if (separator == std::string::npos)
        return false;
    std::string widthText = text.substr(0, separator);
    std::string heightText = text.substr(separator + 1);
    char* end = nullptr;
    long width = std::strtol(widthText.c_str(), &end, 10);
    // The empty text needs its own test: strtol stops at once on it, and *end is then '\0' just as
    // after a good number. In "720x1280x2" the height text is "1280x2", which stops at the 'x' and
    // is refused.
    if (widthText.empty() || *end != '\0')
        return false;
    long height = std::strtol(heightText.c_str(), &end, 10);
    if (heightText.empty() || *end != '\0')
        return false;
    // A number too large for a long is clamped by strtol to the largest one, so this range check
    // refuses it without a look at errno. A side of exactly 16384 passes.
    if (width <= 0 || height <= 0 || width > kMaxFrameSide || height > kMaxFrameSide)
        return false;
    size = {float(width), float(height)};
    return true;
}

bool parseSeconds(const std::string& text, double& seconds)
{
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan", and turns 1e999 into infinity; isfinite refuses all
    // three. Zero must not get through, because parse() reads 0.0 as no duration given.
    if (text.empty() || *end != '\0' || !std::isfinite(value) || value <= 0.0)
        return false;
    seconds = value;
    return true;
}

bool parseSeed(const std::string& text, uint32_t& seed)
{
    // strtoull accepts a minus sign and wraps the number around, so a negative text could come out
    // as a valid seed; signs are refused before it runs.
    if (text.empty() || text[0] == '-' || text[0] == '+')
        return false;
    char* end = nullptr;
    // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || value > 0xffffffffULL)
        return false;
    seed = uint32_t(value);
    return true;
}

constexpr int kLowestChoice = -1;
constexpr int kHighestChoice = 99;

} // namespace

bool CommandLine::parseChoice(const std::string& text, ChoicePreset& choice, std::string& error)
{
    const std::string form = "--choice wants glitter=N,garland=N,cup=N,extras=N (any of them, N from -1 to 99)";
    if (text.empty()) {
        error = form;
        return false;
    }
    // Splits "glitter=2,cup=-1" into its items and fills one slot for each. An error leaves the
    // slots of earlier items filled.
    std::istringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        const size_t equals = item.find('=');
        // Without a '=' this is the whole item, so "glitter" alone still finds its slot.
        const std::string key = item.substr(0, equals);
        std::optional<int>* slot = key == "glitter"   ? &choice.glitter
                                   : key == "garland" ? &choice.garland
                                   : key == "cup"     ? &choice.cup
                                   : key == "extras"  ? &choice.extras
                                                      : nullptr;
        // The missing '=' has to be caught before the number is cut out: npos + 1 is 0, and the
        // whole item would be taken for the number. An empty item, as in "cup=1,,extras=2", has no
        // slot and fails here too.
        if (!slot || equals == std::string::npos) {
            error = form + ", not '" + item + "'";
            return false;
        }
        // The slots outlive one call, so `--choice cup=1 --choice extras=2` adds up, while a
        // second cup is refused even in a later --choice.
        if (slot->has_value()) {
            error = "--choice gives " + key + " twice";
            return false;
        }
        const std::string number = item.substr(equals + 1);
        char* end = nullptr;
        errno = 0;
        const long value = std::strtol(number.c_str(), &end, 10);
        if (number.empty() || *end != '\0' || errno == ERANGE || value < kLowestChoice || value > kHighestChoice) {
            error = form + ", not '" + item + "'";
            return false;
        }
        *slot = int(value);
    }
    // getline gives no empty item after a final comma, so "cup=1," would pass the loop unnoticed.
    if (text.back() == ',') {
        error = form + ", not '" + text + "'";
        return false;
    }
    return true;
}

bool CommandLine::parse(const std::vector<std::string>& arguments, LaunchOptions& options, std::string& error)
{
    for (size_t index = 0; index < arguments.size(); ++index) {
        std::string option = arguments[index];
        std::optional<std::string> inlineValue;
        // Only the first '=' splits, so "--choice=cup=1" becomes the option --choice with the
        // value "cup=1". Short options such as -h are not split.
        if (size_t equals = option.find('='); option.rfind("--", 0) == 0 && equals != std::string::npos) {
            inlineValue = option.substr(equals + 1);
            option = option.substr(0, equals);
        }
        // Takes the text after '=' or else the next argument, moving `index` on so that the loop
        // does not read it again. The next argument is taken whatever it looks like: `--script
        // --demo` names a script file "--demo".
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (index + 1 >= arguments.size()) {
                error = option + " needs a value";
                return false;
            }
            out = arguments[++index];
            return true;
        };
        // A switch takes nothing after '=': "--headless=1" is an error rather than a value quietly
        // dropped.
        auto flag = [&](bool& out) {
            if (inlineValue) {
                error = option + " takes no value";
                return false;
            }
            out = true;
            return true;
        };
        std::string text;
        if (option == "--headless") {
            if (!flag(options.headless))
                return false;
        } else if (option == "--demo") {
            if (!flag(options.demo))
                return false;
        } else if (option == "--help" || option == "-h") {
            // Does not end the walk: an unknown option after --help still makes the parse fail.
            if (!flag(options.help))
                return false;
        } else if (option == "--version") {
            if (!flag(options.version))
                return false;
        } else if (option == "--frame") {
            if (!value(text))
                return false;
            if (!parseFrame(text, options.frameSize)) {
                error = "--frame wants WIDTHxHEIGHT in pixels (for example 720x1280), not '" + text + "'";
                return false;
            }
        } else if (option == "--seconds") {
            if (!value(text))
                return false;
            if (!parseSeconds(text, options.seconds)) {
                error = "--seconds wants a positive number of seconds, not '" + text + "'";
                return false;
            }
        } else if (option == "--seed" || option == "--monkey" || option == "--child") {
            if (!value(text))
                return false;
            // The three options share one range and one message; the option's name picks the field
            // once the number is good.
            uint32_t seed = 0;
            if (!parseSeed(text, seed)) {
                error = option + " wants a whole number from 0 to 4294967295, not '" + text + "'";
                return false;
            }
            (option == "--seed" ? options.seed : option == "--monkey" ? options.monkey : options.child) = seed;
        } else if (option == "--choice") {
            // Both calls write their own message to `error`, so none is added here.
            if (!value(text) || !parseChoice(text, options.choice, error))
                return false;
        } else if (option == "--script" || option == "--shots" || option == "--resources" || option == "--storage" ||
                   option == "--scene" || option == "--start") {
            if (!value(text))
                return false;
            // value() lets an empty text through, as from "--script=" or a quoted empty argument,
            // and it is refused here for all six options.
            if (text.empty()) {
                error = option + " needs a value";
                return false;
            }
            // A reference to the field itself, so the --storage step below replaces the value just
            // stored.
            std::string& target = option == "--script"      ? options.scriptFile
                                  : option == "--shots"     ? options.shotsDirectory
                                  : option == "--resources" ? options.resourceDirectory
                                  : option == "--storage"   ? options.storageDirectory
                                  : option == "--scene"     ? options.sceneName
                                                            : options.startScreen;
            target = text;
            // Absolute at once: the folder reaches other programs (the mail composer) as an argument,
            // where a relative name means another folder and a leading '-' an option.
            if (option == "--storage") {
                // The error code keeps std::filesystem::absolute from throwing, so a failure
                // becomes an ordinary usage message. lexically_normal works on the text alone: run
                // from /home/me, "a/../album" becomes "/home/me/album".
                std::error_code failed;
                target = std::filesystem::absolute(text, failed).lexically_normal().string();
                if (failed) {
                    error = "--storage: cannot tell where '" + text + "' is: " + failed.message();
                    return false;
                }
            }
        } else if (option == "--check-layout") {
            if (inlineValue)
                options.layoutFiles.push_back(*inlineValue);
            // Takes file names up to the next argument that starts with '-', so `--check-layout a
            // b --headless` lists two files and leaves --headless to the loop. Names add to the
            // list when the option is repeated.
            while (index + 1 < arguments.size() && arguments[index + 1].rfind("-", 0) != 0)
                options.layoutFiles.push_back(arguments[++index]);
            if (options.layoutFiles.empty()) {
                error = "--check-layout needs the layout files to check";
                return false;
            }
        } else {
            // A leading '-' only decides the wording: "--foo" is an unknown option, "foo" an
            // unexpected argument.
            error =
                option.rfind("-", 0) == 0 ? "unknown option '" + option + "'" : "unexpected argument '" + option + "'";
            return false;
        }
    }
    // From here on the rules concern pairs of options. Script, demo, monkey and child each supply
    // the input, so at most one of them may be given; a test scene and a start screen exclude each
    // other in the same way.
    if (!options.sceneName.empty() && !options.startScreen.empty()) {
        error = "--scene runs a test scene and --start a screen of the game: use one of them";
        return false;
    }
    if (options.demo && !options.scriptFile.empty()) {
        error = "--demo and --script each give the script to play: use one of them";
        return false;
    }
    if (options.monkey && (options.demo || !options.scriptFile.empty())) {
        error = "--monkey plays random input instead of a script: use it without --script and --demo";
        return false;
    }
    if (options.child && (options.monkey || options.demo || !options.scriptFile.empty())) {
        error = "--child plays the hints instead of a script or random input: use it without --script, --demo and "
                "--monkey";
        return false;
    }
    // parseSeconds() refuses zero, so 0.0 cannot have come from --seconds and the exact comparison
    // holds. A duration that was given stays: `--monkey 7 --seconds 5` runs for 5 s, `--monkey 7`
    // alone for 60 s.
    if (options.monkey && options.seconds == 0.0)
        options.seconds = kDefaultMonkeySeconds;
    if (options.child && options.seconds == 0.0)
        options.seconds = kDefaultChildSeconds;
    return true;
}

std::string CommandLine::usage(const std::vector<std::string>& sceneNames)
{
    // The numbers in this text are typed by hand. The defaults 60 and 900 repeat the constants
    // above, the choice range repeats kLowestChoice and kHighestChoice, and the 8, 30 and 180 s of
    // --child repeat ChildPlayer's limits, so a change to one of those needs a change here.
    std::ostringstream text;
    text << "usage: velluto [options]\n"
            "\n"
            "  (no options)          the game in a window, from the loading screen on (device frame shown\n"
            "                        scaled to fit the screen)\n"
            "  --headless            no window: off-screen drawing, silent audio, fixed 1/60 s steps as fast\n"
            "                        as possible; runs until the script ends, --seconds pass or the game ends\n"
            "  --frame WxH           device frame in pixels (default 720x1280)\n"
            "  --script FILE         drive the game with a script (docs/scripts.md)\n"
            "  --demo                play the built-in demo script (the game's road, screenshots to --shots)\n"
            "  --seconds S           stop after S simulated seconds\n"
            "  --shots DIR           folder for screenshots (default: current folder)\n"
            "  --resources DIR       resource root (default: the built or installed resource tree)\n"
            "  --storage DIR         storage directory for the album and shares (default: the user's\n"
            "                        pictures folder)\n"
            "  --seed N              seed the pseudo-random generator with N instead of the time\n"
            "  --monkey SEED         random input for --seconds (default 60) instead of a script: taps, drags,\n"
            "                        holds, turns, flings, back keys and trips to the background, seeded by\n"
            "                        SEED (also the game's --seed unless given); every frame is checked and\n"
            "                        the first broken rule ends the run with status 1 (docs/scripts.md)\n"
            "  --child SEED          a child who cannot read plays the road from where it starts to step 1\n"
            "                        after eating, doing only what the hints show (drags along the hand's\n"
            "                        glide, taps where it points, holds where it presses, turns with a turning\n"
            "                        arrow, taps a pulsing button), seeded by SEED (also the game's --seed\n"
            "                        unless given); reports each screen's time and the longest wait with no\n"
            "                        hint (and says so past 8 s); status 1, naming the screen, when it\n"
            "                        sticks: no hint for 30 s, 180 s on one screen, or --seconds (default\n"
            "                        900) up (docs/child-player.md)\n"
            "  --start NAME          begin at the game's screen class NAME (HomeLayer, MakeStep1Layer, ...)\n"
            "                        after the launch steps, with the game's process-wide handlers installed\n"
            "  --choice glitter=N,garland=N,cup=N,extras=N\n"
            "                        preset the player's choices (any of them; N from -1 to 99, -1: none)\n"
            "  --scene NAME          run a built-in test scene instead of the game\n"
            "  --check-layout FILE...  check layout files and report every problem (pictures and sounds are\n"
            "                        looked up under --resources); exit status 1 when any has one\n"
            "  --help, --version\n"
            "\n"
            "built-in test scenes:";
    // Names follow the heading on the same line, in the order given; an empty list leaves the
    // heading alone.
    for (const std::string& name : sceneNames)
        text << " " << name;
    text << "\n\n"
            "exit status: 0 every expectation held; 1 an expectation failed; 2 bad usage or start-up failure\n";
    return text.str();
}
