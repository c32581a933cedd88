/*
 * Turns SDL events into held state and hands that state to the input service. Handle runs per
 * event and updates the held keys, gathered mouse travel, wheel pulses and on-screen controls;
 * BeforeFrame passes the frame's totals on, and AfterFrame ends the pulses. Mouse input has two
 * routes, looking and firing while captured or pressing UI and touch controls while free, and
 * WantsMouseCaptured chooses between them afresh at each event.
 */
#include "platform/window/desktop_controls.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/kit/fps_input.h"

namespace qh {

const char* const kDesktopHelp[] = {"WASD / arrows  move        mouse  look",
                                    "E  use        Y  yell        left click  attack",
                                    "Q / wheel  next weapon     1-9  weapon     G  drop",
                                    "Shift  sprint   N, Space  game keys   Esc  pause   F1  this help",
                                    "F2  on-screen sticks and buttons (shown by the first touch)",
                                    nullptr};

namespace {

// A time scale below this counts as frozen, so a game need not set exactly zero to free the mouse.
constexpr float kGameFrozenBelow = 0.01f;
constexpr int kDeviceBits = 20;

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

// Finger ids can repeat across touch devices, so the device id is mixed into the higher bits:
// finger 3 on device 2 gives 2 * 1048576 + 3 = 2097155. Down, move and up must all build the id
// this way to reach the same touch.
PointerId FingerPointer(const SDL_TouchFingerEvent& f) {
  return (static_cast<PointerId>(f.touchId) << kDeviceBits) ^ static_cast<PointerId>(f.fingerId);
}

// SDL reports fingers as fractions of the window, so 0.5 across a 1280 wide screen is 640.
Vec2 FingerAt(const SDL_TouchFingerEvent& f, const CanvasView& view) {
  return {f.x * view.screenWidth, f.y * view.screenHeight};
}

float Clamp1(float v) {
  return std::clamp(v, -1.f, 1.f);
}

}  // namespace

bool DesktopControls::PlayerPresent() const {
  return engine_->FindObjectOfType<FPSInput>() != nullptr;
}

bool DesktopControls::WantsMouseCaptured() const {
  // A game that froze its own time shows a panel (its pause, a game over) that wants the pointer.
  const bool gameRuns = engine_->time().timeScale >= kGameFrozenBelow;
  return !paused_ && gameRuns && !touchAsked_ && PlayerPresent();
}

bool DesktopControls::TouchControlsShown() const {
  return touchAsked_ && !paused_ && PlayerPresent();
}

// Looks at what is physically held instead of the last event, since several keys can share a
// button: with both Shift keys down, letting go of one leaves Sprint held.
bool DesktopControls::HeldOnDesktop(const std::string& button) const {
  if (button == "Fire" && mouseFire_) return true;
  return std::any_of(held_.begin(), held_.end(), [&](int scancode) {
    const char* b = ButtonOfKey(scancode);
    return b && button == b;
  });
}

// Keys and stick add up and are then limited per axis: D with the stick at 0.5 gives 1, not 1.5,
// and opposite keys cancel to 0.
void DesktopControls::UpdateMove() {
  auto down = [&](int a, int b) { return held_.count(a) || held_.count(b) ? 1.f : 0.f; };
  const Vec2 stick = touch_.move();
  float right = down(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT) - down(SDL_SCANCODE_A, SDL_SCANCODE_LEFT);
  float forward = down(SDL_SCANCODE_W, SDL_SCANCODE_UP) - down(SDL_SCANCODE_S, SDL_SCANCODE_DOWN);
  InputSystem::Of(*engine_).SetMove({Clamp1(right + stick.x), Clamp1(forward + stick.y)});
}

void DesktopControls::Key(int scancode, bool down, bool repeat) {
  // Auto-repeat would otherwise flip pause, help and the touch controls again and again while
  // their key is held.
  if (repeat) return;
  if (down)
    held_.insert(scancode);
  else
    held_.erase(scancode);
  InputSystem& input = InputSystem::Of(*engine_);
  if (down && scancode == SDL_SCANCODE_ESCAPE) paused_ = !paused_;
  if (down && scancode == SDL_SCANCODE_F1) help_ = !help_;
  if (down && scancode == SDL_SCANCODE_F12) shotAsked_ = true;
  if (down && scancode == SDL_SCANCODE_F2) {
    touchAsked_ = !touchAsked_;
    // Touches begun before the switch are let go, so no stick stays leant after its controls
    // vanish.
    touch_.ReleaseAll();
  }
  // Runs after held_ has changed, because HeldOnDesktop reads that set.
  if (const char* button = ButtonOfKey(scancode)) input.SetButton(button, HeldOnDesktop(button));
  if (std::string key = KeyName(scancode); !key.empty()) input.SetKey(key, down);
  UpdateMove();
}

void DesktopControls::PointerDown(PointerId id, Vec2 at, const CanvasView& view) {
  // The scene's own buttons come first: a panel's close button may sit where a stick does.
  if (PressAt(*engine_, view, at)) return;
  if (TouchControlsShown()) touch_.Down(id, at, view);
}

void DesktopControls::Handle(const SDL_Event& e, const CanvasView& view) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(e.key.keysym.scancode, e.type == SDL_KEYDOWN, e.key.repeat != 0);
      break;
    case SDL_MOUSEMOTION:
      // SDL also sends touches as mouse events; the finger cases handle those, so taking them here
      // would count each touch twice.
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // Screen y grows downward, hence the minus: moving the mouse up gives a positive look turn.
      // Travel adds up here because several motions can arrive in one frame.
      if (WantsMouseCaptured())
        look_ = look_ + Vec2{e.motion.xrel * lookDegreesPerPixel, -e.motion.yrel * lookDegreesPerPixel};
      else
        touch_.Move(kMousePointer, {float(e.motion.x), float(e.motion.y)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // A release while Fire is held comes here even if the mouse has been freed meanwhile, for
      // example by a pause, so that Fire cannot stick.
      if (WantsMouseCaptured() || (!down && mouseFire_)) {
        mouseFire_ = down;
        InputSystem::Of(*engine_).SetButton("Fire", HeldOnDesktop("Fire"));
      } else if (down) {
        PointerDown(kMousePointer, {float(e.button.x), float(e.button.y)}, view);
      } else {
        touch_.Up(kMousePointer);
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      // A notch has no release event, so it becomes a press lasting one frame. Several notches the
      // same way within a frame merge into one, as pulses_ is a set.
      if (e.wheel.y != 0) pulses_.insert(e.wheel.y > 0 ? "WheelUp" : "WheelDown");
      break;
    case SDL_FINGERDOWN:
      // Set before PointerDown, so the very touch that brings up the controls can already work
      // them.
      touchAsked_ = true;
      PointerDown(FingerPointer(e.tfinger), FingerAt(e.tfinger, view), view);
      break;
    case SDL_FINGERMOTION:
      touch_.Move(FingerPointer(e.tfinger), FingerAt(e.tfinger, view));
      break;
    case SDL_FINGERUP:
      touch_.Up(FingerPointer(e.tfinger));
      break;
    default:
      break;
  }
}

void DesktopControls::BeforeFrame(double seconds) {
  InputSystem& input = InputSystem::Of(*engine_);
  // Comes before the stick and buttons are read, so hidden controls add nothing to this frame.
  if (!TouchControlsShown()) touch_.ReleaseAll();
  const Vec2 lean = touch_.look();
  const float dt = static_cast<float>(seconds);
  // Mouse travel is already an angle, while the stick gives a rate and needs the frame time: a
  // full sideways lean at 150 degrees per second adds 2.5 degrees in a sixtieth of a second.
  input.SetLook(look_ +
                Vec2{lean.x * lookStickDegreesPerSecond.x * dt, lean.y * lookStickDegreesPerSecond.y * dt});
  look_ = {};
  // Stick motion does not call this by itself, so the move is refreshed each frame.
  UpdateMove();
  // A button held by a key and a finger at once stays held until both let go.
  for (const TouchButton& b : touch_.buttons())
    input.SetButton(b.button, b.held || HeldOnDesktop(b.button));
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
