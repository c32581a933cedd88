#pragma once
// A linked shader program from two sources. A compile or link failure is fatal to drawing, so it is reported
// with the driver's log rather than leaving the screen black for no stated reason.
#include <string>

#include "platform/window/gl_api.h"

namespace qh {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();
  // Empty on success, else what the driver said.
  std::string Build(const char* vertexSource, const char* fragmentSource);
  GLuint id() const { return id_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace qh
