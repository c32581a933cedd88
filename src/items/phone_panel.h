#pragma once
// The phones: any number of two to six digits rings for a while, then gives the busy tone and hangs up. The
// matrix phone, the first time it is picked up, silences its room and turns it into the matrix.
#include <string>
#include <vector>

#include "items/usable_item.h"
#include "platform/core/describe.h"

namespace qh {

class AudioClip;
class AudioSource;
class BoxCollider;
class Material;
class MeshRenderer;

class PhonePanel : public UsableItem {
  QH_OBJECT(PhonePanel, UsableItem)

 public:
  // The phone in use; every phone's close button hangs that one up.
  static inline Ref<PhonePanel> pp;

  Ref<GameObject> phonePanel;  // the keypad, with its background image
  std::string currentNumber;
  Ref<AudioClip> click;
  Ref<AudioClip> dozvon;        // ringing
  Ref<AudioClip> zanyato;       // busy
  Ref<AudioSource> gudokStart;  // the dial tone is its own clip; the others play on top
  Ref<BoxCollider> bc;          // own, taken at creation
  bool ring = false;            // ringing: digits are ignored
  bool matrix = false;
  Ref<GameObject> disableObj;
  std::vector<Ref<GameObject>> enableObj;
  std::vector<Ref<MeshRenderer>> inMatrix;
  Ref<Material> tumbaMatrix;
  Ref<AudioSource> source;  // the room's noise
  bool second = false;      // the matrix phone has done its change

  void Use() override;
  void OpenPanel();
  void PlusNumber(std::string number);
  void Cancel(int pos);
  void ClosePanel();

  static void Describe(TypeBuilder<PhonePanel>& t);

 protected:
  void Awake() override;

 private:
  Routine RingPhone();
  void EnterMatrix();

  RoutineHandle r;  // the ringing routine now running, if any
};

}  // namespace qh
