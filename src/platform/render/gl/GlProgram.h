// A linked GLSL program built from version-less sources: the version line ("#version 330
// core" or "#version 300 es" with default precisions) is put in front here, so one source
// serves desktop GL and GL ES.
#pragma once

#include <string>

namespace eng {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False, with `error` holding the compiler's log, when a stage fails to compile or link.
  bool Build(const char* vertexBody, const char* fragmentBody, bool gles, std::string& error);
  // Deletes the program (the context must still be current); Build may run again after.
  void Release();
  unsigned id() const { return program_; }
  int Uniform(const char* name) const;

 private:
  unsigned program_ = 0;
};

}  // namespace eng
