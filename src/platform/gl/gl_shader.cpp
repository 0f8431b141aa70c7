/*
 * Turns a pair of GLSL sources into a linked program and sets its uniforms by name. A build
 * compiles both stages, links them, and replaces the held program only once everything has
 * succeeded, so a failed rebuild leaves the earlier program usable. Uniform locations are looked
 * up on first use and kept until the next successful build.
 */
#include "platform/gl/gl_shader.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace platform::gl {
namespace {

// The driver's log of a shader or a program, read with its pair of calls.
template <class GetInt, class GetLog>
std::string infoLog(GLuint object, GetInt getInt, GetLog getLog) {
    GLint len = 0;
    getInt(object, GL_INFO_LOG_LENGTH, &len);
    // The reported length counts the closing zero and is 0 when there is no log; one zeroed char
    // at least makes the result a valid empty string.
    std::vector<char> log(static_cast<size_t>(len > 0 ? len : 1));
    getLog(object, len, nullptr, log.data());
    return log.data();
}

GLuint compile(GLenum type, const char* source, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " +
                infoLog(s, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

Shader::~Shader() {
    if (program_) glDeleteProgram(program_);
}

bool Shader::build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Shaders attached to a program are only marked for deletion here and go when the program
    // does, so this serves both link outcomes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "link: " + infoLog(p, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(p);
        return false;
    }
    if (program_) glDeleteProgram(program_);
    program_ = p;
    // Locations belong to one linked program; the old ones could point at other uniforms in the
    // new one.
    locations_.clear();
    return true;
}

GLint Shader::location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    const GLint loc = glGetUniformLocation(program_, name);
    // A -1 is stored too, so a uniform the program lacks is asked for only once.
    locations_.emplace(name, loc);
    return loc;
}

// The binding is stored in the program, so it needs no use() first but must be made again after a
// rebuild.
bool Shader::bindBlock(const char* name, GLuint binding) {
    const GLuint index = glGetUniformBlockIndex(program_, name);
    if (index == GL_INVALID_INDEX) return false;
    glUniformBlockBinding(program_, index, binding);
    return true;
}

// The setters by name write to the program in use while the location comes from this one, so use()
// must come first.
void Shader::set(const char* name, int v) { glUniform1i(location(name), v); }
void Shader::set(const char* name, float v) { glUniform1f(location(name), v); }
void Shader::set(const char* name, const Vec2& v) { glUniform2fv(location(name), 1, glm::value_ptr(v)); }
void Shader::set(const char* name, const Vec3& v) { glUniform3fv(location(name), 1, glm::value_ptr(v)); }
void Shader::set(const char* name, const Vec4& v) { glUniform4fv(location(name), 1, glm::value_ptr(v)); }
void Shader::set(const char* name, const Mat4& m) { glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace platform::gl
