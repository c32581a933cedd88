#include "platform/window/desktop_controls.h"

#include <SDL2/SDL.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/kit/fps_input.h"

namespace qh {

const char* const kDesktopHelp[] = {
    "WASD / arrows  move        mouse  look", "E  use        Y  yell        left click  attack",
    "Q / wheel  next weapon     1-9  weapon     G  drop",
    "Shift  sprint   N, Space  game keys   Esc  pause   F1  this help", nullptr};

namespace {

constexpr float kGameFrozenBelow = 0.01f;

// Keys that hold a virtual button while down.
const char* ButtonOfKey(int scancode) {
  switch (scancode) {
    case SDL_SCANCODE_E:
      return "Use";
    case SDL_SCANCODE_Y:
      return "CnYell";
    case SDL_SCANCODE_Q:
      return "SelectNext";
    case SDL_SCANCODE_G:
      return "Drop";
    case SDL_SCANCODE_C:
      return "CameraToggle";
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
      return "Sprint";
    default:
      return nullptr;
  }
}

// Keys the game polls by their own name.
std::string KeyName(int scancode) {
  if (scancode == SDL_SCANCODE_N) return "N";
  if (scancode == SDL_SCANCODE_SPACE) return "Space";
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return std::to_string(scancode - SDL_SCANCODE_1 + 1);
  return {};
}

}  // namespace

bool DesktopControls::WantsMouseCaptured() const {
  // A game that froze its own time shows a panel (its pause, a game over) that wants the pointer.
  const bool gameRuns = engine_->time().timeScale >= kGameFrozenBelow;
  return !paused_ && gameRuns && engine_->FindObjectOfType<FPSInput>() != nullptr;
}

void DesktopControls::UpdateMove() {
  auto down = [&](int a, int b) { return held_.count(a) || held_.count(b) ? 1.f : 0.f; };
  float right = down(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) - down(SDL_SCANCODE_A, SDL_SCANCODE_LEFT);
  float forward = down(SDL_SCANCODE_W, SDL_SCANCODE_UP) - down(SDL_SCANCODE_S, SDL_SCANCODE_DOWN);
  InputSystem::Of(*engine_).SetMove({right, forward});
}

void DesktopControls::Key(int scancode, bool down, bool repeat) {
  if (repeat) return;
  if (down)
    held_.insert(scancode);
  else
    held_.erase(scancode);
  InputSystem& input = InputSystem::Of(*engine_);
  if (down && scancode == SDL_SCANCODE_ESCAPE) paused_ = !paused_;
  if (down && scancode == SDL_SCANCODE_F1) help_ = !help_;
  if (const char* button = ButtonOfKey(scancode)) input.SetButton(button, down);
  if (std::string key = KeyName(scancode); !key.empty()) input.SetKey(key, down);
  UpdateMove();
}

void DesktopControls::Handle(const SDL_Event& e, const CanvasView& view) {
  InputSystem& input = InputSystem::Of(*engine_);
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(e.key.keysym.scancode, e.type == SDL_KEYDOWN, e.key.repeat != 0);
      break;
    case SDL_MOUSEMOTION:
      if (WantsMouseCaptured())
        look_ = look_ + Vec2{e.motion.xrel * lookDegreesPerPixel, -e.motion.yrel * lookDegreesPerPixel};
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (WantsMouseCaptured())
        input.SetButton("Fire", e.type == SDL_MOUSEBUTTONDOWN);
      else if (e.type == SDL_MOUSEBUTTONDOWN)
        PressAt(*engine_, view, {float(e.button.x), float(e.button.y)});
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.y != 0) pulses_.insert(e.wheel.y > 0 ? "WheelUp" : "WheelDown");
      break;
    case SDL_FINGERDOWN:
      PressAt(*engine_, view, {e.tfinger.x * view.screenWidth, e.tfinger.y * view.screenHeight});
      break;
    default:
      break;
  }
}

void DesktopControls::BeforeFrame() {
  InputSystem& input = InputSystem::Of(*engine_);
  input.SetLook(look_);
  look_ = {};
  for (const std::string& b : pulses_)
    input.SetButton(b, true);
}

void DesktopControls::AfterFrame() {
  InputSystem& input = InputSystem::Of(*engine_);
  for (const std::string& b : pulses_)
    input.SetButton(b, false);
  pulses_.clear();
}

}  // namespace qh
