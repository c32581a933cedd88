#include "game/level_rules.h"

#include <set>
#include <string>

#include "achievements/achievement_requesters.h"
#include "achievements/achievements.h"
#include "building/door_bell.h"
#include "building/enable_objects.h"
#include "building/open_door.h"
#include "building/rotate_door.h"
#include "building/sounds_on_floor.h"
#include "frontend/splash_screen.h"
#include "game/drawing_rules.h"
#include "game/level_totals.h"
#include "game/soundscape_rules.h"
#include "items/box_cap.h"
#include "items/cake.h"
#include "items/code_panel.h"
#include "items/key_hand_ik.h"
#include "items/keys.h"
#include "items/ladder_up.h"
#include "items/paper.h"
#include "items/room_reactions.h"
#include "neighbours/food.h"
#include "neighbours/trigger_for_yelling.h"
#include "platform/breakable/breakable_object.h"
#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/core/transform.h"
#include "platform/kit/character_damage.h"
#include "platform/kit/usable.h"
#include "platform/physics/colliders.h"
#include "platform/scene/level_check.h"
#include "platform/ui/widgets.h"
#include "player/hand_ik.h"
#include "player/player_weapons.h"
#include "player/weapon_selector.h"
#include "progress/game_controller.h"
#include "progress/score.h"

namespace qh {
namespace {

template <class T>
std::vector<T*> All(const LevelCheck& check) {
  return check.engine().FindObjectsOfType<T>(true);
}

const GameObject* ObjectOf(const Component& c) {
  return &c.gameObject();
}

// The hand-set totals against what the scene can count, and the rules that keep each thing counted once.
void CheckTotals(LevelCheck& check) {
  std::vector<GameController*> controllers = All<GameController>(check);
  if (controllers.empty()) return;  // a front-end scene counts nothing
  for (size_t i = 1; i < controllers.size(); ++i)
    check.Error(ObjectOf(*controllers[i]), "", "a second GameController: the scene has one");
  const GameController& gc = *controllers[0];
  const LevelTotals totals = CountLevelTotals(check.engine(), gc);
  if (gc.allNoiseSourcesCount != totals.noiseSources)
    check.Error(ObjectOf(gc), "GameController.allNoiseSourcesCount",
                std::to_string(gc.allNoiseSourcesCount) + " set, but the scene holds " +
                    std::to_string(totals.noiseSources) + " noise sources");
  if (gc.allNeighborsCount != totals.neighbours)
    check.Error(ObjectOf(gc), "GameController.allNeighborsCount",
                std::to_string(gc.allNeighborsCount) + " set, but the scene holds " +
                    std::to_string(totals.neighbours) + " neighbours to calm (dogs and cats)");
  if (gc.allNoiseSourcesCount > 0 && !gc.gameOverTrigger)
    check.Error(ObjectOf(gc), "GameController.gameOverTrigger", "not set: nobody can win");

  std::set<const NoiseSource*> yelledNoises;
  std::set<const CharacterDamage*> yelledCharacters;
  for (TriggerForYelling* room : All<TriggerForYelling>(check)) {
    for (const Ref<NoiseSource>& n : room->noises)
      yelledNoises.insert(n.get());
    for (const Ref<CharacterDamage>& c : room->characters) {
      yelledCharacters.insert(c.get());
      if (c && !DeathCounts(*c, gc))
        check.Error(ObjectOf(*room), "TriggerForYelling.characters",
                    check.NameOf(c->gameObject()) +
                        " is listed but its death listener 0 is not the count: the yell would switch "
                        "off another listener");
    }
  }
  // A marker on something that cannot break goes only by a yell.
  for (NoiseSource* marker : All<NoiseSource>(check))
    if (!marker->GetComponent<BreakableObject>() && !yelledNoises.count(marker))
      check.Error(ObjectOf(*marker), "NoiseSource",
                  "cannot break and no yell room lists it in noises: it can never be silenced");
  for (CharacterDamage* character : All<CharacterDamage>(check))
    if (DeathCounts(*character, gc) && !yelledCharacters.count(character))
      check.Warning(ObjectOf(*character), "CharacterDamage.onDeath",
                    "counts on death but no yell room lists it in characters");
}

// The game controller takes the first of each of its parts it finds; a second is never used, and whatever
// is wired to it (icons, sounds) stays dead.
template <class T>
void CheckOnlyOne(LevelCheck& check, const char* className) {
  std::vector<T*> found = All<T>(check);
  for (size_t i = 1; i < found.size(); ++i)
    check.Error(ObjectOf(*found[i]), className,
                std::string("a second ") + className + ": the game controller uses only " +
                    check.NameOf(found[0]->gameObject()));
}

void CheckControllerParts(LevelCheck& check) {
  if (All<GameController>(check).empty()) return;
  CheckOnlyOne<ScoreFloating>(check, "ScoreFloating");
  CheckOnlyOne<circle>(check, "circle");
  CheckOnlyOne<Achievements>(check, "Achievements");
  CheckOnlyOne<PlayerWeapons>(check, "PlayerWeapons");
  CheckOnlyOne<Food>(check, "Food");
  CheckOnlyOne<SoundsOnFloor>(check, "SoundsOnFloor");
  CheckOnlyOne<KeyManager>(check, "KeyManager");
  CheckOnlyOne<CodePanel>(check, "CodePanel");
  CheckOnlyOne<Paper>(check, "Paper");
}

// The colliders a component switches on later, on purpose off in the scene: the cake to pick up, the bomb.
std::set<const Collider*> CollidersSwitchedOnLater(const LevelCheck& check) {
  std::set<const Collider*> later;
  for (CakeIsFake* cake : All<CakeIsFake>(check))
    if (cake->cake) later.insert(cake->cake.get());
  for (BoxCap* lid : All<BoxCap>(check))
    if (lid->bombTrigger) later.insert(lid->bombTrigger.get());
  return later;
}

// The kit's interaction ray meets only enabled colliders on the interaction layer, and skips "Usable" tags.
void CheckUsableItems(LevelCheck& check) {
  const std::set<const Collider*> later = CollidersSwitchedOnLater(check);
  for (Usable* item : All<Usable>(check)) {
    const GameObject& object = item->gameObject();
    const std::string field = std::string(item->type().name()) + ".gameObject";
    if (object.CompareTag("Usable")) check.Error(&object, "tag", "\"Usable\": the interaction ray skips it");
    std::vector<Collider*> colliders = object.GetComponents<Collider>();
    if (colliders.empty()) {
      check.Error(&object, field, "no collider: the interaction ray cannot reach it");
      continue;
    }
    if (object.layer != kInteractionLayer) {
      check.Error(&object, "layer",
                  std::to_string(object.layer) + ", not the interaction layer " +
                      std::to_string(kInteractionLayer) + ": the player cannot use it");
      continue;
    }
    bool reachable = false;
    for (Collider* c : colliders)
      if (c->enabled() || later.count(c)) reachable = true;
    if (!reachable)
      check.Error(&object, colliders[0]->type().name() + ".enabled",
                  "every collider is off and nothing switches one on: the player cannot use it");
  }
}

// Doors, locks and keys wired to what exists, and the key that opens the locks reachable.
void CheckDoorsAndKeys(LevelCheck& check) {
  std::vector<UnlockDoor*> locks = All<UnlockDoor>(check);
  std::vector<Key*> keys = All<Key>(check);
  for (UnlockDoor* lock : locks) {
    if (!lock->door) check.Error(ObjectOf(*lock), "UnlockDoor.door", "not set: the lock opens nothing");
    if (lock->num != 0 && lock->num != 1)
      check.Error(ObjectOf(*lock), "UnlockDoor.num",
                  std::to_string(lock->num) + ": the key icons are 0 and 1");
    if (keys.empty())
      check.Error(ObjectOf(*lock), "UnlockDoor", "no Key in the scene: the lock can never be opened");
  }
  for (Key* key : keys)
    if (locks.empty()) check.Error(ObjectOf(*key), "Key", "a key with no lock: no UnlockDoor in the scene");
  // A neighbour with no key matters only where something is locked.
  if (!locks.empty())
    for (KeyHandIK* hand : All<KeyHandIK>(check)) {
      if (!hand->key2)
        check.Error(ObjectOf(*hand), "KeyHandIK.key2", "not set: there is no key to hand out");
      else if (!hand->key2->GetComponent<Key>())
        check.Error(ObjectOf(*hand), "KeyHandIK.key2", check.NameOf(*hand->key2) + " carries no Key");
      // Handing the key over switches his idle hand and head off and on: both must be on him.
      if (!hand->GetComponent<HandIK>())
        check.Error(ObjectOf(*hand), "KeyHandIK", "no HandIK beside it: his idle hand cannot give way");
      if (!hand->GetComponent<MoveHead>())
        check.Error(ObjectOf(*hand), "KeyHandIK", "no MoveHead beside it: his head cannot turn to the door");
      bool hisDoor = false;
      for (RotateDoor* door : All<RotateDoor>(check))
        if (door->senior.get() == hand) hisDoor = true;
      if (!hisDoor)
        check.Error(ObjectOf(*hand), "KeyHandIK",
                    "no RotateDoor names it as senior: his hand never comes out with the key");
    }
  if (!keys.empty())
    for (GameController* gc : All<GameController>(check))
      if (!gc->seniorKey)
        check.Error(ObjectOf(*gc), "GameController.seniorKey", "not set: nobody ever holds the key out");
  // Opening swings only a door of the current room, and no room is current until a start room sets one:
  // in a scene without one a door of no room opens as any door does.
  bool startRoom = false;
  for (EnableObjects* flat : All<EnableObjects>(check))
    if (flat->startEnable) startRoom = true;
  for (LadderUp* ladder : All<LadderUp>(check))
    if (!ladder->unDoor) check.Error(ObjectOf(*ladder), "LadderUp.unDoor", "not set: the hatch never opens");
  for (RotateDoor* door : All<RotateDoor>(check)) {
    if (!door->door) check.Error(ObjectOf(*door), "RotateDoor.door", "not set: no leaf turns");
    if (!door->a || !door->b)
      check.Error(ObjectOf(*door), !door->a ? "RotateDoor.a" : "RotateDoor.b",
                  "not set: the leaf has no end");
    // Once the start room is set some room is always current: a door of no room that waits to be opened
    // never turns.
    if (startRoom && !door->openByTrigger && !door->enableObjects)
      check.Error(ObjectOf(*door), "RotateDoor.enableObjects",
                  "not set, and the door does not open by trigger: with a start room some room is always "
                  "current, so it never swings open");
  }
  for (ClickOpenDoor* click : All<ClickOpenDoor>(check))
    if (!click->door) check.Error(ObjectOf(*click), "ClickOpenDoor.door", "not set: it opens nothing");
  for (DoorNeighbor* neighbour : All<DoorNeighbor>(check))
    if (!neighbour->doorBell)
      check.Warning(ObjectOf(*neighbour), "DoorNeighbor.doorBell", "not set: leaving cancels nothing");
  for (EnableObjects* flat : All<EnableObjects>(check))
    if (!flat->door)
      check.Error(ObjectOf(*flat), "EnableObjects.door", "not set: the flat never switches on or off");
}

// Yelling works only while the player stands in the room's trigger volume.
void CheckYellRooms(LevelCheck& check) {
  for (TriggerForYelling* room : All<TriggerForYelling>(check)) {
    bool trigger = false;
    for (Collider* c : room->gameObject().GetComponents<Collider>())
      if (c->isTrigger) trigger = true;
    if (!trigger)
      check.Error(ObjectOf(*room), "TriggerForYelling",
                  "no trigger collider on its object: the player can never stand in the room");
  }
}

// A scene loaded by name reads NAME.json of the scenes folder.
void CheckSceneName(LevelCheck& check, const GameObject& object, const std::string& field,
                    const std::string& name) {
  std::error_code ec;
  if (!IsPlainName(name))
    check.Error(&object, field, "scene name \"" + name + "\" refused: " + kPlainNameRule);
  else if (!std::filesystem::is_regular_file(check.scenesDir() / (name + ".json"), ec))
    check.Error(
        &object, field,
        "loads scene \"" + name + "\", but there is no " + (check.scenesDir() / (name + ".json")).string());
}

void CheckLoadedSceneNames(LevelCheck& check) {
  for (Button* button : All<Button>(check)) {
    for (size_t i = 0; i < button->onClick.listeners.size(); ++i) {
      const EventListener& l = button->onClick.listeners[i];
      if (l.operation != "LoadScene" || l.args.empty()) continue;
      if (const std::string* name = l.args[0].tryAs<std::string>())
        CheckSceneName(check, button->gameObject(), "Button.onClick[" + std::to_string(i) + "]", *name);
    }
  }
  for (SplatchScreen* splash : All<SplatchScreen>(check))
    if (!splash->_nextScene.empty())
      CheckSceneName(check, splash->gameObject(), "SplatchScreen._nextScene", splash->_nextScene);
}

// The int an achievement request passes, if the listener is one.
int RequestedAchievement(const ListenerSeen& l) {
  if (l.operation != "GetAch" || !l.args || l.args->empty()) return -1;
  int index = -1;
  return (*l.args)[0].toInt(index) ? index : -1;
}

// A widget's event fires on every touch; any other event is taken to fire once (a death, a pickup).
bool FiresOnEveryTouch(const Component& c) {
  return c.type().IsA(Button::StaticType()) || c.type().IsA(Toggle::StaticType()) ||
         c.type().IsA(Slider::StaticType());
}

// An achievement that takes several requests is earned only if the scene holds that many requesters that
// each ask once (a breakable's EventAch, a death, a weed plant, any listener of an event that fires once); a
// trigger or a widget asks again each time. A scene that offers none of them leaves the achievement out,
// which is its choice.
void CheckCountedAchievements(LevelCheck& check) {
  if (All<Achievements>(check).empty()) return;
  std::vector<int> once(kAchievementCount, 0);
  std::vector<bool> repeats(kAchievementCount, false);
  std::vector<const GameObject*> first(kAchievementCount, nullptr);
  auto add = [&](int index, const GameObject& object) {
    if (index < 0 || index >= kAchievementCount) return;
    ++once[static_cast<size_t>(index)];
    if (!first[static_cast<size_t>(index)]) first[static_cast<size_t>(index)] = &object;
  };
  // An EventAch asks only when "Broke" reaches it, which only a breakable beside it sends; the lift's relay
  // (index 3) passes its arrivals on another way.
  for (EventAch* e : All<EventAch>(check))
    if (e->index != static_cast<int>(achEnum::lifter) && e->GetComponent<BreakableObject>())
      add(e->index, e->gameObject());
  for (Component* c : check.engine().FindObjectsOfType<Component>(true))
    ForEachListener(*c, [&](const ListenerSeen& l) {
      const int index = RequestedAchievement(l);
      if (FiresOnEveryTouch(*c)) {
        if (index >= 0 && index < kAchievementCount) repeats[static_cast<size_t>(index)] = true;
      } else {
        add(index, c->gameObject());
      }
    });
  for (DestrWeed* weed : All<DestrWeed>(check))
    add(static_cast<int>(achEnum::weed), weed->gameObject());
  for (TrigAch* t : All<TrigAch>(check))
    if (t->index >= 0 && t->index < kAchievementCount) repeats[static_cast<size_t>(t->index)] = true;
  for (int i = 0; i < kAchievementCount; ++i) {
    const AchievementInfo* info = Achievement(i);
    const size_t k = static_cast<size_t>(i);
    if (!info || info->count <= 1 || repeats[k] || once[k] == 0 || once[k] >= info->count) continue;
    check.Error(first[k], "",
                "achievement " + std::to_string(i) + " (\"" + info->event + "\") needs " +
                    std::to_string(info->count) + " requests, but only " + std::to_string(once[k]) +
                    " of the scene's things ask for it, once each: it can never be earned");
  }
}

}  // namespace

void RegisterLevelRules() {
  RegisterLevelRule("totals", CheckTotals);
  RegisterLevelRule("controller parts", CheckControllerParts);
  RegisterLevelRule("usable items", CheckUsableItems);
  RegisterLevelRule("doors and keys", CheckDoorsAndKeys);
  RegisterLevelRule("yell rooms", CheckYellRooms);
  RegisterLevelRule("scene names", CheckLoadedSceneNames);
  RegisterLevelRule("floor soundscape", CheckFloorSoundscape);
  RegisterLevelRule("counted achievements", CheckCountedAchievements);
  RegisterLevelRule("solid boxes drawn", CheckSolidBoxesDrawn);
}

}  // namespace qh
