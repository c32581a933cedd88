#include "platform/window/touch_controls.h"

#include <algorithm>
#include <cmath>

namespace qh {
namespace {

// Canvas units at scale 1 (a 1280 x 720 canvas): thumb-sized on a phone, out of the HUD's texts.
constexpr float kStickRadius = 110, kStickInset = 170;
constexpr float kButtonRadius = 52;
// A thumb lands a little off the ring and still means the stick.
constexpr float kStickReach = 1.3f;
// A lean smaller than this is a resting thumb, not a wish to move.
constexpr float kDeadZone = 0.12f;

float Length(Vec2 v) {
  return std::sqrt(v.x * v.x + v.y * v.y);
}

Vec2 Lean(const TouchStick& s) {
  if (!s.held || Length(s.knob) < kDeadZone) return {};
  return s.knob;
}

}  // namespace

TouchControls::TouchControls()
    : buttons_{{{"Use", "Use", {}, 0, 0, false},
                {"CnYell", "Yell", {}, 0, 0, false},
                {"Fire", "Hit", {}, 0, 0, false}}} {
  Place(CanvasView{});
}

void TouchControls::Place(const CanvasView& view) {
  const float s = view.scale(), w = view.screenWidth, h = view.screenHeight;
  sticks_[0].centre = {kStickInset * s, h - kStickInset * s};
  sticks_[1].centre = {w - kStickInset * s, h - kStickInset * s};
  for (TouchStick& stick : sticks_)
    stick.radius = kStickRadius * s;
  // Over the look stick, where the right thumb finds them without leaving it far.
  const Vec2 places[] = {{w - 100 * s, h - 390 * s}, {w - 240 * s, h - 390 * s}, {w - 370 * s, h - 130 * s}};
  for (size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i].centre = places[i];
    buttons_[i].radius = kButtonRadius * s;
  }
}

bool TouchControls::Down(PointerId id, Vec2 at, const CanvasView& view) {
  Place(view);
  // One pointer works one control (a mouse clicked again while it drags a stick keeps the stick).
  for (const TouchStick& stick : sticks_)
    if (stick.held && stick.pointer == id) return true;
  for (const TouchButton& b : buttons_)
    if (b.held && b.pointer == id) return true;
  for (TouchButton& b : buttons_)
    if (!b.held && Length(at - b.centre) <= b.radius) {
      b.held = true;
      b.pointer = id;
      return true;
    }
  for (TouchStick& stick : sticks_)
    if (!stick.held && Length(at - stick.centre) <= stick.radius * kStickReach) {
      stick.held = true;
      stick.pointer = id;
      Move(id, at);
      return true;
    }
  return false;
}

void TouchControls::Move(PointerId id, Vec2 at) {
  for (TouchStick& stick : sticks_) {
    if (!stick.held || stick.pointer != id) continue;
    Vec2 lean = (at - stick.centre) * (1 / stick.radius);
    const float length = Length(lean);
    stick.knob = length > 1 ? lean * (1 / length) : lean;
  }
}

void TouchControls::Up(PointerId id) {
  for (TouchStick& stick : sticks_)
    if (stick.held && stick.pointer == id) stick = {stick.centre, stick.radius, {}, 0, false};
  for (TouchButton& b : buttons_)
    if (b.held && b.pointer == id) b.held = false;
}

void TouchControls::ReleaseAll() {
  for (TouchStick& stick : sticks_)
    stick = {stick.centre, stick.radius, {}, 0, false};
  for (TouchButton& b : buttons_)
    b.held = false;
}

Vec2 TouchControls::move() const {
  Vec2 lean = Lean(sticks_[0]);
  return {lean.x, -lean.y};
}

Vec2 TouchControls::look() const {
  Vec2 lean = Lean(sticks_[1]);
  return {lean.x, -lean.y};
}

bool TouchControls::Holds(std::string_view button) const {
  return std::any_of(buttons_.begin(), buttons_.end(),
                     [&](const TouchButton& b) { return b.held && button == b.button; });
}

}  // namespace qh
