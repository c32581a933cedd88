#pragma once
// The other way out of the night: an atomic bomb in a box on the roof. Both bomb keys go into its panel, turn
// by themselves and arm the start button; pressing it ends the game with a beep, ten and a half seconds of
// waiting, the building gone with a bang, a shake, a white screen and the game-over panel.
#include <vector>

#include "items/usable_item.h"
#include "platform/core/describe.h"

namespace qh {

class AudioClip;
class AudioSource;
class BoxCollider;
class GameOver1;

class AtomicBomb : public UsableItem {
  QH_OBJECT(AtomicBomb, UsableItem)

 public:
  // The achievement the beep earns.
  static constexpr int kBombAchievement = 15;

  Ref<GameObject> bombPanel;
  Ref<GameObject> btnOff;        // the start button, not armed
  Ref<GameObject> btnOn;         // armed
  Ref<GameObject> withoutKey_1;  // the empty holes, which take a key when pressed
  Ref<GameObject> withoutKey_2;
  Ref<GameObject> withKey_1;  // a key in, not turned yet
  Ref<GameObject> withKey_2;
  Ref<GameObject> startKey_1;  // the keys turned to start
  Ref<GameObject> startKey_2;
  Ref<GameObject> whitePanel;
  std::vector<Ref<GameObject>> disable;  // what the explosion takes away
  int keyCounter = 0;                    // bomb keys picked up
  Ref<AudioSource> source;               // the panel's sounds; the explosion is the bomb object's own source
  Ref<AudioClip> btnClick;
  Ref<AudioClip> insKey;
  Ref<AudioClip> rotKey;
  Ref<AudioClip> pick;
  Ref<AudioClip> beep;
  Ref<GameOver1> go1;
  bool firstKeyHole = false;
  bool secondKeyHole = false;
  bool startAnnihilation = false;  // both keys are in
  bool animMove = false;           // the keys are turning: the panel stays open
  bool annihilationMove = false;   // the end has begun
  Ref<BoxCollider> bc;             // own, off while the panel is open

  void Use() override { OpenPanel(); }
  void OpenPanel();
  void ClosePanel();
  void InsertKey(bool first);
  void OffBtnSound();
  void OnBtnSound();

  static void Describe(TypeBuilder<AtomicBomb>& t);

 protected:
  void Awake() override;

 private:
  Routine StartBtn();
  Routine StartTheEnd();
  void ShakeCamera();
};

class TakeBombKey : public UsableItem {
  QH_OBJECT(TakeBombKey, UsableItem)

 public:
  Ref<AudioSource> source;
  Ref<AudioClip> clip;
  Ref<AtomicBomb> ab;
  bool take = false;

  void Use() override;

  static void Describe(TypeBuilder<TakeBombKey>& t);
};

}  // namespace qh
