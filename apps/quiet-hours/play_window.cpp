// `quiet-hours play [SCENE]` with a display: the game in a window, in real time at the display's rate, with
// the keyboard, mouse and touch feeding the input service.
#include <SDL2/SDL.h>

#include <algorithm>
#include <iostream>

#include "commands.h"
#include "launch.h"
#include "platform/window/desktop_controls.h"
#include "platform/window/game_view.h"
#include "platform/window/sound_device.h"
#include "platform/window/window_loop.h"

namespace qh::app {
namespace {

// A frame longer than this (a dragged window, a breakpoint) is taken as this long, so the game does not
// leap ahead in one step.
constexpr double kLongestFrame = 0.1;
constexpr int kWidth = 1280, kHeight = 720;

}  // namespace

int PlayWindowed(const std::filesystem::path& scene, double seconds, bool& noWindow) {
  noWindow = false;
  GameView view;
  if (std::string error = view.Open("Quiet Hours", kWidth, kHeight, true); !error.empty()) {
    std::cerr << "quiet-hours play: no window (" << error << "): running headless\n";
    noWindow = true;
    return 0;
  }
  if (!view.fontProblem().empty()) std::cerr << "quiet-hours play: " << view.fontProblem() << "\n";
  GameLaunch launch(LaunchData::User);
  if (!launch.Load(scene)) return 2;
  Engine& engine = launch.engine();
  DesktopControls controls(engine);
  SoundDevice sound;
  if (std::string error = sound.Open(); !error.empty())
    std::cerr << "quiet-hours play: " << error << ": silent\n";
  Uint64 last = SDL_GetPerformanceCounter();
  const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  double played = 0;
  while (!controls.quitAsked() && !launch.quitRequested() && (seconds <= 0 || played < seconds)) {
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = std::min(static_cast<double>(now - last) * tick, kLongestFrame);
    last = now;
    PlayWindowFrame(view, engine, controls, &sound, dt);
    if (!controls.paused()) played += dt;
  }
  launch.Save();
  std::cout << Stamp(engine.time().time) << " stopped after " << engine.time().frameCount << " frames\n";
  return 0;
}

}  // namespace qh::app
