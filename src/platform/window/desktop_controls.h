#pragma once
// The desktop's keyboard, mouse and touch, fed into the same input service the scenarios drive, so the game
// cannot tell a player from a script. WASD moves, the captured mouse looks, E uses, Y yells ("CnYell"), the
// left button attacks ("Fire"), Q and the wheel switch weapons, G drops one, N and Space are the keys the
// game reads, Escape pauses. While the mouse is free (menus, pause), a click is a touch on the UI.
//
// The on-screen sticks and buttons show from the first touch on (a touch screen is in use) and F2 shows or
// hides them; while they show the mouse stays free, so it can work them as a finger would.
#include <set>
#include <string>
#include <utility>

#include "platform/ui/ui_layout.h"
#include "platform/window/touch_controls.h"

union SDL_Event;

namespace qh {

class Engine;

// The keys as the help overlay lists them.
extern const char* const kDesktopHelp[];

class DesktopControls {
 public:
  explicit DesktopControls(Engine& engine) : engine_(&engine) {}
  // One event; `view` places the UI and the on-screen controls for clicks and touches.
  void Handle(const SDL_Event& event, const CanvasView& view);
  // Before each engine frame of `seconds`: hands over this frame's moves, look turn and presses.
  void BeforeFrame(double seconds);
  // After each engine frame: lets go of the one-frame presses (the wheel's notches).
  void AfterFrame();

  bool quitAsked() const { return quit_; }
  // F12 asks for a picture of the next drawn frame; true once per press.
  bool TakeShotRequest() { return std::exchange(shotAsked_, false); }
  bool paused() const { return paused_; }
  bool helpShown() const { return help_; }
  // Whether the mouse is taken for looking: a scene with a player to steer, not paused by Escape nor by the
  // game freezing its time for a panel, and the on-screen controls hidden.
  bool WantsMouseCaptured() const;
  // Whether the on-screen sticks and buttons are shown and work: asked for, with a player to steer.
  bool TouchControlsShown() const;
  TouchControls& touch() { return touch_; }
  float lookDegreesPerPixel = 0.15f;
  // How fast the look stick turns the view when leant all the way.
  Vec2 lookStickDegreesPerSecond{150, 90};

 private:
  void Key(int scancode, bool down, bool repeat);
  void UpdateMove();
  void PointerDown(PointerId id, Vec2 at, const CanvasView& view);
  bool PlayerPresent() const;
  bool HeldOnDesktop(const std::string& button) const;
  Engine* engine_;
  std::set<int> held_;
  Vec2 look_{};
  std::set<std::string> pulses_;  // buttons held for the next frame only
  TouchControls touch_;
  bool mouseFire_ = false;
  bool quit_ = false, paused_ = false, help_ = true, touchAsked_ = false, shotAsked_ = false;
};

}  // namespace qh
