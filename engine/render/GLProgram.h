#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// A linked OpenGL ES 2 shader program with the attribute layout of the renderer's vertices
// (a_position, a_color, a_texCoord) and its sampler bound to unit 0.
class GLProgram {
public:
    static constexpr uint32_t kPositionAttribute = 0;
    static constexpr uint32_t kColorAttribute = 1;
    static constexpr uint32_t kTexCoordAttribute = 2;

    // Null (logged with the compiler's message) when a shader does not compile or link.
    static std::unique_ptr<GLProgram> create(const char* vertexSource, const char* fragmentSource);
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    uint32_t getName() const { return _program; }
    // Its GL context is gone: forget the program without deleting it.
    void abandon() { _program = 0; }
    // -1 when the program has no such uniform.
    int getUniformLocation(const char* name) const;

private:
    GLProgram() = default;
    uint32_t _program = 0;
};

} // namespace engine
