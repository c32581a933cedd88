/*
 * Takes the bomb from found keys to the end of the game. TakeBombKey raises keyCounter, InsertKey
 * checks that count against the two holes, and the second key in starts StartBtn, which turns the
 * keys and arms the button. OnBtnSound then closes the panel and starts StartTheEnd, whose waits
 * lead up to GameOver. The flags startAnnihilation, animMove and annihilationMove hold these steps
 * in order, so the methods set them before starting the coroutine they guard.
 */
#include "items/atomic_bomb.h"

#include "items/optional_refs.h"
#include "platform/animation/camera_shaker.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/physics/colliders.h"
#include "platform/render/render_state.h"
#include "platform/services/analytics.h"
#include "progress/game_controller.h"
#include "progress/game_over.h"

namespace qh {
namespace {
constexpr float kPanelVolume = 1.5f;
constexpr float kBeepVolume = 0.4f;
// Waits in real seconds: the first two belong to StartBtn, the other three to StartTheEnd.
constexpr double kBeforeTurn = 0.3;
constexpr double kTurnToArmed = 0.5;
constexpr double kBeepToBang = 10.5;
constexpr double kBangToFlash = 0.6;
constexpr double kFlashToEnd = 3;
// The four arguments ShakeCamera hands to ShakeOnce, in call order.
struct Shake {
  float magnitude, roughness, fadeIn, fadeOut;
};
constexpr Shake kBlast{10, 10, 0.2f, 1};
}  // namespace

void AtomicBomb::Awake() {
  bc = GetComponent<BoxCollider>();
}

// Rebuilds the panel's pictures from the flags at each opening, so a panel closed with one key in
// shows that key again.
void AtomicBomb::OpenPanel() {
  if (annihilationMove) return;
  if (startAnnihilation) {
    Show(btnOn, true);
    Show(startKey_1, true);
    Show(startKey_2, true);
    ShowAll({btnOff, withoutKey_1, withKey_1, withoutKey_2, withKey_2}, false);
  } else {
    Show(btnOff, true);
    ShowAll({btnOn, startKey_1, startKey_2}, false);
    Show(withoutKey_1, !firstKeyHole);
    Show(withKey_1, firstKeyHole);
    Show(withoutKey_2, !secondKeyHole);
    Show(withKey_2, secondKeyHole);
  }
  if (BoxCollider* c = bc.get()) c->SetEnabled(false);
  if (GameObject* panel = Need(*this, bombPanel, "bombPanel")) panel->SetActive(true);
}

void AtomicBomb::ClosePanel() {
  // While the keys turn the request is dropped, not kept for later: the panel has to be closed
  // again once StartBtn is done.
  if (animMove) return;
  if (BoxCollider* c = bc.get()) c->SetEnabled(true);
  Show(bombPanel, false);
}

void AtomicBomb::InsertKey(bool first) {
  bool& hole = first ? firstKeyHole : secondKeyHole;
  const bool otherHole = first ? secondKeyHole : firstKeyHole;
  // A key for this hole is one the player holds that is not in the other hole already; a filled hole takes
  // no second key.
  const bool spareKey = otherHole ? keyCounter == 2 : keyCounter > 0;
  // keyCounter is not lowered when a key goes in. With one key found and the first hole filled,
  // the second hole needs a count of 2, so 1 is refused.
  if (!hole && spareKey) {
    PlayOnce(source, insKey, kPanelVolume);
    hole = true;
    Show(first ? withoutKey_1 : withoutKey_2, false);
    Show(first ? withKey_1 : withKey_2, true);
  }
  // InsertKey can be called again with both holes full; the startAnnihilation test keeps StartBtn
  // from running twice.
  if (firstKeyHole && secondKeyHole && !startAnnihilation) {
    startAnnihilation = true;
    animMove = true;
    StartCoroutine(StartBtn());
  }
}

// The button is armed 0.8 s after the second key goes in: 0.3 s until the keys turn and 0.5 s more
// until the button changes.
Routine AtomicBomb::StartBtn() {
  // Real time: the keys turn even while the game stands still.
  co_await RealSeconds(kBeforeTurn);
  PlayOnce(source, rotKey, kPanelVolume);
  ShowAll({withKey_1, withKey_2}, false);
  ShowAll({startKey_1, startKey_2}, true);
  co_await RealSeconds(kTurnToArmed);
  PlayOnce(source, pick, kPanelVolume);
  Show(btnOff, false);
  Show(btnOn, true);
  // Cleared last: until here ClosePanel does nothing and a press of the armed button only clicks.
  animMove = false;
}

void AtomicBomb::OffBtnSound() {
  PlayOnce(source, btnClick, kPanelVolume);
}

void AtomicBomb::OnBtnSound() {
  PlayOnce(source, btnClick, kPanelVolume);
  // The armed button is shown only once the keys have turned; a press that comes any other way (a stale
  // binding, a second press) must not start the end again or without the keys.
  if (annihilationMove || !startAnnihilation || animMove) return;
  annihilationMove = true;
  // This close cannot be refused, as the check above has ruled out animMove.
  ClosePanel();
  StartCoroutine(StartTheEnd());
}

// Prefers the shaker on the main camera and falls back to one found in the scene. With neither,
// the problem is reported and the ending carries on.
void AtomicBomb::ShakeCamera() {
  CameraShaker* shaker = nullptr;
  if (Camera* main = Camera::Main(engine())) shaker = main->gameObject().GetComponent<CameraShaker>();
  if (!shaker) shaker = engine().FindObjectOfType<CameraShaker>();
  if (!shaker) {
    ReportProblem(*this, "no camera shaker in the scene; the blast does not shake the view");
    return;
  }
  shaker->ShakeOnce(kBlast.magnitude, kBlast.roughness, kBlast.fadeIn, kBlast.fadeOut);
}

// Counted from the press: beep at 0 s, bang at 10.5 s, shake and white screen at 11.1 s, game over
// at 14.1 s.
Routine AtomicBomb::StartTheEnd() {
  PlayOnce(source, beep, kBeepVolume);
  RequestAchievement(*this, kBombAchievement);
  co_await RealSeconds(kBeepToBang);
  ShowAll(disable, false);
  if (AudioSource* blast = GetComponent<AudioSource>()) blast->Play();
  co_await RealSeconds(kBangToFlash);
  ShakeCamera();
  Show(whitePanel, true);
  co_await RealSeconds(kFlashToEnd);
  // Sent before go1 is looked up, so the event goes out even when the game-over panel is missing.
  engine().analytics().Send("Annihilation GameOver");
  if (GameOver1* end = Need(*this, go1, "go1")) end->GameOver(true);
}

void AtomicBomb::Describe(TypeBuilder<AtomicBomb>& t) {
  QH_FIELDS(t, bombPanel, btnOff, btnOn, withoutKey_1, withoutKey_2, withKey_1, withKey_2, startKey_1,
            startKey_2, whitePanel, disable, keyCounter, source, btnClick, insKey, rotKey, pick, beep, go1,
            firstKeyHole, secondKeyHole, startAnnihilation, animMove, annihilationMove, bc)
      .Operation("OpenPanel", &AtomicBomb::OpenPanel)
      .Operation("ClosePanel", &AtomicBomb::ClosePanel)
      .Operation("InsertKey", &AtomicBomb::InsertKey)
      .Operation("OffBtnSound", &AtomicBomb::OffBtnSound)
      .Operation("OnBtnSound", &AtomicBomb::OnBtnSound)
      .Operation("StartBtn", &AtomicBomb::StartBtn)
      .Operation("StartTheEnd", &AtomicBomb::StartTheEnd);
}

void TakeBombKey::Use() {
  if (take) return;
  AtomicBomb* bomb = Need(*this, ab, "ab");
  if (!bomb) return;  // a key that counts for no bomb stays where it lies
  // Set before the count goes up, so using the same key again adds nothing.
  take = true;
  ++bomb->keyCounter;
  PlayOnce(source, clip);
  engine().Destroy(&gameObject());
}

void TakeBombKey::Describe(TypeBuilder<TakeBombKey>& t) {
  QH_FIELDS(t, source, clip, ab, take);
}

}  // namespace qh
