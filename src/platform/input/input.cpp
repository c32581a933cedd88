#include "platform/input/input.h"

namespace qh {

InputSystem& InputSystem::Of(Engine& engine) {
  return engine.System<InputSystem>();
}

void InputSystem::BeginFrame() {
  for (auto* map : {&buttons_, &keys_})
    for (auto& [name, s] : *map) {
      s.down = s.wanted && !s.held;
      s.up = !s.wanted && s.held;
      s.held = s.wanted;
    }
  // A look turn is consumed by the frame it arrives in.
  lookThisFrame_ = look_;
  look_ = {};
}

}  // namespace qh
