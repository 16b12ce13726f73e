/*
 * Carries out the launch options: makes the game or a test scene, presets the game's choices,
 * gathers the commands to play and seeds the random numbers. makeApplication() has to come first,
 * because it sets the game pointer and the demo text that the later steps read.
 */
#include "app/Launch.h"

#include "Classes/FoodData.h"
#include "Classes/common/systemfunction/GrownUpGateDialog.h"
#include "RoadDemo.h"
#include "app/GameApplication.h"
#include "app/ScriptFile.h"
#include "app/TestSceneApplication.h"
#include "app/TestSceneRegistry.h"
#include "engine/base/Random.h"

#include <chrono>
#include <cstdlib>
#include <utility>

namespace {

// Each test asks whether a value was given, not whether it is nonzero, so a choice of 0 is still
// set and a missing one leaves FoodData as it is.
void presetChoices(const ChoicePreset& choice)
{
    if (choice.glitter)
        FoodData::setGlitterIndex(*choice.glitter);
    if (choice.garland)
        FoodData::setGarlandIndex(*choice.garland);
    if (choice.cup)
        FoodData::setCupIndex(*choice.cup);
    if (choice.extras)
        FoodData::setExtrasIndex(*choice.extras);
}

} // namespace

Launch::Launch(LaunchOptions options) : _options(std::move(options)) {}

Launch::~Launch() = default;

bool Launch::makeApplication(std::string& error)
{
    if (_options.sceneName.empty()) {
        if (!_options.startScreen.empty() && !GameApplication::isKnownName(_options.startScreen)) {
            error = "--start: there is no screen of the game named '" + _options.startScreen + "' (" +
                    GameApplication::describeKnownNames() + ")";
            return false;
        }
        auto game = std::make_unique<GameApplication>(_options.startScreen);
        // Taken before the move, while the pointer is still at hand. _application owns the object;
        // _game stays null for a test scene, which is how presetGame() and describeStartError()
        // tell the two apart.
        _game = game.get();
        _application = std::move(game);
        _demoScript = kRoadDemoScript;
        _demoOrigin = "the demo of the game";
        return true;
    }
    const TestSceneEntry* scene = TestSceneRegistry::instance().find(_options.sceneName);
    if (!scene) {
        error = "there is no built-in test scene named '" + _options.sceneName + "'";
        return false;
    }
    _application = std::make_unique<TestSceneApplication>(*scene);
    _demoScript = scene->demoScript;
    _demoOrigin = "the demo of " + scene->name;
    return true;
}

void Launch::presetGame() const
{
    if (_game)
        presetChoices(_options.choice);
}

bool Launch::loadScript(std::string& error)
{
    _commands.clear();
    // A test script answers the grown-up question by the keys' marks; nothing else may.
    GrownUpGateDialog::showAnswerMarks(!_options.scriptFile.empty());
    // When both a script file and the demo are asked for, the file wins below.
    if (_options.scriptFile.empty() && !_options.demo)
        return true;
    return _options.scriptFile.empty() ? ScriptFile::parse(_demoScript, _demoOrigin, _commands, error)
                                       : ScriptFile::load(_options.scriptFile, _commands, error);
}

bool Launch::isScripted() const
{
    return !_commands.empty() || !_options.scriptFile.empty() || _options.demo || _options.monkey || _options.child;
}

void Launch::seedRandomGenerators() const
{
    // The first one present wins: seed 5 with monkey 7 gives 5. Presence is what counts, so a seed
    // of 0 is used too.
    if (std::optional<uint32_t> seed = _options.seed     ? _options.seed
                                       : _options.monkey ? _options.monkey
                                                         : _options.child) {
        engine::Random::seed(*seed);
        std::srand(*seed);
    } else {
        auto now = std::chrono::system_clock::now().time_since_epoch();
        // The cast keeps the low 32 bits of the microseconds, a value that comes round again after
        // about 71.6 minutes.
        engine::Random::seed(uint32_t(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
    }
}

std::string Launch::describeStartError() const
{
    if (!_game || _game->getStartError().empty())
        return {};
    return _game->getStartError() + " (" + GameApplication::describeKnownNames() + ")";
}
