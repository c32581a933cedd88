#include "platform/input/input.h"

namespace qh {

InputSystem& InputSystem::Of(Engine& engine) {
  return engine.System<InputSystem>();
}

void InputSystem::BeginFrame() {
  anyHeld_ = anyDown_ = anyUp_ = false;
  for (auto* map : {&buttons_, &keys_})
    for (auto& [name, s] : *map) {
      s.down = s.wanted && !s.held;
      s.up = !s.wanted && s.held;
      s.held = s.wanted;
      anyHeld_ |= s.held;
      anyDown_ |= s.down;
      anyUp_ |= s.up;
    }
  // A look turn is consumed by the frame it arrives in.
  lookThisFrame_ = look_;
  look_ = {};
}

}  // namespace qh
