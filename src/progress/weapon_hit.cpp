#include "progress/weapon_hit.h"

#include "neighbours/cat.h"
#include "neighbours/dogs.h"
#include "platform/breakable/breakable_object.h"
#include "progress/by_class_name.h"

namespace qh {

std::string_view DispatchWeaponHit(GameObject& hit, float damage, Vec3 direction, Ref<GameObject> attacker,
                                   std::span<const WeaponHitReceiver> receivers) {
  if (auto* breakable = hit.GetComponent<BreakableObject>()) {
    breakable->Damage(damage, direction, attacker);
    return BreakableObject::StaticType().name();
  }
  if (auto* dog = hit.GetComponent<Dogs>()) {
    dog->Death();
    return Dogs::StaticType().name();
  }
  if (auto* cat = hit.GetComponent<CatHit>()) {
    cat->Hit();
    return CatHit::StaticType().name();
  }
  for (const WeaponHitReceiver& receiver : receivers) {
    Component* target = FindComponentOfClass(hit, receiver.className);
    if (!target) continue;
    // The first receiver carried is the one meant; one that could not be called has not taken the hit.
    return CallWithoutArguments(*target, receiver.operation) ? receiver.className : std::string_view();
  }
  return {};
}

}  // namespace qh
