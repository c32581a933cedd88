/*
 * Enters the item classes, and one enum, in the type table with one call each. The includes bring
 * in the declarations of the names used as template arguments, so a new item class needs both its
 * header and its own line here.
 */
#include "items/register_items.h"

#include "items/atomic_bomb.h"
#include "items/box_cap.h"
#include "items/cake.h"
#include "items/code_panel.h"
#include "items/key_hand_ik.h"
#include "items/keys.h"
#include "items/ladder_up.h"
#include "items/levitation.h"
#include "items/object_locked.h"
#include "items/paper.h"
#include "items/phone_panel.h"
#include "items/photo_obj.h"
#include "items/puddle.h"
#include "items/room_reactions.h"
#include "items/room_scripts.h"
#include "items/room_triggers.h"
#include "items/usable_item.h"

namespace qh {

void RegisterItemsTypes() {
  // Base class of PaperObj, PhonePanel, PhotoObj and LadderUp, and listed ahead of them.
  RegisterType<UsableItem>();
  RegisterType<Key>();
  RegisterType<KeyManager>();
  RegisterType<UnlockDoor>();
  RegisterType<KeyHandIK>();
  RegisterType<BoxCap>();
  RegisterType<ObjectLocked>();
  RegisterType<CodePanel>();
  RegisterType<Paper>();
  RegisterType<PaperObj>();
  RegisterType<PhonePanel>();
  RegisterType<PhotoObj>();
  // LadderStage goes through RegisterEnum because it is an enum, just ahead of LadderUp, whose
  // `stage` field has that type.
  RegisterEnum<LadderStage>();
  RegisterType<LadderUp>();
  RegisterType<AtomicBomb>();
  RegisterType<TakeBombKey>();

  RegisterType<ZombieSound>();
  RegisterType<MusicNotes>();
  RegisterType<Bicycle>();
  // Pee1 and TriggerCheckPee both come from items/puddle.h; one header can need several lines
  // here.
  RegisterType<Pee1>();
  RegisterType<TriggerCheckPee>();
  RegisterType<HummerAudio>();
  RegisterType<ToiletButton>();
  RegisterType<CakeIsFake>();
  RegisterType<TakeCake>();
  RegisterType<Painting>();
  RegisterType<DestrWeed>();
  RegisterType<ActivateIezuits>();

  RegisterType<OpenGirlSound>();
  RegisterType<KillerAttack>();
  RegisterType<MatrixRoom>();
  RegisterType<Levitation>();
  RegisterType<CorrectionDancer>();
  RegisterType<Rotatefan>();
  RegisterType<AudioTimeScale>();
  RegisterType<Frags>();
  RegisterType<Projectile>();
}

}  // namespace qh
