/*
 * Each component here has one entry point that plays out its reaction, on its own object or on
 * objects referenced from the scene. The bell and the toilet run theirs as coroutines behind a
 * flag, so a repeated call is ignored: for good by the bell, until the sound has ended by the
 * toilet. The painting, the plant and the wall react within the call itself. A missing piece is
 * reported and skipped, and the steps that don't depend on it still run.
 */
#include "items/room_reactions.h"

#include "building/enable_objects.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/core/transform.h"
#include "platform/kit/camera_control.h"
#include "platform/kit/weapon_effects.h"
#include "platform/render/render_state.h"
#include "platform/services/analytics.h"
#include "progress/game_controller.h"
#include "progress/score.h"

namespace qh {
namespace {
constexpr float kGroanDelay = 2;  // scaled seconds from the first ring to the groan
constexpr float kGroanVolume = 0.8f;
constexpr int kWeedAchievement = 11;  // earned at the third plant
}  // namespace

void ZombieSound::Awake() {
  source = GetComponent<AudioSource>();
}

void ZombieSound::Sound() {
  // Set before the coroutine starts, so a second ring during the two-second wait adds no second
  // groan.
  if (act) return;
  act = true;
  StartCoroutine(Groan());
}

Routine ZombieSound::Groan() {
  co_await Seconds(kGroanDelay);
  if (AudioSource* s = Need(*this, source, "source")) s->PlayOneShot(clip.get(), kGroanVolume);
}

void ZombieSound::Describe(TypeBuilder<ZombieSound>& t) {
  QH_FIELDS(t, source, clip, act).Operation("Sound", &ZombieSound::Sound);
}

void ToiletButton::Use() {
  StartCoroutine(WashOff());
}

Routine ToiletButton::WashOff() {
  // A use during the flush ends here, before the sound restarts or another event is sent. No wait
  // lies between this test and setting the flag, so two uses can't both pass.
  if (alreadyRing) co_return;
  AudioSource* flush = GetComponent<AudioSource>();
  if (!flush) {
    ReportProblem(*this, "there is no AudioSource on the toilet button; nothing flushes");
    co_return;
  }
  flush->Play();
  engine().analytics().Send("toilet button pressed");
  alreadyRing = true;
  // Holds the flag for the length of the clip: a 4-second clip shuts out further uses for 4
  // seconds. Without a clip the wait is zero seconds.
  co_await Seconds(flush->clip ? flush->clip->length : 0.f);
  alreadyRing = false;
}

void ToiletButton::Describe(TypeBuilder<ToiletButton>& t) {
  QH_FIELDS(t, alreadyRing).Operation("WashOff", &ToiletButton::WashOff);
}

void Painting::Start() {
  // The effects sit on the player, whom the main camera's look control turns.
  if (weaponEffects) return;
  // The lookup stops at the first null, be it the camera, its look control or the player, and
  // leaves weaponEffects empty.
  Camera* camera = Camera::Main(engine());
  CameraControl* look = camera ? camera->GetComponent<CameraControl>() : nullptr;
  GameObject* player = look ? look->playerObj.get() : nullptr;
  if (player) weaponEffects = player->GetComponentInChildren<WeaponEffects>();
  if (!weaponEffects)
    ReportProblem(*this, "no WeaponEffects on the player of the main camera; the hit shows no explosion");
}

void Painting::LetsPaint() {
  // Missing effects were already reported by Start, so they are passed over quietly here, unlike
  // the two references below.
  if (WeaponEffects* effects = weaponEffects.get()) effects->ExplosionEffect(transform().position());
  if (Renderer* canvas = Need(*this, placeMat, "placeMat")) canvas->SetMaterial(newMat);
  if (GameObject* sparkles = Need(*this, firework, "firework")) sparkles->SetActive(false);
}

void Painting::Describe(TypeBuilder<Painting>& t) {
  QH_FIELDS(t, weaponEffects, newMat, placeMat, firework).Operation("LetsPaint", &Painting::LetsPaint);
}

void DestrWeed::HitWeed() {
  RequestAchievement(*this, kWeedAchievement);
  if (const GameObject* leaves = Need(*this, particleLeafs, "particleLeafs"))
    engine().Instantiate(*leaves, transform().position(), Quat::Identity());
  if (auto* score = GetComponent<ScoreBreakable>())
    score->ShowScore(0);
  else
    ReportProblem(*this, "there is no ScoreBreakable on the plant; it scores nothing");
  // Destroyed last, because the leaves need the plant's position and the score comes from a
  // component on the plant.
  engine().Destroy(&gameObject());
}

void DestrWeed::Describe(TypeBuilder<DestrWeed>& t) {
  QH_FIELDS(t, particleLeafs).Operation("HitWeed", &DestrWeed::HitWeed);
}

void ActivateIezuits::Broke() {
  if (auto* room = GetComponent<EnableObjects>())
    room->EnableObjs(false);
  else
    ReportProblem(*this, "there is no EnableObjects on the wall; nothing comes on");
}

void ActivateIezuits::Describe(TypeBuilder<ActivateIezuits>& t) {
  t.Operation("Broke", &ActivateIezuits::Broke);
}

}  // namespace qh
