#pragma once
// The kit's rays from the player's eye: the nearest hit that is not part of the player itself.
#include <optional>

#include "platform/physics/colliders.h"

namespace qh {

// Whether the object is `root` or lies below it.
bool IsUnder(const GameObject& object, const GameObject* root);

// The nearest hit along the ray that is not under `self`. Triggers count only on `triggerLayer` (the
// interaction layer), so the game's many trigger volumes never stand between the player and what he looks
// at; -1 skips every trigger.
std::optional<RaycastHit> EyeRay(Engine& engine, const Vec3& origin, const Vec3& direction, float distance,
                                 int layerMask, const GameObject* self, int triggerLayer = -1);

}  // namespace qh
