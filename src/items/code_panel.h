#pragma once
// The keypad beside the zombie flat's locked door: four digits open it. The code is dealt onto the papers at
// the first game (see Paper); a wrong try clears the entry and asks for an interstitial.
#include <string>
#include <vector>

#include "items/usable_item.h"
#include "platform/core/describe.h"
#include "platform/ui/widgets.h"

namespace qh {

class AudioClip;
class AudioSource;
class BoxCollider;
class RotateDoor;

class CodePanel : public UsableItem {
  QH_OBJECT(CodePanel, UsableItem)

 public:
  static constexpr int kCodeLength = 4;

  Ref<RotateDoor> door;
  Ref<GameObject> codePanel;            // the keypad, hidden until used
  std::vector<Ref<Text>> numberScreen;  // one text per digit position
  std::string code = "0001";            // replaced by the papers' deal at creation
  std::string currentCode;              // what has been keyed so far
  Ref<AudioClip> click;
  Ref<AudioClip> error;
  Ref<AudioClip> success;
  Ref<GameObject> zombie;      // waits out of the world until the door opens
  Ref<GameObject> zombieRoom;  // likewise
  Ref<GameObject> needEnable;  // where they go when it does
  Ref<AudioSource> source;     // own, taken at creation
  Ref<BoxCollider> bc;         // own, what the player aims at
  bool open = false;           // solved

  void Use() override { OpenPanel(); }
  void OpenPanel();
  void Number(std::string number);
  void Delete();
  void OK();
  void ClosePanel();
  // Hands the door over to the player's presence: it opens and closes as he comes and goes.
  void OpenClosed();

  static void Describe(TypeBuilder<CodePanel>& t);

 protected:
  void Awake() override;

 private:
  void ClearEntry();
  void Play(const Ref<AudioClip>& clip);
};

}  // namespace qh
