// A linked GLSL program with cached uniform locations.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "platform/math.h"

namespace platform::gl {

class Shader {
public:
    Shader() = default;
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Compiles and links; false with `error` holding the driver's log.
    bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void use() const { glUseProgram(program_); }
    bool valid() const { return program_ != 0; }

    void set(const char* name, int v);
    void set(const char* name, float v);
    void set(const char* name, const Vec2& v);
    void set(const char* name, const Vec3& v);
    void set(const char* name, const Vec4& v);
    void set(const char* name, const Mat4& m);

    // Location of a uniform, looked up once; -1 when the program has none
    // (setting -1 is a no-op). Hot paths keep these and set by location.
    GLint location(const char* name);
    static void set(GLint location, int v) { glUniform1i(location, v); }
    static void set(GLint location, float v) { glUniform1f(location, v); }
    static void set(GLint location, const Vec4& v) { glUniform4fv(location, 1, &v[0]); }
    static void set(GLint location, const Mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, &m[0][0]); }
    // Points a uniform block at a buffer binding; false when there is no such block.
    bool bindBlock(const char* name, GLuint binding);

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace platform::gl
