#include "neighbours/food.h"

#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/services/analytics.h"
#include "progress/game_controller.h"

namespace qh {
namespace {

// The scene's eating sounds, said in the log for `asker` when the scene has none.
Food* SceneFood(const Component& asker, std::string_view undone) {
  return SceneControllerPart(asker, &GameController::food, "food", undone);
}

}  // namespace

void Food::Awake() {
  source = GetComponent<AudioSource>();
}

void Food::PlayOnce(const Ref<AudioClip>& clip) {
  if (AudioSource* s = source.get()) s->PlayOneShot(clip.get());
}

void Food::Eat(bool gl) {
  PlayOnce(gl ? glup : chomp);
}

void Food::Eat() {
  PlayOnce(burp);
}

void Food::Describe(TypeBuilder<Food>& t) {
  t.Field("chomp", &Food::chomp)
      .Field("burp", &Food::burp)
      .Field("glup", &Food::glup)
      .Field("source", &Food::source)
      .Operation("Eat", static_cast<void (Food::*)(bool)>(&Food::Eat))
      .Operation("Eat", static_cast<void (Food::*)()>(&Food::Eat));
}

void FoodObj::Use() {
  engine().analytics().Send("Eating Food");
  if (Food* food = SceneFood(*this, "the item is eaten without a sound")) food->Eat(drink);
  engine().Destroy(&gameObject());
}

void FoodObj::Describe(TypeBuilder<FoodObj>& t) {
  t.Field("drink", &FoodObj::drink);
}

void RoomFood::Update() {
  // Only what is left counts: an item broken or taken away is as gone as an eaten one.
  if (!gameObject().children().empty() || eat) return;
  eat = true;
  StartCoroutine(Burp());
}

Routine RoomFood::Burp() {
  co_await Seconds(kBurpDelay);
  if (Food* food = SceneFood(*this, "the burp is not heard")) food->Eat();
}

void RoomFood::Describe(TypeBuilder<RoomFood>& t) {
  t.Field("eat", &RoomFood::eat);
}

}  // namespace qh
