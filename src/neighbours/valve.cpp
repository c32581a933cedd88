/*
 * Closes the water valve over several frames. RotateValve starts the turn and its sound, Update
 * moves the handwheel towards the closed angle, and Close then switches the listed objects off,
 * stops the water and reports the result.
 */
#include "neighbours/valve.h"

#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/core/transform.h"
#include "progress/game_controller.h"

namespace qh {
namespace {
constexpr int kWashersAchievement = 6;
}  // namespace

void Valve::RotateValve() {
  // Close clears rot but leaves click set, so a later call starts no second turn.
  if (click) return;
  rot = true;
  click = true;
  if (AudioSource* s = water.get()) s->PlayOneShot(valveClip.get(), 1);
}

void Valve::Update() {
  if (!rot) return;
  Transform* wheel = Need(*this, valve, "valve");
  if (!wheel) {
    // Without a handwheel to turn there is nothing to wait for: the valve closes at once.
    Close();
    return;
  }
  const Vec3 e = wheel->localEulerAngles();
  // Only x has a new target; at speed 90, a 0.02 s frame turns it at most 1.8 degrees.
  wheel->SetLocalEulerAngles(MoveTowards(e, {kClosedAngle, e.y, e.z}, speed * engine().time().deltaTime));
  if (wheel->localEulerAngles().x == kClosedAngle) Close();
}

void Valve::Close() {
  rot = false;
  for (auto& item : disable)
    if (GameObject* o = item.get()) o->SetActive(false);
  if (AudioSource* s = water.get()) s->Stop();
  // A yell that cleared noiseCount has already counted the valve, so closing it afterwards adds
  // nothing.
  if (noiseCount)
    if (GameController* controller = Need(*this, gameController, "gameController"))
      controller->CountEliminatedNoiseSources();
  RequestAchievement(*this, kWashersAchievement);
}

void Valve::Describe(TypeBuilder<Valve>& t) {
  t.Field("disable", &Valve::disable)
      .Field("gameController", &Valve::gameController)
      .Field("water", &Valve::water)
      .Field("valve", &Valve::valve)
      .Field("valveClip", &Valve::valveClip)
      .Field("speed", &Valve::speed)
      .Field("rot", &Valve::rot)
      .Field("click", &Valve::click)
      .Field("noiseCount", &Valve::noiseCount)
      .Operation("RotateValve", &Valve::RotateValve);
}

}  // namespace qh
