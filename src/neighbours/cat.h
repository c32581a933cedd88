#pragma once
// The cat of the cat's flat: it meows at random, walks to and fro between its resting place and the other
// end of its walk, watches the player who holds the fish, eats the fish and settles, and, when hit, screams,
// runs away along its escape path, hides, and comes back two minutes later. The fed cat is a calmed
// neighbour; the cat is no noise source.
#include <vector>

#include "platform/animation/animation_component.h"
#include "platform/audio/audio.h"
#include "platform/core/describe.h"

namespace qh {

class GameController;

class Cat : public Behaviour {
  QH_OBJECT(Cat, Behaviour)

 public:
  static constexpr float kHiddenSeconds = 120;  // how long a hit cat stays away

  Ref<GameObject> cat;  // the cat itself, moved, turned, hidden and shown from here
  bool seeFish = false;
  bool haveFish = false;
  bool run = false;
  float walkSpeed = 0;  // units per second
  float runSpeed = 0;
  Ref<GameObject> fish;        // where the player fed the cat
  Ref<GameObject> fish1;       // at the cat's resting place
  Ref<GameObject> fishSprite;  // the fish hint above the cat
  Ref<GameObject> notes;       // the floating notes of its meowing
  Ref<GameController> gameController;
  std::vector<Ref<AudioClip>> catSounds;
  Ref<AudioClip> catScream;
  Ref<Animation> anim;
  Ref<AudioSource> source;
  std::vector<Ref<Transform>> way1;  // 0: the resting place, 1: the other end of the walk
  std::vector<Ref<Transform>> way2;  // the escape path, in order
  // Seconds to the next meow; while the cat is away, seconds to its return.
  float timer = 0;
  RoutineHandle SPWF;  // the running SeePlayerWithFish, if any

  void SeePlayer(bool have);
  void GiveFish();
  // The cat was hit.
  void Run();
  void ResetCat();
  // The meow clock, once a frame while the cat is at home.
  void Sounds();

  Routine SeePlayerWithoutFish();
  Routine SeePlayerWithFish();
  Routine Eating();

  static void Describe(TypeBuilder<Cat>& t);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  Routine Escape();
  // Within a tenth of a unit of the point (squared distance 0.01, in double precision).
  bool Arrived(const Transform& point) const;
  // One physics step of a walk: the cat turns to the point and moves towards it, never past it.
  void StepTowards(const Transform& point, float speed);
  // Places the cat exactly on the point, position and rotation.
  void PlaceAt(const Transform& point);
  void Play(const char* clip);
  bool Playing() const;
  // Both ends of the walk, or null (said in the log once) when the scene left one out.
  bool HasWalk();
  int DrawMeowWait();

  bool walkReported_ = false;
};

// A trigger zone of the cat's flat: the seeing zone shows the cat the player (holding the fish or not); the
// feeding zone hands the fish over.
class CatReaction : public Behaviour {
  QH_OBJECT(CatReaction, Behaviour)

 public:
  Ref<Cat> cat;
  bool give = false;
  int weaponNumber = 12;  // the weapon slot that counts as the fish
  bool all = false;       // the feeding zone has fed the cat and is done

  static void Describe(TypeBuilder<CatReaction>& t);

 protected:
  void OnTriggerStay(Collider& other) override;
};

// On the cat's hit collider: a weapon hit there is a hit on the cat.
class CatHit : public Behaviour {
  QH_OBJECT(CatHit, Behaviour)

 public:
  Ref<Cat> cat;

  void Hit();

  static void Describe(TypeBuilder<CatHit>& t);

 protected:
  void Awake() override;
};

}  // namespace qh
