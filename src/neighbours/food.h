#pragma once
// Food and drinks lying about in the flats: using one eats or drinks it with a chew or a gulp, and when a
// room's whole spread is gone the player burps.
#include "items/usable_item.h"
#include "platform/audio/audio.h"
#include "platform/core/describe.h"

namespace qh {

// The scene's eating sounds, reached through the game controller.
class Food : public Behaviour {
  QH_OBJECT(Food, Behaviour)

 public:
  Ref<AudioClip> chomp;
  Ref<AudioClip> burp;
  Ref<AudioClip> glup;
  Ref<AudioSource> source;

  // The gulp of a drink, or the chew of food.
  void Eat(bool gl);
  // The burp after a finished meal.
  void Eat();

  static void Describe(TypeBuilder<Food>& t);

 protected:
  void Awake() override;

 private:
  void PlayOnce(const Ref<AudioClip>& clip);
};

// One edible or drinkable item.
class FoodObj : public UsableItem {
  QH_OBJECT(FoodObj, UsableItem)

 public:
  bool drink = false;

  void Use() override;

  static void Describe(TypeBuilder<FoodObj>& t);
};

// The parent of a room's food items: once it has no items left, the player burps.
class RoomFood : public Behaviour {
  QH_OBJECT(RoomFood, Behaviour)

 public:
  static constexpr float kBurpDelay = 1.5f;  // seconds of scaled time after the last item is gone

  bool eat = false;  // eaten up, the burp is on its way

  static void Describe(TypeBuilder<RoomFood>& t);

 protected:
  void Update() override;

 private:
  Routine Burp();
};

}  // namespace qh
