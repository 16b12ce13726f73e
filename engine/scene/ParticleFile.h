#pragma once

#include "engine/scene/ParticleSettings.h"

#include <optional>
#include <string>

namespace engine {

// Reads particle files (XML property lists, docs/particles.md).
class ParticleFile {
public:
    // `path` is the file's full path; the texture path in the result is resolved beside it.
    // A bad file is logged with its path and gives nothing.
    static std::optional<ParticleSettings> load(const std::string& path);
};

} // namespace engine
