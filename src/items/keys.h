#pragma once
// The key puzzle's small items: the key in the senior neighbour's hand, the player's key state with its two
// on-screen icons, and the locks the key opens.
#include <string_view>

#include "items/usable_item.h"
#include "platform/core/describe.h"

namespace qh {

class AudioClip;
class AudioSource;
class KeyManager;
class RotateDoor;

// Lies under the senior neighbour, whose KeyHandIK holds it out.
class Key : public UsableItem {
  QH_OBJECT(Key, UsableItem)

 public:
  void Use() override;

  static void Describe(TypeBuilder<Key>&) {}
};

class KeyManager : public Behaviour {
  QH_OBJECT(KeyManager, Behaviour)

 public:
  // The player holds the key. One flag for the whole run; each new game's manager starts it cleared.
  static inline bool keyHave = false;

  Ref<GameObject> sprite1;  // icon of lock 0
  Ref<GameObject> sprite2;  // icon of lock 1
  Ref<AudioSource> source;
  Ref<AudioClip> keyTake;
  Ref<AudioClip> unlock;

  void TakeKey();
  // Lock `num` has been opened: its icon goes; the sound plays for any number.
  void Unlock(int num);

  static void Describe(TypeBuilder<KeyManager>& t);

 protected:
  void Awake() override;

 private:
  void Play(const Ref<AudioClip>& clip, const char* field);
};

// The lock of a locked door.
class UnlockDoor : public UsableItem {
  QH_OBJECT(UnlockDoor, UsableItem)

 public:
  int num = 0;  // which key icon the lock hides: 0 or 1
  Ref<RotateDoor> door;

  // Without the key nothing happens, and the lock can be tried again later.
  void Use() override;

  static void Describe(TypeBuilder<UnlockDoor>& t);
};

// The scene's key manager through the game controller, said once in the log for `asker` when either is
// missing.
KeyManager* SceneKeyManager(const Component& asker, std::string_view undone);

}  // namespace qh
