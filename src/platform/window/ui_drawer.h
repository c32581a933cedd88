#pragma once
// Draws the UI over the scene in screen space: pictures as coloured rectangles (filled as far as their
// fillAmount), buttons, toggles and sliders as plain controls, texts in a font that has the game's Chinese
// letters, and the desktop's own overlays (reticle, help, pause) through the same calls.
#include <map>
#include <string>
#include <utility>

#include "platform/core/math.h"
#include "platform/ui/ui_layout.h"
#include "platform/window/gl_program.h"

struct _TTF_Font;

namespace qh {

class Engine;

class UiDrawer {
 public:
  UiDrawer() = default;
  UiDrawer(const UiDrawer&) = delete;
  UiDrawer& operator=(const UiDrawer&) = delete;
  ~UiDrawer();
  // Needs a current GL 3.3 context. Empty on success; a missing font is not an error (texts are left out and
  // fontProblem() says why), since the rest of the UI still works.
  std::string Init();
  const std::string& fontProblem() const { return fontProblem_; }

  void Begin(int width, int height);
  void DrawWidgets(Engine& engine, const CanvasView& view);
  void Fill(const ScreenRect& r, Color c);
  void Disc(Vec2 centre, float radius, Color c);
  // Text centred on a screen point, `pixels` high.
  void Label(const std::string& text, Vec2 centre, float pixels, Color c);
  void End();

 private:
  struct Texture {
    unsigned id = 0;
    int w = 0, h = 0;
    bool used = false;
  };
  const Texture* TextTexture(const std::string& text, int pixels);
  _TTF_Font* FontOfSize(int pixels);
  void Quad(const ScreenRect& r, Color c, unsigned texture, bool round);

  GlProgram program_;
  unsigned vao_ = 0, vbo_ = 0;
  int colour_ = -1, mode_ = -1;  // uniform places, looked up once
  int width_ = 0, height_ = 0;
  std::string fontFile_, fontProblem_;
  std::map<int, _TTF_Font*> fonts_;
  using TextKey = std::pair<std::string, int>;
  std::map<TextKey, Texture> texts_;
};

}  // namespace qh
