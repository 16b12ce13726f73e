// libFuzzer target: the particle file reader, and a particle system made from what it read.

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/scene/ParticleFile.h"
#include "engine/scene/ParticleSystem.h"
#include "tests/fuzz/FuzzInput.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One scene serves all inputs of the process, so the system is removed from it at the end.
    static engine::Scene* scene = fuzz::quietStage();
    const std::string path = fuzz::writeInput(data, size, ".plist");
    engine::Director* director = engine::Director::getInstance();

    if (!engine::ParticleFile::load(path))
        return 0;
    // The system is made from the path, not from the result of the load above, which only filters
    // out inputs the reader refuses.
    engine::RefPtr<engine::ParticleSystem> system = engine::ParticleSystem::create(path);
    if (!system)
        return 0;
    scene->addChild(system.get());
    for (int frame = 0; frame < 8; ++frame)
        director->mainLoop(1.0f / 30.0f);
    // Stopping, one long step of half a second and a reset take a system that has already run
    // through its end and a restart.
    system->stopSystem();
    director->mainLoop(0.5f);
    system->resetSystem();
    director->mainLoop(1.0f / 60.0f);
    system->removeFromParent();
    director->mainLoop(1.0f / 60.0f);
    return 0;
}
