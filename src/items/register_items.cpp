#include "items/register_items.h"

#include "items/box_cap.h"
#include "items/key_hand_ik.h"
#include "items/keys.h"
#include "items/object_locked.h"
#include "items/usable_item.h"

namespace qh {

void RegisterItemsTypes() {
  RegisterType<UsableItem>();
  RegisterType<Key>();
  RegisterType<KeyManager>();
  RegisterType<UnlockDoor>();
  RegisterType<KeyHandIK>();
  RegisterType<BoxCap>();
  RegisterType<ObjectLocked>();
}

}  // namespace qh
