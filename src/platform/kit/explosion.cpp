/*
 * Sets off a blast once: effects first, then damage or a push for what the sphere overlaps, then
 * the timed removal of the object. Each collider is treated as part of a character, else of the
 * player, else as a loose body, and the first match decides what it receives.
 */
#include "platform/kit/explosion.h"

#include <algorithm>
#include <set>

#include "platform/audio/audio.h"
#include "platform/core/transform.h"
#include "platform/kit/character_damage.h"
#include "platform/kit/fps_player.h"
#include "platform/physics/colliders.h"
#include "platform/render/render_state.h"

namespace qh {

void Explosion::Start() {
  if (explodeOnStart) Explode();
}

void Explosion::Explode() {
  if (exploded) return;
  exploded = true;
  if (!particles.assigned()) particles = GetComponentInChildren<ParticleSystem>();
  if (particles) particles->Play();
  if (clip)
    if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(clip.get());

  const Vec3 centre = transform().position();
  // Held as references because damage can run death listeners, which may destroy objects still
  // waiting in this list; those are skipped below.
  std::vector<Ref<Collider>> inside;
  for (Collider* c :
       Physics::OverlapSphere(engine(), centre, radius, layerMask, QueryTriggerInteraction::Ignore))
    inside.emplace_back(c);
  // A character or a body with several colliders is hurt once.
  std::set<const Object*> done;
  for (auto& ref : inside) {
    Collider* c = ref.get();
    if (!c) continue;
    Vec3 to = c->transform().position() - centre;
    // Falls off linearly with the distance to the collider's position: with radius 4 and distance
    // 1 it is 0.75, so 200 damage becomes 150. The lower bound on the radius avoids dividing by
    // zero.
    float falloff = Clamp01(1 - to.Length() / std::max(radius, 1e-3f));
    // At the very centre there is no direction to normalise, so the push goes straight up.
    Vec3 dir = to.Length() > 1e-4f ? to.Normalized() : Vec3::up();
    Ref<Rigidbody> body(c->attachedRigidbody());
    if (auto* character = c->GetComponentInParent<CharacterDamage>()) {
      if (!done.insert(character).second) continue;
      // Only the damage is scaled by distance; the force is passed on in full.
      character->ApplyDamage(damage * falloff, dir, centre, Ref<Transform>(&transform()), false, true, body,
                             force);
      continue;  // its death impulse is its one push
    }
    if (auto* player = c->GetComponentInParent<FPSPlayer>()) {
      if (!done.insert(player).second) continue;
      player->ApplyDamage(damage * falloff);
      continue;
    }
    // Kinematic bodies do not respond to forces, so they are left out.
    if (body && !body->isKinematic && done.insert(body.get()).second)
      body->AddForce(dir * force * falloff, ForceMode::Impulse);
  }
  if (lifetime > 0) engine().Destroy(&gameObject(), lifetime);
}

void Explosion::Describe(TypeBuilder<Explosion>& t) {
  t.Field("radius", &Explosion::radius)
      .Field("damage", &Explosion::damage)
      .Field("force", &Explosion::force)
      .Field("layerMask", &Explosion::layerMask)
      .Field("explodeOnStart", &Explosion::explodeOnStart)
      .Field("lifetime", &Explosion::lifetime)
      .Field("particles", &Explosion::particles)
      .Field("clip", &Explosion::clip)
      .Field("exploded", &Explosion::exploded)
      .Operation("Explode", &Explosion::Explode);
}

}  // namespace qh
