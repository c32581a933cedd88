#include "items/ladder_up.h"

#include <array>

#include "items/keys.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/core/transform.h"
#include "platform/kit/camera_control.h"
#include "platform/physics/colliders.h"
#include "platform/services/random.h"

namespace qh {
namespace {
// Fractions of the climb after which the second to fifth steps sound; the first sounds as it begins.
constexpr std::array<float, 4> kStepAfter{0.195f, 0.44f, 0.68f, 0.88f};
constexpr float kToFootSpeed = 3;   // the walk to the foot takes a third of a second
constexpr float kSetDownSpeed = 2;  // the step off at the top takes half a second

// Moves the player and turns the view the fraction `f` of the way from where they are now: blended so each
// frame, the move eases in and lands on the target when `f` reaches 1.
void EaseTowards(Transform& walker, Transform& view, const Vec3& position, const Quat& rotation, float f) {
  walker.SetPosition(Lerp(walker.position(), position, Clamp01(f)));
  view.SetRotation(Quat::Lerp(view.rotation(), rotation, f));
}

}  // namespace

Reticle LadderUp::ReticleShown() const {
  return KeyManager::keyHave ? Reticle::Ladder : Reticle::LockedLadder;
}

void LadderUp::SetDrag(float drag) {
  if (Rigidbody* body = player ? player->GetComponent<Rigidbody>() : nullptr) body->drag = drag;
}

void LadderUp::Use() {
  if (!KeyManager::keyHave) return;
  // A ladder that cannot move the player must not take his controls away.
  const bool rigged = Need(*this, cam, "cam") && Need(*this, player, "player") && Need(*this, plA, "plA") &&
                      Need(*this, plB, "plB") && Need(*this, plC, "plC");
  if (!rigged) return;
  if (UnlockDoor* lock = unDoor.get(); lock && lock->gameObject().activeInHierarchy()) lock->Use();
  SetDrag(kClimbDrag);
  start = true;
  stage = LadderStage::InPoint;
  cam->SetEnabled(false);
  camA = cam->transform().rotation();
  t = 0;
}

void LadderUp::PlayStep() {
  ++stepCount;
  AudioSource* s = source.get();
  if (!s || step.empty()) return;
  if (AudioClip* clip =
          step[static_cast<size_t>(engine().random().Range(0, static_cast<int>(step.size())))].get())
    s->PlayOneShot(clip);
}

void LadderUp::StepSounds(float progress) {
  if (stepCount == 0) {
    PlayStep();
    return;
  }
  const size_t next = static_cast<size_t>(stepCount - 1);
  if (next < kStepAfter.size() && progress > kStepAfter[next]) PlayStep();
}

void LadderUp::Update() {
  if (!start) return;
  CameraControl* look = cam.get();
  GameObject* body = player.get();
  Transform *foot = plA.get(), *top = plB.get(), *off = plC.get();
  if (!look || !body || !foot || !top || !off) {
    // Part of the rig went away mid-climb: give the player his controls back rather than hold him.
    start = false;
    if (look) look->SetEnabled(true);
    SetDrag(0);
    return;
  }
  Transform& view = look->transform();
  Transform& walker = body->transform();
  switch (stage) {
    case LadderStage::InPoint: {
      const float f = kToFootSpeed * t;
      EaseTowards(walker, view, foot->position(), foot->rotation(), f);
      if (f >= 1) {
        t = 0;
        stage = LadderStage::LookUp;
      }
      break;
    }
    case LadderStage::LookUp: {
      const float f = t * speedCam;
      view.SetRotation(Quat::Lerp(view.rotation(), top->rotation(), f));
      if (f >= 1) {
        t = 0;
        stepCount = 0;
        stage = LadderStage::TransUp;
      }
      break;
    }
    case LadderStage::TransUp: {
      const float f = t * speedLadder;
      walker.SetPosition(Lerp(foot->position(), top->position(), ladCurve.Evaluate(f)));
      StepSounds(f);
      if (f >= 1) {
        t = 0;
        stage = LadderStage::LookAgain;
      }
      break;
    }
    case LadderStage::LookAgain: {
      const float f = kSetDownSpeed * t;
      EaseTowards(walker, view, off->position(), camA, f);
      if (f >= 1) {
        start = false;
        look->SetEnabled(true);
        SetDrag(0);
      }
      break;
    }
  }
  t += engine().time().deltaTime;
}

void LadderUp::Describe(TypeBuilder<LadderUp>& t) {
  QH_FIELDS(t, stage, cam, player, speedCam, speedLadder, ladCurve, plA, plB, plC, source, step, unDoor,
            start, t, stepCount)
      .Operation("PlayStep", &LadderUp::PlayStep);
}

}  // namespace qh
