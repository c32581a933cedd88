/*
 * Drives a frame in a fixed order: input first, so the engine acts on it at once, then sound,
 * drawing and any screenshot. A paused frame skips only the controls' and engine's step; it is
 * still drawn and shown.
 */
#include "platform/window/window_loop.h"

#include <SDL2/SDL.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/render_state.h"
#include "platform/window/desktop_controls.h"
#include "platform/window/game_view.h"
#include "platform/window/png_file.h"
#include "platform/window/sound_device.h"

namespace qh {
namespace {

// Into the working folder, numbered on from the last one there.
void SaveShot(GameView& view, Engine& engine) {
  int w = 0, h = 0;
  std::vector<uint8_t> pixels = view.ReadPixels(w, h);
  std::filesystem::path file;
  // Takes the first free number, so a gap is filled: with 1 and 3 present the next shot is 2. If
  // exists fails it returns false, which ends the loop and leaves WritePng to report the trouble.
  for (int n = 1;; ++n) {
    file = "quiet-hours-" + std::to_string(n) + ".png";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) break;
  }
  std::string error = WritePng(file, pixels, w, h);
  if (!error.empty()) {
    std::cout << "no screenshot: " << error << std::endl;
    return;
  }
  // Where it was taken, so a picture can be found again.
  std::cout << "screenshot " << file.string();
  if (Camera* camera = Camera::Main(engine)) {
    const Vec3 at = camera->transform().position(), angles = camera->transform().eulerAngles();
    std::cout << " from the camera at (" << at.x << ", " << at.y << ", " << at.z << ") turned " << angles.y
              << " degrees";
  }
  std::cout << std::endl;
}

}  // namespace

void PlayWindowFrame(GameView& view, Engine& engine, DesktopControls& controls, SoundDevice* sound,
                     double seconds) {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    controls.Handle(e, view.canvas());
  SDL_SetRelativeMouseMode(controls.WantsMouseCaptured() ? SDL_TRUE : SDL_FALSE);
  if (!controls.paused() && seconds > 0) {
    controls.BeforeFrame(seconds);
    engine.RunFrame(seconds);
    controls.AfterFrame();
  }
  if (sound) {
    sound->SetPaused(controls.paused());
    sound->Update(engine);
  }
  view.Draw(engine, &controls);
  // Comes after Draw and before Present, so the shot is of the frame just drawn, overlays
  // included.
  if (controls.TakeShotRequest()) SaveShot(view, engine);
  view.Present();
}

}  // namespace qh
