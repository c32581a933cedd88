#include "building/door_bell.h"

#include "ads/ad_requests.h"
#include "building/rotate_door.h"
#include "items/room_reactions.h"
#include "platform/animation/animator_component.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/physics/colliders.h"
#include "platform/services/analytics.h"

namespace qh {
namespace {
// The mixer's low-pass cut-off that the neighbours' doors put back, in hertz.
constexpr const char* kLowpass = "LowpassSimple";
constexpr float kLowpassHz = 1500;
}  // namespace

void DoorBell::Ring() {
  if (auto* bell = GetComponent<AudioSource>())
    bell->Play();
  else
    ReportProblem(*this, "there is no AudioSource on the bell; it rings unheard");
  if (auto* zombie = GetComponent<ZombieSound>()) zombie->Sound();
  engine().analytics().Send("Ring To " + neighbor);
  // At most one answer per bell is on its way.
  if (!alreadyRing && doorNeighbor && itsWork) StartCoroutine(OpenDoor());
}

Routine DoorBell::OpenDoor() {
  alreadyRing = true;
  if (RotateDoor* door = doorNeighbor.get()) door->EnableObject();
  co_await Seconds(1);
  AskForInterstitial(*this, Ads::Chartboost);
  co_await Seconds(delayBeforeOpen - 1);
  RotateDoor* door = Need(*this, doorNeighbor, "doorNeighbor");
  if (!door) co_return;
  if (again) {
    door->Open(false);
    alreadyRing = false;
  } else {
    door->OpenForever(false);  // from now on it opens with the player's presence; later rings only ring
  }
}

void DoorBell::StopCor() {
  StopAllCoroutines();
  if (again) alreadyRing = false;
}

void DoorBell::Describe(TypeBuilder<DoorBell>& t) {
  QH_FIELDS(t, delayBeforeOpen, doorNeighbor, neighbor, again, itsWork, alreadyRing)
      .Operation("Ring", &DoorBell::Ring)
      .Operation("StopCor", &DoorBell::StopCor)
      .Operation("OpenDoor", &DoorBell::OpenDoor);
}

void DoorNeighbor::SetLowpass() {
  AudioMixer* mixer = Need(*this, masterMixer, "masterMixer");
  if (mixer && !mixer->SetFloat(kLowpass, kLowpassHz))
    ReportProblem(*this, "the mixer \"" + mixer->name + "\" exposes no \"" + kLowpass + "\"");
}

void DoorNeighbor::Start() {
  SetLowpass();
}

void DoorNeighbor::OnTriggerExit(Collider& other) {
  if (!other.CompareTag("Player")) return;
  // A pending answer is called off; the bell is not made ready here (the door's own volume does that for a
  // per-visit bell when the player leaves it).
  if (DoorBell* bell = Need(*this, doorBell, "doorBell")) bell->StopAllCoroutines();
  if (Animator* door = Need(*this, animator, "animator")) door->SetBool("open", false);
  StartCoroutine("LowpassSimple");
}

Routine DoorNeighbor::LowpassSimple() {
  co_await Seconds(1);
  SetLowpass();
}

void DoorNeighbor::Describe(TypeBuilder<DoorNeighbor>& t) {
  QH_FIELDS(t, animator, doorBell, masterMixer).Operation("LowpassSimple", &DoorNeighbor::LowpassSimple);
}

}  // namespace qh
