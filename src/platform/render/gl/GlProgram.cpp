/*
 * Compiles a vertex and a fragment shader, links them and owns the resulting program. Build
 * releases the previous program first, so after a failure the id is 0 and the old program is gone.
 * Build, Release and Uniform, and the destructor when a program is held, need a current GL
 * context.
 */
#include "platform/render/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <vector>

namespace eng {
namespace {

unsigned Compile(GLenum stage, const char* body, bool gles, std::string& error) {
  const char* header = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                            : "#version 330 core\n";
  // GL joins the two strings in order, which keeps the version line first, as GLSL requires.
  const char* sources[] = {header, body};
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 2, sources, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an empty log still reads as an empty string.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error =
        std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  Release();
}

void GlProgram::Release() {
  if (program_) glDeleteProgram(program_);
  program_ = 0;
}

bool GlProgram::Build(const char* vertexBody, const char* fragmentBody, bool gles,
                      std::string& error) {
  Release();
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, gles, error);
  if (!vs) return false;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, gles, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Attached shaders are only marked here; GL frees them when the program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(program_);
    // Zeroed so that Release doesn't delete the same id again.
    program_ = 0;
    return false;
  }
  return true;
}

int GlProgram::Uniform(const char* name) const {
  // Gives -1 for a name that is not an active uniform; glUniform calls ignore that location.
  return glGetUniformLocation(program_, name);
}

}  // namespace eng
