#pragma once
// Draws the scene as the main camera sees it: every renderer that is on, with its primitive mesh and its
// material's colour, lit by the scene's lights, and playing particle systems as small flecks. Reads the
// render state only; nothing of the game changes by being drawn.
#include <array>
#include <memory>
#include <string>

#include "platform/window/gl_program.h"

namespace qh {

class Engine;

class SceneDrawer {
 public:
  SceneDrawer() = default;
  ~SceneDrawer();
  // Needs a current GL 3.3 context. Empty on success, else why drawing cannot work.
  std::string Init();
  // Clears the viewport and draws the scene; without a main camera only the clear colour shows.
  void Draw(Engine& engine, int width, int height);

 private:
  struct Mesh {
    GLuint vao = 0, vbo = 0;
    GLsizei count = 0;
  };
  GlProgram program_;
  std::array<Mesh, 6> meshes_{};  // by PrimitiveMesh
};

}  // namespace qh
