#include "building/enable_objects.h"

#include <algorithm>

#include "building/rotate_door.h"
#include "items/cake.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"

namespace qh {
namespace {
// The cake flat shows its first four entries (the waiting table, the room, the guests, the cake to take)
// until the cake is back; afterwards all but the waiting table.
constexpr size_t kBeforeTheCake = 4;
}  // namespace

void EnableObjects::Start() {
  if (startEnable) enObjNow = this;
}

void EnableObjects::EnableObjs(bool dis) {
  if (dis) {
    if (!enObjDouble) {
      if (enObjNow != this)
        if (EnableObjects* previous = enObjNow.get()) previous->DisableObjs();
      enObjNow = this;
    }
    if (disIE) {
      StopCoroutine(disIE);
      disIE = {};
    }
  }
  ShowContents();
}

void EnableObjects::SetContents(size_t from, size_t to, bool on) {
  for (size_t i = from; i < std::min(to, gos.size()); ++i)
    if (GameObject* o = gos[i].get()) o->SetActive(on);
}

void EnableObjects::ShowContents() {
  CakeIsFake* cake = GetComponent<CakeIsFake>();
  if (!cake) {
    SetContents(0, gos.size(), true);
    return;
  }
  if (cake->HaveCake()) {
    SetContents(0, 1, false);
    SetContents(1, gos.size(), true);
  } else {
    SetContents(0, kBeforeTheCake, true);
  }
}

void EnableObjects::DisableObjs() {
  disIE = StartCoroutine(DisIE());
}

void EnableObjects::FlipFlop(EnableObjects* eo) {
  EnableObjects* second = enObjDouble.get();
  if (second && second == eo) {
    second->DisableObjs();
  } else {
    if (EnableObjects* current = enObjNow.get()) current->DisableObjs();
    enObjNow = enObjDouble;
  }
  enObjDouble = nullptr;
}

Routine EnableObjects::DisIE() {
  RotateDoor* frontDoor = Need(*this, door, "door");
  if (!frontDoor) co_return;  // without a door to wait for, the contents stay on rather than vanish in view
  while (!frontDoor->ClosedNow()) {
    co_await NextFrame();
    frontDoor = door.get();
    if (!frontDoor) co_return;
  }
  SetContents(0, gos.size(), false);
}

bool EnableObjects::switchOffPending() const {
  return disIE && engine().routines().IsRunning(disIE);
}

void EnableObjects::Describe(TypeBuilder<EnableObjects>& t) {
  t.StaticField("enObjNow", &EnableObjects::enObjNow)
      .StaticField("enObjDouble", &EnableObjects::enObjDouble)
      .Field("door", &EnableObjects::door)
      .Field("gos", &EnableObjects::gos)
      .Field("startEnable", &EnableObjects::startEnable)
      .ReadOnly("switchOffPending", &EnableObjects::switchOffPending)
      .Operation("EnableObjs", &EnableObjects::EnableObjs)
      .Operation("DisableObjs", &EnableObjects::DisableObjs)
      .Operation("DisIE", &EnableObjects::DisIE);
}

}  // namespace qh
