/*
 * Compiles two shader sources and links them, carrying the first failure out as text. Each step
 * runs only if the one before left the error empty, and a GL context must be current throughout.
 */
#include "platform/window/gl_program.h"

namespace qh {
namespace {

// The shader is handed back even on failure, so the caller deletes it either way.
std::string Compile(GLenum kind, const char* source, GLuint& shader) {
  shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return {};
  char log[2048] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  return std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

std::string GlProgram::Build(const char* vertexSource, const char* fragmentSource) {
  GLuint vs = 0, fs = 0;
  std::string error = Compile(GL_VERTEX_SHADER, vertexSource, vs);
  if (error.empty()) error = Compile(GL_FRAGMENT_SHADER, fragmentSource, fs);
  if (error.empty()) {
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      glGetProgramInfoLog(id_, sizeof log, nullptr, log);
      error = std::string("link: ") + log;
    }
  }
  // Shaders still attached are only marked for deletion and go with the program, which keeps
  // working.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  return error;
}

}  // namespace qh
