/*
 * Runs a phone's keypad from pick-up to hang-up. Opening shows the panel and starts the dial tone
 * or, on the matrix phone's first use, changes the room instead. Digits collect in a string, and
 * once there are enough a routine waits, rings, plays the busy tone and closes the panel. The
 * static `pp` names the phone last picked up, and ClosePanel resets that phone's state whichever
 * instance it is called on.
 */
#include "items/phone_panel.h"

#include "items/optional_refs.h"
#include "platform/audio/audio.h"
#include "platform/core/by_class_name.h"
#include "platform/core/report.h"
#include "platform/physics/colliders.h"
#include "platform/render/render_state.h"
#include "platform/ui/widgets.h"
#include "progress/game_controller.h"

namespace qh {
namespace {
constexpr Color kDialBackground{0, 0, 0, 0.39f};
constexpr Color kMatrixBackground{0, 0, 0, 1};
constexpr size_t kShortestNumber = 2;
constexpr size_t kLongestNumber = 6;
constexpr double kBeforeRinging = 1.5;
constexpr double kRinging = 8.9;
constexpr double kBusy = 4.8;
// How fast the matrix rain scrolls over the room's walls and furniture.
constexpr float kMatrixScrollSpeed = 0.1f;
}  // namespace

void PhonePanel::Awake() {
  bc = GetComponent<BoxCollider>();
}

void PhonePanel::Use() {
  // Set before the panel opens, since ClosePanel finds the collider to switch back on through
  // `pp`.
  pp = this;
  OpenPanel();
}

void PhonePanel::OpenPanel() {
  Image* background = phonePanel ? phonePanel->GetComponent<Image>() : nullptr;
  if (!matrix || second) {
    if (background) background->color = kDialBackground;
    if (AudioSource* tone = gudokStart.get()) tone->Play();
  } else {
    if (background) background->color = kMatrixBackground;
    EnterMatrix();
  }
  if (BoxCollider* c = bc.get()) c->SetEnabled(false);
  if (GameObject* panel = Need(*this, phonePanel, "phonePanel")) panel->SetActive(true);
  currentNumber.clear();
}

void PhonePanel::EnterMatrix() {
  if (GameController* controller = SceneController(*this, "the matrix phone counts no noise source"))
    controller->CountEliminatedNoiseSources();
  for (const Ref<MeshRenderer>& wall : inMatrix) {
    MeshRenderer* renderer = wall.get();
    if (!renderer) continue;
    renderer->SetMaterial(tumbaMatrix);
    // Added by class name and set by field name, so this code needs no header for the class, and a
    // rename there would go unnoticed by the compiler.
    if (Component* scroll = AddComponentOfClass(renderer->gameObject(), "MatrixRoom"))
      SetFieldByName(*scroll, "speed", Value(kMatrixScrollSpeed));
  }
  Show(disableObj, false);
  ShowAll(enableObj, true);
  PlayOnce(gudokStart, zanyato);
  if (AudioSource* noise = source.get()) noise->Stop();
  second = true;
}

void PhonePanel::PlusNumber(std::string number) {
  if (ring) return;
  // The first digit silences the dial tone; after Cancel the number is empty again and the next
  // digit counts as the first.
  if (currentNumber.empty())
    if (AudioSource* tone = gudokStart.get()) tone->Stop();
  currentNumber += number;
  PlayOnce(gudokStart, click);
  // No number is looked up: every one of two to six digits gets the same answer.
  if (currentNumber.size() < kShortestNumber || currentNumber.size() > kLongestNumber) return;
  // Each further digit up to the sixth starts the wait anew: 1, 2, then 3 a second later rings 2.5
  // seconds after the 2. A seventh digit returns above and leaves the routine running.
  StopCoroutine(r);
  r = StartCoroutine(RingPhone());
}

Routine PhonePanel::RingPhone() {
  co_await Seconds(kBeforeRinging);
  // Raised only after the wait, so digits can still be added until then.
  ring = true;
  PlayOnce(gudokStart, dozvon);
  co_await Seconds(kRinging);
  PlayOnce(gudokStart, zanyato);
  co_await Seconds(kBusy);
  // Reached 15.2 seconds after the last restart (1.5 + 8.9 + 4.8) if nobody hangs up sooner.
  ClosePanel();
}

void PhonePanel::Cancel(int) {
  // A ringing routine already on its way keeps going: the call was made.
  currentNumber.clear();
  PlayOnce(gudokStart, click);
}

void PhonePanel::ClosePanel() {
  if (PhonePanel* inUse = pp.get()) {
    inUse->ring = false;
    if (AudioSource* tone = inUse->gudokStart.get()) tone->Stop();
    inUse->StopAllCoroutines();
    if (BoxCollider* c = inUse->bc.get()) c->SetEnabled(true);
  }
  Show(phonePanel, false);
}

void PhonePanel::Describe(TypeBuilder<PhonePanel>& t) {
  t.StaticField("pp", &PhonePanel::pp);
  QH_FIELDS(t, phonePanel, currentNumber, click, dozvon, zanyato, gudokStart, bc, ring, matrix, disableObj,
            enableObj, inMatrix, tumbaMatrix, source, second)
      .Operation("OpenPanel", &PhonePanel::OpenPanel)
      .Operation("PlusNumber", &PhonePanel::PlusNumber)
      .Operation("Cancel", &PhonePanel::Cancel)
      .Operation("ClosePanel", &PhonePanel::ClosePanel)
      .Operation("RingPhone", &PhonePanel::RingPhone);
}

}  // namespace qh
