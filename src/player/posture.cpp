/*
 * Three independent components: one turns its object to the player every frame, one copies masses
 * onto ragdoll bodies at start, one enables a trigger on contact. Unset references are skipped.
 */
#include "player/posture.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/colliders.h"
#include "progress/game_controller.h"

namespace qh {

void LookOnPlayer::Start() {
  myTransform = &transform();
}

void LookOnPlayer::Update() {
  GameController* controller = GameController::Instance.get();
  Transform* self = myTransform.get();
  if (!controller || !self) return;
  if (Transform* player = controller->player.get()) self->LookAt(player->position());
}

void LookOnPlayer::Describe(TypeBuilder<LookOnPlayer>& t) {
  t.Field("myTransform", &LookOnPlayer::myTransform);
}

void RagdollSettings::Start() {
// For Head this sets the mass of `Head` from `massHead`.
#define QH_APPLY(p) \
  if (Rigidbody* body = p.get()) body->mass = mass##p;
  QH_RAGDOLL_PARTS(QH_APPLY)
#undef QH_APPLY
}

void RagdollSettings::Describe(TypeBuilder<RagdollSettings>& t) {
// Two passes register each part twice, as "Pelvis" and then "massPelvis".
#define QH_FIELD(p) t.Field(#p, &RagdollSettings::p);
  QH_RAGDOLL_PARTS(QH_FIELD)
#undef QH_FIELD
#define QH_FIELD(p) t.Field("mass" #p, &RagdollSettings::mass##p);
  QH_RAGDOLL_PARTS(QH_FIELD)
#undef QH_FIELD
}

// The entering collider is not examined, and nothing here disables the trigger again.
void EdgeClimbTriggerActivate::OnTriggerEnter(Collider&) {
  if (BoxCollider* trigger = triggerToActivate.get()) trigger->SetEnabled(true);
}

void EdgeClimbTriggerActivate::Describe(TypeBuilder<EdgeClimbTriggerActivate>& t) {
  t.Field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
}

}  // namespace qh
