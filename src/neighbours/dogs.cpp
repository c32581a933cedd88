/*
 * Runs dogs that threaten the player, jump for a sausage in sight, eat it when fed, and can die at
 * any point. The DogsReaction zones pass what the player holds to each dog in their list, through
 * SeePlayer or GiveKolbasa. The flags seeKolbasa and dontSeeKolbasa record which of the two seeing
 * routines was started last, and a change of sight stops one before starting the other. Feeding
 * and death both report to the GameController, and the flags haveKolbasa and dead keep a dog from
 * being counted twice.
 */
#include "neighbours/dogs.h"

#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/core/transform.h"
#include "platform/physics/colliders.h"
#include "platform/services/random.h"
#include "player/hand.h"
#include "player/player_weapons.h"
#include "progress/game_controller.h"
#include "progress/score.h"

namespace qh {
namespace {
constexpr float kTurnToSausage = 1;           // seconds the dog takes to turn to the sausage on the floor
constexpr float kMaxPauseBetweenJumps = .2f;  // seconds, drawn anew after every jump
constexpr int kDogsAchievement = 5;
constexpr int kHintHiddenAtDeaths = 2;  // both dogs of the first game dead: nobody is left to feed
}  // namespace

void Dogs::Awake() {
  anim = GetComponent<Animation>();
  source = GetComponent<AudioSource>();
}

void Dogs::Play(const char* clip) {
  if (Animation* a = anim.get()) a->Play(clip);
}

bool Dogs::Playing() const {
  const Animation* a = anim.get();
  // Without an Animation nothing counts as playing, so the waits for a clip's end fall through.
  return a && a->isPlaying();
}

void Dogs::SeePlayer(bool have) {
  if (dead || haveKolbasa) return;
  if (have) {
    // The zone repeats its report while the player stays inside. Returning here lets the running
    // routine go on; a restart each time would keep cutting the jump short.
    if (seeKolbasa) return;
    seeKolbasa = true;
    dontSeeKolbasa = false;
    StopAllCoroutines();
    StartNamedCoroutine(SeePlayerWithKolbasa(), "SeePlayerWithKolbasa");
  } else {
    // A flag of its own, not just the opposite of seeKolbasa: while neither is set, the first
    // report of either kind starts a routine.
    if (dontSeeKolbasa) return;
    seeKolbasa = false;
    dontSeeKolbasa = true;
    StopAllCoroutines();
    StartNamedCoroutine(SeePlayerWithoutKolbasa(), "SeePlayerWithoutKolbasa");
  }
}

Routine Dogs::SeePlayerWithKolbasa() {
  while (!haveKolbasa) {
    Play("Jump High");
    while (Playing())
      co_await NextFrame();
    // The random pause lets dogs that began together drift out of step.
    co_await Seconds(engine().random().Range(0.f, kMaxPauseBetweenJumps));
  }
}

Routine Dogs::SeePlayerWithoutKolbasa() {
  while (!haveKolbasa) {
    Play(firstDog ? "Fight Idle" : "Barking");
    while (Playing())
      co_await NextFrame();
    // Fed during the threat or not, the dog finishes it with its lunge.
    Play(firstDog ? "Attack" : "Jump Low");
    // At least one frame per round, so a dog whose clips the scene left out cannot hold the frame up.
    do {
      co_await NextFrame();
    } while (Playing());
  }
}

void Dogs::GiveKolbasa() {
  if (dead || haveKolbasa) return;
  if (GameObject* hint = salamiSprite.get()) hint->SetActive(false);
  haveKolbasa = true;
  if (AudioSource* s = source.get()) s->Stop();
  if (GameController* controller = Need(*this, gameController, "gameController")) {
    controller->CountCalmedNeighbor();
    // A calmed dog also counts as a silenced noise source, but only if it is marked as one.
    if (noiseCount) controller->CountEliminatedNoiseSources();
  }
  if (firstDog)
    if (GameObject* piece = kolbasa1.get()) piece->SetActive(true);
  Play("Walk");
  // The seeing routines end by themselves at their next look at haveKolbasa.
  StartNamedCoroutine(Eating(), "Eating");
}

Routine Dogs::Eating() {
  Transform& self = transform();
  Vec3 at = self.position();
  if (GameObject* piece = Need(*this, kolbasa2, "kolbasa2")) {
    Vec3 sausage = piece->transform().position();
    // Keeps the dog's own height so that it turns level. From (0, 1, 0) to a sausage at (3, 0, 4)
    // the target becomes (3, 1, 4) and the direction (3, 0, 4).
    at = {sausage.x, at.y, sausage.z};
  }
  const Quat facing = Quat::LookRotation(at - self.position());
  for (float elapsed = 0; elapsed < kTurnToSausage;) {
    const float dt = engine().time().deltaTime;
    elapsed += dt;
    // Blends from the current rotation, not from the first one, so the turn speeds up beyond an
    // even pace. With steps ending at 0.25, 0.5, 0.75 and 1 second, about 75, 37.5, 9.4 and 0
    // percent of the angle remain. The clamp makes the last step land on the target.
    self.SetRotation(Quat::Lerp(self.rotation(), facing, Clamp01(elapsed / kTurnToSausage)));
    co_await Seconds(dt);
  }
  if (firstDog)
    if (GameObject* piece = kolbasa1.get()) piece->SetActive(false);
  if (GameObject* piece = kolbasa2.get()) piece->SetActive(true);
  Play("Eating");
}

void Dogs::YellReaction() {
  // Changes only the sound and the clip: the dog isn't counted as calmed and no routine is
  // stopped.
  if (AudioSource* s = source.get()) s->Stop();
  if (!dead) Play("Eating");
}

void Dogs::Death() {
  if (dead) return;
  // The count is shared by all dogs, and the test for dead above lets each add to it once. The dog
  // whose death makes it exactly 2 hides its hint.
  if (++dogDeath == kHintHiddenAtDeaths)
    if (GameObject* hint = salamiSprite.get()) hint->SetActive(false);
  dead = true;
  // This ends Eating too, so a dog killed while turning to its sausage neither turns on nor starts
  // to eat.
  StopAllCoroutines();
  Play("Death");
  if (ScoreFloating* score = SceneScore(*this, "the dog's death is not scored")) score->ShowScore(0);
  if (GameObject* sleep = zzz.get()) sleep->SetActive(true);
  if (auto* own = GetComponent<ScoreBreakable>()) own->ShowScore(1);
  // A fed dog was counted when it ate; its sound plays on as the scene left it.
  if (haveKolbasa) return;
  if (GameController* controller = Need(*this, gameController, "gameController")) {
    // The same counts as in GiveKolbasa: a dog marked as a noise source adds one to each, whether
    // it was fed, killed, or fed and then killed.
    controller->CountCalmedNeighbor();
    if (noiseCount) controller->CountEliminatedNoiseSources();
  }
  if (AudioSource* s = source.get()) s->Stop();
}

void Dogs::Describe(TypeBuilder<Dogs>& t) {
  t.Field("seeKolbasa", &Dogs::seeKolbasa)
      .Field("dontSeeKolbasa", &Dogs::dontSeeKolbasa)
      .Field("haveKolbasa", &Dogs::haveKolbasa)
      .Field("firstDog", &Dogs::firstDog)
      .Field("dead", &Dogs::dead)
      .Field("zzz", &Dogs::zzz)
      .Field("kolbasa1", &Dogs::kolbasa1)
      .Field("kolbasa2", &Dogs::kolbasa2)
      .Field("salamiSprite", &Dogs::salamiSprite)
      .Field("gameController", &Dogs::gameController)
      .Field("anim", &Dogs::anim)
      .Field("source", &Dogs::source)
      .Field("noiseCount", &Dogs::noiseCount)
      .StaticField("dogDeath", &Dogs::dogDeath)
      .Operation("SeePlayer", &Dogs::SeePlayer)
      .Operation("GiveKolbasa", &Dogs::GiveKolbasa)
      .Operation("YellReaction", &Dogs::YellReaction)
      .Operation("Death", &Dogs::Death)
      .Operation("SeePlayerWithKolbasa", &Dogs::SeePlayerWithKolbasa)
      .Operation("SeePlayerWithoutKolbasa", &Dogs::SeePlayerWithoutKolbasa)
      .Operation("Eating", &Dogs::Eating);
}

bool DogsReaction::BothDead() const {
  // Looks at the first two dogs only. With fewer, or with one of them gone, the answer is false
  // and the zone stays active.
  if (dogs.size() < 2) return false;
  const Dogs* first = dogs[0].get();
  const Dogs* second = dogs[1].get();
  return first && second && first->dead && second->dead;
}

void DogsReaction::OnTriggerStay(Collider& other) {
  if (all || BothDead() || !other.CompareTag("Player")) return;
  PlayerWeapons* hand = PlayerHand();
  const bool sausage = hand && hand->currentWeapon == Dogs::kSausageSlot;
  if (!give) {
    // Reported on each call while the player stays; SeePlayer itself drops the repeats.
    for (auto& dog : dogs)
      if (Dogs* d = dog.get()) d->SeePlayer(sausage);
    return;
  }
  if (!sausage) return;
  // One sausage feeds the whole list. A dead dog ignores the call, so the survivor can still be
  // fed.
  for (auto& dog : dogs)
    if (Dogs* d = dog.get()) d->GiveKolbasa();
  RequestAchievement(*this, kDogsAchievement);
  // The hand exists here, since sausage is true only with one. The flag below then closes the
  // zone, so no second sausage is used up.
  UseUpItemInHand(*hand);
  all = true;
}

void DogsReaction::Describe(TypeBuilder<DogsReaction>& t) {
  t.Field("dogs", &DogsReaction::dogs).Field("give", &DogsReaction::give).Field("all", &DogsReaction::all);
}

}  // namespace qh
