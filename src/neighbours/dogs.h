#pragma once
// The two guard dogs of the dogs' room and the zones in front of them. A dog barks and jumps at the player,
// jumps for the sausage when the player holds it, and is calmed by the sausage, by a yell in its room or by a
// weapon. Each dog counts once as a calmed neighbour and, unless its room's yell took that over, once as an
// eliminated noise source.
#include <vector>

#include "platform/animation/animation_component.h"
#include "platform/audio/audio.h"
#include "platform/core/describe.h"

namespace qh {

class GameController;

class Dogs : public Behaviour {
  QH_OBJECT(Dogs, Behaviour)

 public:
  // The player's weapon slot that holds the sausage.
  static constexpr int kSausageSlot = 12;

  bool seeKolbasa = false;      // the jumping-for-the-sausage routine was the last started
  bool dontSeeKolbasa = false;  // the threatening routine was the last started
  bool haveKolbasa = false;     // fed
  // The first dog fights ("Fight Idle", "Attack") where the other barks and jumps ("Barking", "Jump Low"),
  // and it holds the sausage piece while it turns to eat.
  bool firstDog = false;
  bool dead = false;
  Ref<GameObject> zzz;           // shown when the dog dies
  Ref<GameObject> kolbasa1;      // the piece in the first dog's mouth
  Ref<GameObject> kolbasa2;      // the piece on the floor the dogs turn to and eat
  Ref<GameObject> salamiSprite;  // the sausage hint above the dogs
  Ref<GameController> gameController;
  Ref<Animation> anim;
  Ref<AudioSource> source;  // the barking
  // True while the dog still counts itself as a noise source; the yell in its room clears it.
  bool noiseCount = true;
  // Dogs killed since the app started; not reset by a scene load.
  static inline int dogDeath = 0;

  // The player is in sight, with the sausage in hand or not.
  void SeePlayer(bool have);
  void GiveKolbasa();
  // The yell of the dogs' room: barking stops for good and a living dog eats. Flags and running routines
  // stay as they are.
  void YellReaction();
  // A weapon hit on the dog.
  void Death();

  Routine SeePlayerWithKolbasa();
  Routine SeePlayerWithoutKolbasa();
  Routine Eating();

  static void Describe(TypeBuilder<Dogs>& t);

 protected:
  void Awake() override;

 private:
  void Play(const char* clip);
  bool Playing() const;
};

// A trigger zone in front of the dogs: the seeing zone shows them the player (and whether the player holds
// the sausage); the feeding zone hands the sausage over.
class DogsReaction : public Behaviour {
  QH_OBJECT(DogsReaction, Behaviour)

 public:
  std::vector<Ref<Dogs>> dogs;  // both dogs, the first dog first
  bool give = false;            // the feeding zone
  bool all = false;             // the feeding zone has fed the dogs and is done

  static void Describe(TypeBuilder<DogsReaction>& t);

 protected:
  void OnTriggerStay(Collider& other) override;

 private:
  bool BothDead() const;
};

}  // namespace qh
