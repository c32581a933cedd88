/*
 * Lets the player work two kinds of doors. OpenDoor turns entering and leaving its volume into the
 * animator's "open" flag, each direction under its own switch. ClickOpenDoor responds to Use by
 * requesting the achievement where set, then passes the opening to its RotateDoor and destroys
 * itself.
 */
#include "building/open_door.h"

#include "building/rotate_door.h"
#include "platform/animation/animator_component.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/physics/colliders.h"
#include "progress/game_controller.h"

namespace qh {
namespace {
constexpr int kDetectiveAchievement = 12;
}  // namespace

void OpenDoor::SetOpen(bool open) {
  if (Animator* a = Need(*this, animator, "animator")) a->SetBool("open", open);
}

void OpenDoor::OnTriggerEnter(Collider& other) {
  if (useOpen && other.CompareTag("Player")) SetOpen(true);
}

void OpenDoor::OnTriggerExit(Collider& other) {
  if (useClose && other.CompareTag("Player")) SetOpen(false);
}

void OpenDoor::Describe(TypeBuilder<OpenDoor>& t) {
  t.Field("animator", &OpenDoor::animator)
      .Field("useOpen", &OpenDoor::useOpen)
      .Field("useClose", &OpenDoor::useClose);
}

void ClickOpenDoor::Use() {
  if (crimeAch) RequestAchievement(*this, kDetectiveAchievement);
  OpenDoor();
}

void ClickOpenDoor::OpenDoor() {
  if (RotateDoor* d = Need(*this, door, "door")) {
    // OpenForever(true) also switches the door's flat on and leaves the door working by its
    // trigger. Open(false) does neither, and swings only if the flat is already a current one.
    if (openForever)
      d->OpenForever(true);
    else
      d->Open(false);
  }
  engine().Destroy(this);
}

void ClickOpenDoor::Describe(TypeBuilder<ClickOpenDoor>& t) {
  t.Field("openForever", &ClickOpenDoor::openForever)
      .Field("door", &ClickOpenDoor::door)
      .Field("crimeAch", &ClickOpenDoor::crimeAch)
      .Operation("OpenDoor", &ClickOpenDoor::OpenDoor);
}

}  // namespace qh
