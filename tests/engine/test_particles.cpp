/*
 * Steps particle systems through the director's main loop and checks their live counts, lifetime,
 * motion and loading. The fixture installs a recording renderer and a running scene; tests add
 * systems to that scene, run frames of a sixtieth of a second, then read either the system's own
 * state or the quads recorded in the last frame. Random numbers come from one engine-wide
 * generator, so runs that must repeat seed it first. The blend mapping needs no scene and is
 * tested without the fixture.
 */
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::BlendFunc;
using engine::Director;
using engine::ParticleSystem;
using engine::RefPtr;

namespace {

const std::string kFixtures = std::string(VELLUTO_FIXTURES_DIR) + "/particles/";
constexpr float kStep = 1.0f / 60.0f;

// Remembers the particle quads of the last frame.
class QuadRecorder : public engine::NullRenderer {
public:
    void beginFrame(const engine::Color4F& clear, const engine::AffineTransform& designToFrame) override
    {
        NullRenderer::beginFrame(clear, designToFrame);
        // Cleared as a frame begins, not as it ends, so the quads can still be read once mainLoop
        // has returned.
        quads.clear();
    }
    void drawQuads(engine::Texture2D* texture, const engine::Quad* q, size_t count, BlendFunc blend) override
    {
        NullRenderer::drawQuads(texture, q, count, blend);
        // Copied, so the record doesn't depend on the caller's array. Several draws in a frame
        // append in order, which makes front() the first quad drawn.
        quads.insert(quads.end(), q, q + count);
    }
    std::vector<engine::Quad> quads;
};

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto recorder = std::make_unique<QuadRecorder>();
        // Taken before the move below gives the recorder away; afterwards this pointer only
        // observes it.
        _recorder = recorder.get();
        Director::getInstance()->setRenderer(std::move(recorder));
        _scene = engine::Scene::create();
        Director::getInstance()->runWithScene(_scene.get());
    }
    void TearDown() override
    {
        // The scene goes while a renderer is still installed. After the next call `_recorder` must
        // not be used.
        Director::getInstance()->reset();
        Director::getInstance()->setRenderer(nullptr);
    }

    // Gives null, and adds nothing to the scene, when the file can't be loaded. The result is a
    // plain pointer: a test that reads a system after it may have left the scene has to hold a
    // RefPtr.
    ParticleSystem* add(const std::string& file)
    {
        ParticleSystem* system = ParticleSystem::create(kFixtures + file);
        if (system)
            _scene->addChild(system);
        return system;
    }
    void run(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Director::getInstance()->mainLoop(kStep);
    }
    // Live particles after each of `frames` frames of a fresh system.
    std::vector<size_t> liveCounts(uint32_t seed, int frames)
    {
        // Seeded before the system is created, so creation and emission both draw from the start
        // of the same sequence.
        engine::Random::seed(seed);
        RefPtr<ParticleSystem> system = add("endless.plist");
        std::vector<size_t> counts;
        for (int i = 0; i < frames; ++i) {
            run(1);
            counts.push_back(system->getParticleCount());
        }
        // A system left in the scene would go on drawing from the shared generator during the next
        // call, and the two runs would no longer match.
        system->removeFromParent();
        return counts;
    }

    QuadRecorder* _recorder = nullptr;
    RefPtr<engine::Scene> _scene;
};

TEST_F(ParticleSystemTest, LiveCountRepeatsUnderTheSameSeed)
{
    std::vector<size_t> first = liveCounts(7, 180);
    std::vector<size_t> second = liveCounts(7, 180);
    EXPECT_EQ(first, second);
    // The fountain fills up and then lives from births and deaths, never beyond its pool of 50.
    EXPECT_GT(first[59], 20u);
    for (size_t count : first)
        EXPECT_LE(count, 50u);
    // Skips the first 90 frames (1.5 s), while the fountain fills. Differing extremes in the rest
    // show that the count keeps moving instead of sticking at one value.
    std::vector<size_t> steady(first.begin() + 90, first.end());
    EXPECT_NE(*std::min_element(steady.begin(), steady.end()), *std::max_element(steady.begin(), steady.end()));
}

TEST_F(ParticleSystemTest, FiniteSystemStopsAndIsRemovedWhenAsked)
{
    // Two systems from one file, differing only in the auto-remove flag. The references keep
    // `removed` readable after the scene has let go of it.
    RefPtr<ParticleSystem> removed = add("burst.plist");
    RefPtr<ParticleSystem> kept = add("burst.plist");
    ASSERT_TRUE(removed && kept);
    removed->setAutoRemoveOnFinish(true);
    EXPECT_EQ(removed->getDuration(), 0.5f);
    // The rate defaults to maxParticles / lifespan.
    EXPECT_FLOAT_EQ(removed->getEmissionRate(), 50.0f);

    run(24); // 0.4 s
    EXPECT_TRUE(removed->isActive());
    EXPECT_GT(removed->getParticleCount(), 0u);
    run(12); // 0.6 s: emission over, the last particles still live
    EXPECT_FALSE(removed->isActive());
    EXPECT_GT(removed->getParticleCount(), 0u);
    EXPECT_EQ(removed->getParent(), _scene.get());
    run(30); // 1.1 s: all dead
    EXPECT_EQ(removed->getParticleCount(), 0u);
    EXPECT_EQ(removed->getParent(), nullptr);
    EXPECT_EQ(kept->getParticleCount(), 0u);
    EXPECT_EQ(kept->getParent(), _scene.get());
}

TEST_F(ParticleSystemTest, StopLetsParticlesDieAndResetStartsAfresh)
{
    ParticleSystem* system = add("endless.plist");
    ASSERT_TRUE(system);
    run(60);
    ASSERT_GT(system->getParticleCount(), 0u);
    system->stopSystem();
    // Taken before another frame runs: with no more births, the count can only stay or fall from
    // here.
    size_t atStop = system->getParticleCount();
    run(1);
    EXPECT_FALSE(system->isActive());
    EXPECT_LE(system->getParticleCount(), atStop);
    run(120); // longer than the longest life
    EXPECT_EQ(system->getParticleCount(), 0u);
    // Running empty doesn't take a system out of the scene unless that was asked for.
    EXPECT_EQ(system->getParent(), _scene.get());

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    run(30);
    EXPECT_GT(system->getParticleCount(), 0u);
    // Reset drops the live particles at once.
    system->resetSystem();
    EXPECT_EQ(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhetherLiveParticlesFollowTheEmitter)
{
    // `follows` says whether moving the system itself carries its live particles along.
    struct Case {
        ParticleSystem::PositionType type;
        bool follows;
    };
    for (Case c : {Case{ParticleSystem::PositionType::Free, false}, Case{ParticleSystem::PositionType::Grouped, true},
                   Case{ParticleSystem::PositionType::Relative, false}}) {
        SCOPED_TRACE(int(c.type));
        engine::Random::seed(3);
        RefPtr<engine::Node> parent = engine::Node::create();
        _scene->addChild(parent.get());
        ParticleSystem* system = ParticleSystem::create(kFixtures + "endless.plist");
        parent->addChild(system);
        system->setPositionType(c.type);
        run(10);
        // With emission stopped no newborn can become the front quad, so the same particle is
        // compared before and after each move.
        system->stopSystem();
        run(1);
        ASSERT_FALSE(_recorder->quads.empty());
        engine::Vec2 before = _recorder->quads.front().bottomLeft.position;
        // Move the emitter, then stop time: what shows is where the live particles are drawn.
        system->setPosition(200, 0);
        Director::getInstance()->mainLoop(0.0f);
        engine::Vec2 after = _recorder->quads.front().bottomLeft.position;
        // For a quad first seen at (x, y), Grouped must give (x + 200, y), and Free and Relative
        // must still give (x, y). Checking both ways also rules out a partial shift.
        EXPECT_EQ(after.fuzzyEquals(before + engine::Vec2{200, 0}, 0.01f), c.follows);
        EXPECT_EQ(after.fuzzyEquals(before, 0.01f), !c.follows);
        // Every type follows a move of the parent, except free.
        parent->setPosition(0, 100);
        Director::getInstance()->mainLoop(0.0f);
        engine::Vec2 afterParent = _recorder->quads.front().bottomLeft.position;
        // Compared with `after`, not `before`, so that only the parent's move of 100 is measured.
        EXPECT_EQ(afterParent.fuzzyEquals(after, 0.01f), c.type == ParticleSystem::PositionType::Free);
        // Otherwise the next case's front quad could belong to this system.
        parent->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, BadParticleFilesAreLoggedWithTheirPathAndGiveNull)
{
    for (const char* file : {"missing.plist", "truncated.plist", "no_dict.plist", "no_max_particles.plist",
                             "no_texture.plist", "huge_max_particles.plist", "dot.png"}) {
        SCOPED_TRACE(file);
        // A new capture for each file, so a message about an earlier one can't satisfy the check.
        engine::LogCapture log;
        EXPECT_EQ(ParticleSystem::create(kFixtures + file), nullptr);
        EXPECT_TRUE(log.contains(file));
    }
}

TEST(ParticleBlend, StraightAlphaSourceBecomesOneForPremultipliedTextures)
{
    struct Case {
        BlendFunc file, drawn;
    };
    // Only a source factor of 770 changes, to 1, and the destination factor is kept: {770, 771}
    // becomes {1, 771}, while {774, 0} stays as it is. Premultiplied colours already carry their
    // alpha, and a second multiplication would darken them.
    for (Case c :
         {Case{{770, 771}, {1, 771}}, Case{{770, 1}, {1, 1}}, Case{{1, 771}, {1, 771}}, Case{{774, 0}, {774, 0}}}) {
        EXPECT_EQ(ParticleSystem::premultipliedBlend(c.file), c.drawn);
    }
}

} // namespace
