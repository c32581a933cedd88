#pragma once
// Draws the scene as the main camera sees it: every renderer that is on, with its primitive mesh and its
// material's colour, lit by the scene's lights, and playing particle systems as small flecks. Reads the
// render state only; nothing of the game changes by being drawn.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/render_state.h"
#include "platform/window/gl_math.h"
#include "platform/window/gl_program.h"

namespace qh {

class Engine;

// One renderer as the vertex shader takes it, per instance (the attributes 2 to 8).
struct DrawInstance {
  Mat4 model;
  Vec3 scale;
  Color color;
  Vec2 offset;
};

class SceneDrawer {
 public:
  SceneDrawer() = default;
  ~SceneDrawer();
  // Needs a current GL 3.3 context. Empty on success, else why drawing cannot work.
  std::string Init();
  // Clears the viewport and draws the scene; without a main camera only the clear colour shows.
  void Draw(Engine& engine, int width, int height);

 private:
  void DrawInstanced(PrimitiveMesh kind, bool culled, size_t first, size_t count);
  struct Mesh {
    GLuint vao = 0, vbo = 0;
    GLsizei count = 0;
  };
  GlProgram program_;
  std::array<Mesh, 6> meshes_{};  // by PrimitiveMesh
  GLuint instances_ = 0;          // this frame's instances, every mesh's in one buffer
  std::vector<DrawInstance> frame_;
  GLint viewProj_ = -1, lightCount_ = -1, directionalCount_ = -1, lightPos_ = -1, lightColor_ = -1,
        ambient_ = -1;
};

}  // namespace qh
