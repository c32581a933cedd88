/*
 * Offers a weapon hit to a fixed order of component types and stops at the first one found, so an
 * object with two of them reacts through the earlier one. The breakable object alone gets the
 * damage, direction and attacker; the others are just told to react.
 */
#include "progress/weapon_hit.h"

#include "items/room_reactions.h"
#include "neighbours/cat.h"
#include "neighbours/dogs.h"
#include "platform/breakable/breakable_object.h"
#include "platform/core/by_class_name.h"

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
  if (auto* weed = hit.GetComponent<DestrWeed>()) {
    weed->HitWeed();
    return DestrWeed::StaticType().name();
  }
  for (const WeaponHitReceiver& receiver : receivers) {
    // The first receiver carried is the one meant; one that could not be called has not taken the hit.
    switch (CallOnClass(hit, receiver.className, receiver.operation)) {
      case ClassCallResult::NotCarried:
        continue;
      case ClassCallResult::Made:
        // This view points at the table's own text, so it lasts as long as the text the caller put
        // there.
        return receiver.className;
      case ClassCallResult::Failed:
        return {};
    }
  }
  return {};
}

}  // namespace qh
