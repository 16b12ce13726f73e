/*
 * Compiles two shaders, links them with fixed attribute slots and wraps the program in an object
 * that deletes it when destroyed. A failed compile or link is logged with the driver's message,
 * the GL objects made so far are deleted and the caller gets null. A GL context has to be current
 * throughout.
 */
#include "engine/render/GLProgram.h"

#include "engine/base/Log.h"

#include <GLES2/gl2.h>

#include <string>

namespace engine {
namespace {

std::string infoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string text(size_t(length > 0 ? length : 0), '\0');
    if (length > 0) {
        if (isProgram)
            glGetProgramInfoLog(object, length, nullptr, text.data());
        else
            glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    // GL's length counts the closing NUL: a log of "bad" and a newline comes as 5 bytes and is cut
    // to 3.
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n'))
        text.pop_back();
    return text;
}

GLuint compile(GLenum type, const char* source)
{
    GLuint shader = glCreateShader(type);
    if (!shader) {
        log("GLProgram: cannot create a shader (is a GL context current?)");
        return 0;
    }
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    // Starts at 0 so that a query that writes nothing counts as a failure.
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        log("GLProgram: %s shader does not compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
            infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

std::unique_ptr<GLProgram> GLProgram::create(const char* vertexSource, const char* fragmentSource)
{
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!fragment) {
        // After a failed vertex shader this is 0, which glDeleteShader ignores.
        glDeleteShader(vertex);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Bindings take effect only at the next link, so they come before glLinkProgram; otherwise the
    // linker would choose the slots itself.
    glBindAttribLocation(program, kPositionAttribute, "a_position");
    glBindAttribLocation(program, kColorAttribute, "a_color");
    glBindAttribLocation(program, kTexCoordAttribute, "a_texCoord");
    glLinkProgram(program);
    // Attached shaders are only marked here and go when the program is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        log("GLProgram: shaders do not link: %s", infoLog(program, true).c_str());
        glDeleteProgram(program);
        return nullptr;
    }
    std::unique_ptr<GLProgram> result(new GLProgram());
    result->_program = program;
    // glUniform1i writes to the program in use, so this one is made current first and stays so on
    // return.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    return result;
}

GLProgram::~GLProgram()
{
    // Zero after abandon(), so a name from a lost context is not deleted in a later one.
    if (_program)
        glDeleteProgram(_program);
}

int GLProgram::getUniformLocation(const char* name) const
{
    return glGetUniformLocation(_program, name);
}

} // namespace engine
