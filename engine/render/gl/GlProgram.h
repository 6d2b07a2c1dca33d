#pragma once
// A linked shader program with its uniform locations looked up once by name.
#include <GL/glcorearb.h>

#include <map>
#include <string>

#include "engine/render/gl/GlShaderSources.h"

namespace engine::gl {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Compiles both stages with the dialect's prefix; false with the compiler's log in `error`.
    bool build(ShaderDialect dialect, const char* vertex, const char* fragment, std::string* error);
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name);
    GLuint id() const { return id_; }
    bool built() const { return id_ != 0; }
    // Deletes the program (the driver frees its compiled code with it); build() makes it again.
    void release();

private:
    GLuint id_ = 0;
    std::map<std::string, GLint, std::less<>> uniforms_;
};

}  // namespace engine::gl
