/*
 * Takes a snapshot of the game's process-wide state when the test program starts and writes it
 * back before each test. A listener that registers itself during static initialisation drives
 * both, so tests need no call of their own. State added here has to be a field, be read in
 * current() and be written in restore(); otherwise it leaks from test to test.
 */
#include "tests/game/support/GameStateReset.h"

#include "Classes/FoodData.h"
#include "Classes/common/base/DynObject.h"
#include "Classes/common/base/KeyBackEvent.h"
#include "Classes/common/base/SoundPlayer.h"
#include "Classes/common/base/StudioLayer.h"
#include "Classes/common/scene/BaseStepLayer.h"
#include "Classes/common/scene/LayoutNodes.h"
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct GameState {
    std::unordered_map<std::string, BaseStepLayer::ButtonHandler> clickBtns;
    std::function<bool()> keyBack;
    int glitterIndex = 0;
    int garlandIndex = 0;
    int cupIndex = 0;
    int extrasIndex = 0;
    int step = 0;
    std::string generalBtnSound;
    std::function<void(const std::string&)> layoutProblemListener;
    bool onBackFalag = false;
    std::vector<std::string> registeredClasses;
    // The sound switch sets them on the audio engine, which outlives every test.
    float effectsVolume = 1.0f;
    float musicVolume = 1.0f;

    static GameState current()
    {
        engine::AudioEngine* audio = engine::AudioEngine::getInstance();
        // The values fill the fields by position, so their order must match the declarations.
        // Several neighbours are plain ints, and the compiler would not notice two of them
        // swapped.
        return {BaseStepLayer::clickBtns,
                BaseStepLayer::keyBack,
                FoodData::getGlitterIndex(),
                FoodData::getGarlandIndex(),
                FoodData::getCupIndex(),
                FoodData::getExtrasIndex(),
                FoodData::getStep(),
                StudioLayer::generalBtnSound,
                LayoutNodes::problemListener,
                KeyBackEvent::onBackFalag,
                DynObject::registeredClassNames(),
                audio->getEffectsVolume(),
                audio->getMusicVolume()};
    }

    void restore() const
    {
        BaseStepLayer::clickBtns = clickBtns;
        BaseStepLayer::keyBack = keyBack;
        FoodData::setGlitterIndex(glitterIndex);
        FoodData::setGarlandIndex(garlandIndex);
        FoodData::setCupIndex(cupIndex);
        FoodData::setExtrasIndex(extrasIndex);
        FoodData::setStep(step);
        StudioLayer::generalBtnSound = generalBtnSound;
        LayoutNodes::problemListener = layoutProblemListener;
        KeyBackEvent::onBackFalag = onBackFalag;
        // The player is reset before the volumes are written, so the saved volumes have the last
        // word on the audio engine.
        SoundPlayer::getInstance()->reset();
        engine::AudioEngine::getInstance()->setEffectsVolume(effectsVolume);
        engine::AudioEngine::getInstance()->setMusicVolume(musicVolume);
        // Names missing from the snapshot were registered since and are dropped. The binary search
        // relies on registeredClassNames() giving the names in ascending order.
        for (const std::string& name : DynObject::registeredClassNames())
            if (!std::binary_search(registeredClasses.begin(), registeredClasses.end(), name))
                DynObject::Unregister(name);
    }
};

// Taken before the first test runs: static initialisation (the class registrations) is over by then.
GameState& atProgramStart()
{
    // A static inside the function is made on first use, so it does not depend on the order in
    // which source files are initialised. Until the program-start event it holds only the field
    // defaults.
    static GameState state;
    return state;
}

// GoogleTest sends the test-start event before it builds the fixture, so constructors and SetUp
// already see the restored state.
class ResetGameStateBeforeEachTest : public testing::EmptyTestEventListener {
    void OnTestProgramStart(const testing::UnitTest&) override { atProgramStart() = GameState::current(); }
    void OnTestStart(const testing::TestInfo&) override { resetGameState(); }
};

// The variable exists for its initialiser, which adds the listener before main runs the tests.
// GoogleTest takes ownership of the listener and deletes it.
const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new ResetGameStateBeforeEachTest);
    return true;
}();

} // namespace

void resetGameState()
{
    atProgramStart().restore();
}
