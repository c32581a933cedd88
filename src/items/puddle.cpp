#include "items/puddle.h"

#include "building/lift_controller.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/physics/colliders.h"

namespace qh {
namespace {
void SwitchOff(const Ref<GameObject>& ref) {
  if (GameObject* o = ref.get()) o->SetActive(false);
}
}  // namespace

void Pee1::Update() {
  if (timer > 0 && !deact) timer -= engine().time().deltaTime;
}

void Pee1::OnTriggerEnter(Collider& other) {
  if (deact) {
    SwitchOff(piss);
    SwitchOff(pool);
    engine().Destroy(&gameObject());
    return;
  }
  // The countdown stops once it is no longer above 0, so reaching 0 exactly (frames that divide the time) is
  // the time being up as much as passing it.
  if (timer > 0 || !other.CompareTag("Player")) return;
  if (GameObject* stream = Need(*this, piss, "piss")) stream->SetActive(true);
  if (GameObject* puddle = pool.get()) puddle->SetActive(true);
  engine().Destroy(&gameObject());
}

void Pee1::Describe(TypeBuilder<Pee1>& t) {
  QH_FIELDS(t, piss, pool, timer, deact);
}

void TriggerCheckPee::StopCor() {
  StopAllCoroutines();
  deact_ = {};
}

void TriggerCheckPee::StartDeact() {
  deact_ = StartCoroutine(Deact());
}

Routine TriggerCheckPee::Deact() {
  co_await Seconds(waitTime);
  LiftController* lift = Need(*this, lf, "lf");
  if (!lift) co_return;
  SwitchOff(lift->pool);
  SwitchOff(lift->pee);
}

bool TriggerCheckPee::cleanUpPending() const {
  return deact_ && engine().routines().IsRunning(deact_);
}

void TriggerCheckPee::OnTriggerStay(Collider& other) {
  if (!other.CompareTag("Player")) return;
  // The player in the cabin holds the clean-up off until the lift re-arms this trigger.
  StopCor();
  gameObject().SetActive(false);
}

void TriggerCheckPee::Describe(TypeBuilder<TriggerCheckPee>& t) {
  QH_FIELDS(t, lf, waitTime)
      .ReadOnly("cleanUpPending", &TriggerCheckPee::cleanUpPending)
      .Operation("StopCor", &TriggerCheckPee::StopCor)
      .Operation("StartDeact", &TriggerCheckPee::StartDeact)
      .Operation("Deact", &TriggerCheckPee::Deact);
}

}  // namespace qh
