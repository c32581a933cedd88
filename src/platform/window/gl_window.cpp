/*
 * Opens a GL context and hides from callers where frames end up: the window's back buffer when
 * shown, or a framebuffer of fixed size when hidden. A frame runs BeginFrame, drawing, then
 * Present. BeginFrame also records the size that ReadPixels later uses, so pixels are read at the
 * size last drawn.
 */
#include "platform/window/gl_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/window/gl_api.h"

namespace qh {

bool DisplayNamed() {
  auto named = [](const char* var) {
    // A variable that is set but empty counts as unset.
    const char* v = std::getenv(var);
    return v && *v;
  };
  return named("DISPLAY") || named("WAYLAND_DISPLAY");
}

GlWindow::~GlWindow() {
  // GL objects need the context to be freed, and the context goes before its window. Each handle
  // is checked because Open can stop at any step and leave the later ones empty.
  if (context_) {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string GlWindow::Open(const std::string& title, int width, int height, bool shown) {
  if (!DisplayNamed()) return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("no video: ") + SDL_GetError();
  // These attributes affect windows and contexts created afterwards, so they must be set before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | (shown ? SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN);
  window_ =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_) return std::string("no window: ") + SDL_GetError();
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) return std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
  shown_ = shown;
  width_ = width;
  height_ = height;
  // A shown window draws into its own buffers, so the framebuffer below is built for hidden ones
  // alone and fbo_ stays 0 here.
  if (shown) {
    // Frames at the display's rate; where the driver will not wait, the loop still measures real time.
    SDL_GL_SetSwapInterval(1);
    return {};
  }
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glGenRenderbuffers(1, &colour_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  // The scene needs a depth buffer of its own here, since the window's does not serve a separate
  // framebuffer.
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    return "the off-screen buffer is incomplete";
  return {};
}

void GlWindow::BeginFrame(int& width, int& height) {
  if (shown_) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Asked every frame because the window can be resized, and in pixels, which on dense displays
    // can outnumber the window's units.
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  }
  width = width_;
  height = height_;
}

void GlWindow::Present() {
  if (shown_)
    SDL_GL_SwapWindow(window_);
  else
    glFinish();
}

std::vector<uint8_t> GlWindow::ReadPixels(int& width, int& height) {
  width = width_;
  height = height_;
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, shown_ ? 0 : fbo_);
  // Rows are packed with no padding, matching the stride of width * 4 used in the flip.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL's first row is the bottom one; pictures start at the top.
  std::vector<uint8_t> flipped(rows.size());
  const size_t stride = static_cast<size_t>(width) * 4;
  // With a height of 3, output row 0 comes from GL row 2, row 1 from row 1 and row 2 from row 0.
  for (int y = 0; y < height; ++y)
    std::copy_n(rows.data() + (height - 1 - y) * stride, stride, flipped.data() + y * stride);
  return flipped;
}

}  // namespace qh
