#pragma once

// Helpers shared by the fuzz targets.

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fuzz {

// The loaders read files, so each input is written to one file per process (in TMPDIR, else /tmp)
// with the extension the loader expects; returns its path.
inline std::string writeInput(const uint8_t* data, size_t size, const std::string& extension)
{
    const char* folder = std::getenv("TMPDIR");
    static const std::string path =
        std::string(folder && *folder ? folder : "/tmp") + "/velluto-fuzz-" + std::to_string(getpid()) + extension;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), long(size));
    return path;
}

// A running scene for the loaded nodes, with the log kept off stderr; made once per process.
inline engine::Scene* quietStage()
{
    engine::Log::setEchoToStderr(false);
    engine::Scene* scene = engine::Scene::create();
    scene->retain();
    engine::Director::getInstance()->runWithScene(scene);
    return scene;
}

} // namespace fuzz
