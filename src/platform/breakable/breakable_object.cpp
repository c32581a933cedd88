/*
 * Turns a hit into a broken object. Damage passes the hit to the engine's breakableDamage hook if
 * one is set and otherwise calls Break, which places the pieces, plays the sound, hides the
 * original and sends "Broke".
 */
#include "platform/breakable/breakable_object.h"

#include "platform/audio/audio.h"
#include "platform/core/by_name.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/colliders.h"
#include "platform/render/render_state.h"

namespace qh {
namespace {

// Every collider of the object and its children: the broken object no longer stops a swing or a walker.
void DisableColliders(GameObject& root) {
  std::vector<Collider*> colliders;
  root.GetComponentsInChildren<Collider>(colliders, true);
  for (Collider* c : colliders)
    c->SetEnabled(false);
}

}  // namespace

void BreakableObject::Damage(float damage, Vec3 direction, Ref<GameObject> attacker) {
  // With a hook set, nothing breaks unless the hook itself calls Break.
  if (auto& hook = engine().hooks().breakableDamage)
    hook(*this, damage, direction, attacker);
  else
    Break();
}

void BreakableObject::Break() {
  GameObject& self = gameObject();
  // An object named as its own broken version spawns nothing and keeps its renderers and colliders
  // on.
  const bool ownBrokenForm = brokenVersion.get() == &self;

  if (!ownBrokenForm && brokenVersion) {
    GameObject& pieces = engine().Instantiate(*brokenVersion, transform().position(), transform().rotation());
    pieces.SetActive(true);
  }

  if (breakClip) {
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) {
      source = &self.AddComponent<AudioSource>();
      source->playOnAwake = false;
    }
    source->PlayOneShot(breakClip.get());
  }

  // Only renderers and colliders go off; deactivating the whole object would stop the sound just
  // started.
  if (!ownBrokenForm) {
    for (Renderer* r : GetComponentsInChildren<Renderer>(true))
      r->SetEnabled(false);
    DisableColliders(self);
  }

  // Sent last, so receivers find the pieces placed and the original hidden.
  static const MessageName kBroke("Broke");
  SendMessage(self, kBroke);
}

void BreakableObject::Describe(TypeBuilder<BreakableObject>& t) {
  t.Field("brokenVersion", &BreakableObject::brokenVersion)
      .Field("breakClip", &BreakableObject::breakClip)
      .Operation("Damage", &BreakableObject::Damage)
      .Operation("Break", &BreakableObject::Break);
}

void RegisterBreakableTypes() {
  RegisterType<BreakableObject>();
}

}  // namespace qh
