#include "neighbours/yelling.h"

#include "neighbours/trigger_for_yelling.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/services/random.h"

namespace qh {
namespace {
constexpr float kCooldown = 3;  // seconds of scaled time between yells
}  // namespace

void Yelling::Awake() {
  source = GetComponent<AudioSource>();
}

void Yelling::Update() {
  // While cooling down the button is not even looked at, so a held button yells one frame after the cooldown.
  if (t > 0) {
    t -= engine().time().deltaTime;
    return;
  }
  if (!InputSystem::Of(engine()).GetButton("CnYell")) return;
  CheckRoom();
  int pick = engine().random().Range(0, static_cast<int>(yells.size()));
  if (AudioSource* s = source.get(); s && !yells.empty()) s->PlayOneShot(yells[pick].get());
  if (ParticleSystem* effect = yellParticle.get()) effect->Play();
  t = kCooldown;
}

void Yelling::CheckRoom() {
  if (TriggerForYelling* room = TriggerForYelling::tfy.get()) room->Yell();
}

void Yelling::Describe(TypeBuilder<Yelling>& t) {
  t.Field("yells", &Yelling::yells)
      .Field("source", &Yelling::source)
      .Field("yellParticle", &Yelling::yellParticle)
      .Field("t", &Yelling::t)
      .Operation("CheckRoom", &Yelling::CheckRoom);
}

}  // namespace qh
