#pragma once
// A window showing the game: the scene through its main camera, the UI over it, and the desktop's overlays.
// The same drawing serves the player's window and the off-screen screenshots.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/gl_window.h"
#include "platform/window/scene_drawer.h"
#include "platform/window/ui_drawer.h"

namespace qh {

class DesktopControls;
class TouchControls;

class GameView {
 public:
  // Empty on success, else why the game cannot be shown.
  std::string Open(const std::string& title, int width, int height, bool shown);
  // One frame of the engine's present state; `controls`, when given, adds the reticle, help, pause and the
  // on-screen controls.
  void Draw(Engine& engine, DesktopControls* controls);
  void Present() { window_.Present(); }
  CanvasView canvas() const { return canvas_; }
  const std::string& fontProblem() const { return ui_.fontProblem(); }
  std::vector<uint8_t> ReadPixels(int& width, int& height) { return window_.ReadPixels(width, height); }
  GlWindow& window() { return window_; }

 private:
  void DrawOverlays(Engine& engine, DesktopControls& controls);
  void DrawTouchControls(TouchControls& touch);
  // Declared first so it goes last: the drawers free their GL objects while the context still exists.
  GlWindow window_;
  SceneDrawer scene_;
  UiDrawer ui_;
  CanvasView canvas_;
};

}  // namespace qh
