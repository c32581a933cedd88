#pragma once
// An SDL window with an OpenGL 3.3 core context. A shown window draws to the screen; a hidden one draws into
// an off-screen buffer of the asked size, which is what screenshots read, since a hidden window's own pixels
// are not promised to exist.
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace qh {

// Whether a display can be asked for at all: an X or Wayland display is named. Without one, SDL would try
// the console's framebuffer, which is never what a player on a terminal wants.
bool DisplayNamed();

class GlWindow {
 public:
  GlWindow() = default;
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;
  ~GlWindow();
  // Empty on success, else why there is no window.
  std::string Open(const std::string& title, int width, int height, bool shown);
  // Binds what frames draw into and returns its size in pixels.
  void BeginFrame(int& width, int& height);
  void Present();
  // The last frame's pixels, RGBA, top row first.
  std::vector<uint8_t> ReadPixels(int& width, int& height);
  SDL_Window* window() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool shown_ = false;
  int width_ = 0, height_ = 0;
  unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
};

}  // namespace qh
