/*
 * Drives the cat through three flags, seeFish, haveFish and run, while coroutines do the moving.
 * The CatReaction zones call SeePlayer and GiveFish, CatHit calls Run, and Update counts down
 * either to the next meow or to the return of a hit cat. An unfed cat's walk routine keeps running
 * while a second one turns the cat to the fish, and the walk holds still meanwhile. GiveFish and
 * Run stop all routines before starting their own, so no older one goes on moving the cat.
 * ResetCat then picks the fed or the unfed state by haveFish.
 */
#include "neighbours/cat.h"

#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/core/transform.h"
#include "platform/physics/colliders.h"
#include "platform/services/random.h"
#include "player/hand.h"
#include "player/player_weapons.h"
#include "progress/game_controller.h"

namespace qh {
namespace {
constexpr int kCatAchievement = 8;
constexpr double kArrivedSqrDistance = 0.01;
constexpr float kScreamVolume = 1.2f;
// Whole seconds between meows: 3, 4 or 5.
constexpr int kMeowWaitMin = 3;
constexpr int kMeowWaitEnd = 6;
}  // namespace

void Cat::Awake() {
  // The animation and the sound source belong to the cat's body, not to the object this script is
  // on.
  if (GameObject* body = cat.get()) {
    anim = body->GetComponent<Animation>();
    source = body->GetComponent<AudioSource>();
  }
}

void Cat::Start() {
  StartNamedCoroutine(SeePlayerWithoutFish(), "SeePlayerWithoutFish");
  timer = static_cast<float>(DrawMeowWait());
}

int Cat::DrawMeowWait() {
  // The upper bound is exclusive, which is why the end constant is one above the longest wait.
  return engine().random().Range(kMeowWaitMin, kMeowWaitEnd);
}

void Cat::Update() {
  // The one timer serves two clocks, and run decides which. Whoever changes run must therefore
  // also set the timer for the new meaning, as Run and ResetCat do.
  if (!run) {
    Sounds();
  } else if (timer > 0) {
    timer -= engine().time().deltaTime;
  } else {
    ResetCat();
  }
}

void Cat::Sounds() {
  if (haveFish) return;
  if (timer < 0) {
    // The next wait starts with the meow, not after it.
    timer = static_cast<float>(DrawMeowWait());
    AudioSource* s = source.get();
    // The new wait is already drawn by now, so a cat without sounds tries again after some seconds
    // and not on every frame.
    if (!s || catSounds.empty()) return;
    s->clip = catSounds[engine().random().Range(0, static_cast<int>(catSounds.size()))];
    s->Play();
  } else {
    timer -= engine().time().deltaTime;
  }
}

void Cat::Play(const char* clip) {
  if (Animation* a = anim.get()) a->Play(clip);
}

bool Cat::Playing() const {
  const Animation* a = anim.get();
  // Without an Animation the answer is false, so loops that wait for a clip to end don't wait for
  // ever.
  return a && a->isPlaying();
}

bool Cat::HasWalk() {
  // After true, the cat and both way points can be used without another test, until the next wait
  // in a coroutine.
  if (cat && way1.size() >= 2 && way1[0] && way1[1]) return true;
  if (!walkReported_)
    ReportProblem(*this, "needs the cat and both ends of its walk in way1; the cat stays put");
  walkReported_ = true;
  return false;
}

bool Cat::Arrived(const Transform& point) const {
  const Vec3 a = cat->transform().position();
  const Vec3 b = point.position();
  const double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
  return dx * dx + dy * dy + dz * dz <= kArrivedSqrDistance;
}

void Cat::StepTowards(const Transform& point, float speed) {
  Transform& body = cat->transform();
  body.LookAt(point.position());
  // The step length is the fixed one because callers wait for FixedStep between calls. At speed 2
  // and a step of 0.02 seconds the cat moves 0.04 units.
  body.SetPosition(MoveTowards(body.position(), point.position(), FrameTime::kFixedDeltaTime * speed));
}

void Cat::PlaceAt(const Transform& point) {
  Transform& body = cat->transform();
  body.SetPosition(point.position());
  body.SetRotation(point.rotation());
}

Routine Cat::SeePlayerWithoutFish() {
  if (!HasWalk()) co_return;
  // Held as handles: a way point or the cat removed from the scene ends the walk instead of the game.
  const Ref<Transform> home = way1[0], far = way1[1];
  while (!haveFish) {
    if (!home || !far || !cat) co_return;
    PlaceAt(*home);
    Play("idle1");
    // The cat stays at this end until its idle clip is over and the fish is out of sight.
    while (Playing() || seeFish)
      co_await NextFrame();
    Play("walk");
    while (far && cat && !Arrived(*far)) {
      // Sight of the fish pauses the walk without ending the loop, so the cat later goes on from
      // where it stood.
      if (!seeFish) StepTowards(*far, walkSpeed);
      co_await FixedStep();
    }
    if (!far || !cat) co_return;
    // The walk may stop up to a tenth of a unit short; this closes the gap and takes over the
    // point's rotation.
    PlaceAt(*far);
    Play("idle1");
    // At least one frame per round, so a walk whose ends coincide cannot hold the frame up.
    do {
      co_await NextFrame();
    } while (Playing() || seeFish);
    Play("walk");
    while (home && cat && !Arrived(*home)) {
      if (!seeFish) StepTowards(*home, walkSpeed);
      co_await FixedStep();
    }
  }
}

void Cat::SeePlayer(bool have) {
  // The seeing zone reports for as long as the player stays in it, so only a change of seeFish
  // does anything below. Without that, each report would start another watching routine.
  if (run || haveFish) return;
  if (have) {
    if (seeFish) return;
    seeFish = true;
    SPWF = StartCoroutine(SeePlayerWithFish());
  } else {
    if (!seeFish) return;
    seeFish = false;
    // Stops the watcher alone; the walk routine is still running and resumes by itself once
    // seeFish is false.
    if (SPWF) StopCoroutine(SPWF);
    SPWF = {};
  }
}

Routine Cat::SeePlayerWithFish() {
  Play("happy");
  while (!haveFish) {
    GameController* controller = GameController::Instance.get();
    if (Transform* player = controller ? controller->player.get() : nullptr; player && cat) {
      Transform& body = cat->transform();
      body.LookAt(player->position());
      // Level: the cat looks up at the player's face with its head, not its body.
      Vec3 e = body.eulerAngles();
      body.SetEulerAngles({0, e.y, e.z});
    }
    co_await FixedStep();
  }
}

void Cat::GiveFish() {
  if (run || haveFish) return;
  if (GameObject* hint = fishSprite.get()) hint->SetActive(false);
  if (GameObject* n = notes.get()) n->SetActive(false);
  // Nothing here clears this again, so a fed cat that is hit and comes back isn't counted as
  // calmed a second time.
  haveFish = true;
  if (AudioSource* s = source.get()) s->Stop();
  if (GameController* controller = Need(*this, gameController, "gameController"))
    controller->CountCalmedNeighbor();
  if (GameObject* f = fish.get()) f->SetActive(true);
  // The walk looks at haveFish only at the start of a round, so left running it would move the cat
  // against Eating.
  StopAllCoroutines();
  SPWF = {};
  StartNamedCoroutine(Eating(), "Eating");
}

Routine Cat::Eating() {
  if (!HasWalk()) co_return;
  const Ref<Transform> home = way1[0];
  Play("walk");
  while (home && cat && !Arrived(*home)) {
    StepTowards(*home, walkSpeed);
    co_await FixedStep();
  }
  if (!home || !cat) co_return;
  PlaceAt(*home);
  // The fish where the player fed the cat gives way to the one at the resting place.
  if (GameObject* f = fish.get()) f->SetActive(false);
  if (GameObject* f = fish1.get()) f->SetActive(true);
  Play("flighty");
}

void Cat::Run() {
  if (run) return;
  if (GameObject* hint = fishSprite.get()) hint->SetActive(false);
  run = true;
  if (haveFish) {
    // It drops the fish where it was hit.
    if (GameObject* f = fish.get()) f->SetActive(true);
    if (GameObject* f = fish1.get()) f->SetActive(false);
  }
  // The two minutes start with the hit, so the time spent running along the escape path is part of
  // them.
  timer = kHiddenSeconds;
  StopAllCoroutines();
  SPWF = {};
  if (AudioSource* s = source.get()) {
    s->Stop();
    s->PlayOneShot(catScream.get(), kScreamVolume);
  }
  Play("run");
  StartCoroutine(Escape());
}

Routine Cat::Escape() {
  if (!Need(*this, cat, "cat")) co_return;
  // A copy, since the loop lasts over many waits and a change to way2 meanwhile would upset its
  // iteration.
  const std::vector<Ref<Transform>> path = way2;
  for (const Ref<Transform>& point : path)
    while (point && cat && !Arrived(*point)) {
      StepTowards(*point, runSpeed);
      co_await FixedStep();
    }
  if (GameObject* body = cat.get()) body->SetActive(false);
}

void Cat::ResetCat() {
  run = false;
  if (HasWalk()) {
    // Moved while still hidden, then shown, so that the jump back to the resting place isn't seen.
    PlaceAt(*way1[0]);
    cat->SetActive(true);
  }
  if (haveFish) {
    if (GameObject* f = fish1.get()) f->SetActive(true);
    Play("flighty");
    return;
  }
  // The timer has run out with the absence; without a new draw the cat would meow almost at once.
  timer = static_cast<float>(DrawMeowWait());
  if (GameObject* hint = fishSprite.get()) hint->SetActive(true);
  StartNamedCoroutine(SeePlayerWithoutFish(), "SeePlayerWithoutFish");
}

// SPWF is the handle of a routine this cat started itself, meaningful only to StopCoroutine; no scene or
// script has one to give, so it stays out of the table.
void Cat::Describe(TypeBuilder<Cat>& t) {
  t.Field("cat", &Cat::cat)
      .Field("seeFish", &Cat::seeFish)
      .Field("haveFish", &Cat::haveFish)
      .Field("run", &Cat::run)
      .Field("walkSpeed", &Cat::walkSpeed)
      .Field("runSpeed", &Cat::runSpeed)
      .Field("fish", &Cat::fish)
      .Field("fish1", &Cat::fish1)
      .Field("fishSprite", &Cat::fishSprite)
      .Field("notes", &Cat::notes)
      .Field("gameController", &Cat::gameController)
      .Field("catSounds", &Cat::catSounds)
      .Field("catScream", &Cat::catScream)
      .Field("anim", &Cat::anim)
      .Field("source", &Cat::source)
      .Field("way1", &Cat::way1)
      .Field("way2", &Cat::way2)
      .Field("timer", &Cat::timer)
      .Operation("SeePlayer", &Cat::SeePlayer)
      .Operation("GiveFish", &Cat::GiveFish)
      .Operation("Run", &Cat::Run)
      .Operation("ResetCat", &Cat::ResetCat)
      .Operation("Sounds", &Cat::Sounds)
      .Operation("SeePlayerWithoutFish", &Cat::SeePlayerWithoutFish)
      .Operation("SeePlayerWithFish", &Cat::SeePlayerWithFish)
      .Operation("Eating", &Cat::Eating);
}

void CatReaction::OnTriggerStay(Collider& other) {
  Cat* c = cat.get();
  // Nothing happens while the cat is away, so the player can't spend the fish on an absent cat.
  if (all || !c || c->run || !other.CompareTag("Player")) return;
  PlayerWeapons* hand = PlayerHand();
  const bool fish = hand && hand->currentWeapon == weaponNumber;
  if (!give) {
    c->SeePlayer(fish);
    return;
  }
  if (!fish) return;
  c->GiveFish();
  RequestAchievement(*this, kCatAchievement);
  // The hand can't be null here: fish is true only when there is one.
  UseUpItemInHand(*hand);
  all = true;
}

void CatReaction::Describe(TypeBuilder<CatReaction>& t) {
  t.Field("cat", &CatReaction::cat)
      .Field("give", &CatReaction::give)
      .Field("weaponNumber", &CatReaction::weaponNumber)
      .Field("all", &CatReaction::all);
}

void CatHit::Awake() {
  // The hit collider sits on the Cat's own object or below it, so the search goes upwards.
  cat = GetComponentInParent<Cat>();
}

void CatHit::Hit() {
  if (Cat* c = cat.get()) c->Run();
}

void CatHit::Describe(TypeBuilder<CatHit>& t) {
  t.Field("cat", &CatHit::cat).Operation("Hit", &CatHit::Hit);
}

}  // namespace qh
