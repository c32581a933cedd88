#pragma once
// The virtual-controls package's on-screen controls, for a touch screen: a stick at the bottom left that
// walks, one at the bottom right that turns the view, and round buttons that hold the input service's "Use",
// "CnYell" and "Fire" (to hit). A finger (or the free mouse) that lands on one works it until it lifts,
// wherever it wanders meanwhile; one that lands elsewhere is not theirs.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/math.h"
#include "platform/ui/ui_layout.h"

namespace qh {

// A finger, or the mouse, told apart while several are down at once.
using PointerId = int64_t;
inline constexpr PointerId kMousePointer = -1;

struct TouchStick {
  Vec2 centre;
  float radius = 0;
  Vec2 knob;  // where the finger holds it, -1..1 on each screen axis (y down), within the unit circle
  PointerId pointer = 0;
  bool held = false;
};

struct TouchButton {
  const char* button;  // the name the game polls
  const char* label;
  Vec2 centre;
  float radius = 0;
  PointerId pointer = 0;
  bool held = false;
};

class TouchControls {
 public:
  TouchControls();
  // A pointer down at a screen point: true when a control took it.
  bool Down(PointerId id, Vec2 at, const CanvasView& view);
  void Move(PointerId id, Vec2 at);
  void Up(PointerId id);
  void ReleaseAll();

  // The walk stick as the input service takes it: x right, y forward, each -1..1.
  Vec2 move() const;
  // The look stick's lean, -1..1: x to the right, y up.
  Vec2 look() const;
  bool Holds(std::string_view button) const;

  // Lays the controls out on a screen of this size (a touch does so itself).
  void Place(const CanvasView& view);
  // The controls as last placed, with their present state.
  const std::array<TouchStick, 2>& sticks() const { return sticks_; }
  const std::array<TouchButton, 3>& buttons() const { return buttons_; }

 private:
  std::array<TouchStick, 2> sticks_{};  // move, look
  std::array<TouchButton, 3> buttons_;
};

}  // namespace qh
