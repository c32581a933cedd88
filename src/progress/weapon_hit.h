#pragma once
// Where a weapon hit that is none of the kit's own targets goes: the first receiver the hit object carries.
#include <span>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace qh {

class GameObject;

// A receiver reached by class and operation name: by name until its class registers its own call in the
// engine's hooks (classCalls). A class the registry does not know is said once in the log.
struct WeaponHitReceiver {
  std::string_view className;
  std::string_view operation;
};

// Receivers after the breakable object, the dogs, the cat and the weed, which are all called directly: none
// in this build. The table stays for a receiver whose class comes later than the hit.
inline constexpr std::span<const WeaponHitReceiver> kWeaponHitReceivers{};

// Hands the hit to a breakable object's damage operation, a dog's death, the cat's hit collider or a weed
// plant, or else to the first of `receivers` the object carries. Returns the class name of the receiver that
// took it, empty when none did, also when the first receiver carried could not be called (that failure is
// logged).
std::string_view DispatchWeaponHit(GameObject& hit, float damage = 0, Vec3 direction = {},
                                   Ref<GameObject> attacker = {},
                                   std::span<const WeaponHitReceiver> receivers = kWeaponHitReceivers);

}  // namespace qh
