#include "items/keys.h"

#include <string>

#include "building/rotate_door.h"
#include "items/key_hand_ik.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "progress/game_controller.h"
#include "progress/scene_data.h"

namespace qh {

KeyManager* SceneKeyManager(const Component& asker, std::string_view undone) {
  GameController* controller = SceneController(asker, undone);
  if (!controller) return nullptr;
  if (KeyManager* keys = controller->keyManager.get()) return keys;
  ReportProblem(asker, "the GameController has no keyManager; " + std::string(undone));
  return nullptr;
}

void Key::Use() {
  // Without a manager the key could be taken but never held: leave it in the hand.
  KeyManager* keys = SceneKeyManager(*this, "the key stays in the hand");
  if (!keys) return;
  if (KeyHandIK* hand = GetComponentInParent<KeyHandIK>()) {
    hand->t = 0;
    hand->giveKey = !hand->giveKey;
  }
  keys->TakeKey();
  engine().Destroy(&gameObject());
}

void KeyManager::Awake() {
  // The flag outlives the scene; a game played again in the same run must not start with the last one's key.
  keyHave = false;
}

void KeyManager::Play(const Ref<AudioClip>& clip, const char* field) {
  AudioSource* s = Need(*this, source, "source");
  AudioClip* c = Need(*this, clip, field);
  if (s && c) s->PlayOneShot(c);
}

void KeyManager::TakeKey() {
  if (GameObject* icon = sprite1.get()) icon->SetActive(true);
  if (GameObject* icon = sprite2.get()) icon->SetActive(true);
  keyHave = true;
  Play(keyTake, "keyTake");
}

void KeyManager::Unlock(int num) {
  const Ref<GameObject>* icon = num == 1 ? &sprite2 : num == 0 ? &sprite1 : nullptr;
  if (icon)
    if (GameObject* o = icon->get()) o->SetActive(false);
  Play(unlock, "unlock");
}

void KeyManager::Describe(TypeBuilder<KeyManager>& t) {
  t.StaticField("keyHave", &KeyManager::keyHave)
      .Field("sprite1", &KeyManager::sprite1)
      .Field("sprite2", &KeyManager::sprite2)
      .Field("source", &KeyManager::source)
      .Field("keyTake", &KeyManager::keyTake)
      .Field("unlock", &KeyManager::unlock)
      .Operation("TakeKey", &KeyManager::TakeKey)
      .Operation("Unlock", &KeyManager::Unlock);
}

void UnlockDoor::Use() {
  if (!KeyManager::keyHave) return;
  // A lock that cannot open its door keeps itself, so nothing is spent on a broken scene.
  RotateDoor* locked = Need(*this, door, "door");
  KeyManager* keys = SceneKeyManager(*this, "the lock stays shut");
  if (!locked || !keys) return;
  keys->Unlock(num);
  locked->OpenForever(true);
  gameObject().SetActive(false);
}

void UnlockDoor::Describe(TypeBuilder<UnlockDoor>& t) {
  t.Field("num", &UnlockDoor::num).Field("door", &UnlockDoor::door);
}

}  // namespace qh
