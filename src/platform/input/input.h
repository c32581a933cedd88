#pragma once
// Input as the game polls it: on-screen virtual buttons by name ("CnYell", "Use"), keyboard keys ("N",
// "Space") and the movement and look sticks. Whoever drives the input (the touch layer, the scenario runner)
// says what is held; the frame's edges are worked out at the start of each frame, so a press is seen for
// exactly one frame.
#include <map>
#include <string>
#include <string_view>

#include "platform/core/engine.h"

namespace qh {

class InputSystem : public EngineSystem {
 public:
  static InputSystem& Of(Engine& engine);

  // --- driving
  void SetButton(const std::string& name, bool held) { buttons_[name].wanted = held; }
  void SetKey(const std::string& name, bool held) { keys_[name].wanted = held; }
  void SetMove(Vec2 stick) { move_ = stick; }      // x: right, y: forward, each -1..1
  void SetLook(Vec2 degrees) { look_ = degrees; }  // this frame's turn: x yaw, y pitch

  // --- polling
  // Most frames nothing is pressed or let go, and the player's scripts ask of a dozen names each: the
  // frame's flags answer those without a look-up.
  bool GetButton(std::string_view name) const { return anyHeld_ && Held(buttons_, name); }
  bool GetButtonDown(std::string_view name) const { return anyDown_ && Down(buttons_, name); }
  bool GetButtonUp(std::string_view name) const { return anyUp_ && Up(buttons_, name); }
  bool GetKey(std::string_view name) const { return anyHeld_ && Held(keys_, name); }
  bool GetKeyDown(std::string_view name) const { return anyDown_ && Down(keys_, name); }
  Vec2 move() const { return move_; }
  Vec2 look() const { return lookThisFrame_; }

  void BeginFrame() override;

 private:
  struct State {
    bool wanted = false;
    bool held = false;
    bool down = false;
    bool up = false;
  };
  using Map = std::map<std::string, State, std::less<>>;
  static bool Held(const Map& m, std::string_view n) {
    auto it = m.find(n);
    return it != m.end() && it->second.held;
  }
  static bool Down(const Map& m, std::string_view n) {
    auto it = m.find(n);
    return it != m.end() && it->second.down;
  }
  static bool Up(const Map& m, std::string_view n) {
    auto it = m.find(n);
    return it != m.end() && it->second.up;
  }
  Map buttons_, keys_;
  // Whether any button or key is held, went down or came up this frame (set at the frame's start).
  bool anyHeld_ = false, anyDown_ = false, anyUp_ = false;
  Vec2 move_{}, look_{}, lookThisFrame_{};
};

}  // namespace qh
