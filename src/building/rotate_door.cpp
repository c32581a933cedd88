/*
 * Swings a hinged leaf between the closed pose a and the open pose b, and ties the doorway to the
 * flat behind it. Calls and trigger events set opening or closing, which exclude each other, and
 * Update turns the leaf a step per frame until its yaw matches. Whether a door may open depends on
 * the current and second flat held in EnableObjects. Those and enterTrig are static, so walking
 * through one door affects what the others do.
 */
#include "building/rotate_door.h"

#include <algorithm>
#include <cmath>

#include "building/door_bell.h"
#include "building/enable_objects.h"
#include "items/key_hand_ik.h"
#include "platform/core/report.h"
#include "platform/core/transform.h"
#include "platform/physics/colliders.h"
#include "platform/render/render_state.h"
#include "player/player_weapons.h"
#include "progress/game_controller.h"

namespace qh {
namespace {

// A turn ends once the leaf's yaw is this close to the target's, in degrees.
constexpr float kYawReached = 0.1f;

// Yaws compared the short way round: a door closing onto 0 from 359.95 has arrived, though the literal
// difference of the two readings is nearly a full turn.
bool SameYaw(const Transform& x, const Transform& y) {
  return std::abs(DeltaAngle(x.eulerAngles().y, y.eulerAngles().y)) < kYawReached;
}

}  // namespace

void RotateDoor::Start() {
  Need(*this, door, "door");
  Need(*this, a, "a");
  Need(*this, b, "b");
}

void RotateDoor::Update() {
  Transform* leaf = door.get();
  if (!leaf) return;
  float dt = engine().time().deltaTime;
  if (opening) {
    if (Transform* open = b.get()) TurnOpen(*leaf, *open, dt);
  } else if (closing) {
    if (Transform* shut = a.get()) TurnClosed(*leaf, *shut, dt);
  }
}

void RotateDoor::TurnOpen(Transform& leaf, Transform& open, float dt) {
  // change records that the opening has been announced, so ChangeGiving runs once per opening and
  // once at the following close, not every frame.
  if (senior && !change) {
    senior->ChangeGiving();
    change = true;
  }
  // Despite its name this counts up. Slerp starts from the present rotation, so the fraction
  // applies to the angle still left: with speed 1 and frames of 0.02 s, first 2% of it, then 4%,
  // and so on.
  timeLeft += dt;
  leaf.SetRotation(Quat::Slerp(leaf.rotation(), open.rotation(), std::min(timeLeft * speed, 1.f)));
  // The weight follows the angle still to go: 90 degrees gives 100, 45 gives 50, and it reaches 0
  // with the door fully open.
  if (SkinnedMeshRenderer* mesh = smr.get())
    mesh->SetBlendShapeWeight(0, Quat::Angle(leaf.rotation(), open.rotation()) / 9 * 10);
  // A leaf still on its way after a second carries on with small fractions again.
  if (timeLeft > 1) timeLeft = 0;
  if (SameYaw(leaf, open)) {
    // Removes the last fraction of a degree, so the leaf rests exactly on the target.
    leaf.SetRotation(open.rotation());
    opening = false;
    timeLeft = 0;
  }
}

void RotateDoor::TurnClosed(Transform& leaf, Transform& shut, float dt) {
  if (senior && change) {
    senior->ChangeGiving();
    change = false;
  }
  SkinnedMeshRenderer* mesh = smr.get();
  if (mesh && timeLeft == 0) mesh->SetBlendShapeWeight(0, 100);
  timeLeft += dt;
  leaf.SetRotation(Quat::Slerp(leaf.rotation(), shut.rotation(), std::min(timeLeft * speed, 1.f)));
  // This works out as 100 less the angle: 10 with 90 degrees to go, 100 when shut.
  if (mesh) mesh->SetBlendShapeWeight(0, (1 - Quat::Angle(leaf.rotation(), shut.rotation()) / 100) * 100);
  if (timeLeft > 1) timeLeft = 0;
  if (ClosedNow()) {
    closing = false;
    timeLeft = 0;
  }
}

// More than a question: when the yaw is near enough it also snaps the leaf onto the closed pose.
// It leaves the closing flag to the caller and returns false while either transform is missing.
bool RotateDoor::ClosedNow() {
  Transform* leaf = door.get();
  Transform* shut = a.get();
  if (!leaf || !shut || !SameYaw(*leaf, *shut)) return false;
  leaf->SetRotation(shut->rotation());
  return true;
}

void RotateDoor::Open(bool en) {
  // Done before the test below, so that the test reads the shared flats as this call leaves them.
  if (en) EnableObject();
  // Only a door into a room the player is in (or of none, while no room is) swings open.
  if (EnableObjects::enObjNow == enableObjects || EnableObjects::enObjDouble == enableObjects) {
    // Starts the turn afresh and overrides a close under way. If the test fails, such a close
    // carries on.
    timeLeft = 0;
    opening = true;
    closing = false;
  }
}

void RotateDoor::OpenForever(bool en) {
  // Both switches stay on even if Open declines this time, so the next walk into the volume tries
  // again.
  openByTrigger = true;
  closeByTrigger = true;
  Open(en);
}

// Unlike Open, closing asks nothing about the flats.
void RotateDoor::StartClosing() {
  timeLeft = 0;
  opening = false;
  closing = true;
}

void RotateDoor::Close() {
  StartClosing();
}

void RotateDoor::EnableObject() {
  if (EnableObjects* flat = enableObjects.get()) flat->EnableObjs(true);
}

PlayerWeapons* RotateDoor::Weapons() {
  GameController* controller = GameController::Instance.get();
  PlayerWeapons* weapons = controller ? controller->playerWeapons.get() : nullptr;
  // Asked every physics step the player stands in the doorway: say it once.
  if (!weapons && !reportedNoWeapons_) {
    reportedNoWeapons_ = true;
    ReportProblem(*this, "hideWeapon is set, but there is no GameController with playerWeapons");
  }
  return weapons;
}

void RotateDoor::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (frontDoor) {
    // Still inside another front door's volume: this flat is the second one.
    if (enterTrig)
      EnableObjects::enObjDouble = enableObjects;
    else
      enterTrig = true;
  }
  if (openByTrigger) {
    Open(true);
    return;
  }
  // A door that waits to be opened makes its flat the current one now, without switching it on.
  if (!EnableObjects::enObjDouble && EnableObjects::enObjNow != enableObjects) {
    // The old flat is reached through the shared reference, so it must be switched off before that
    // is overwritten. A door without a flat leaves none current.
    if (EnableObjects* previous = EnableObjects::enObjNow.get()) previous->DisableObjs();
    EnableObjects::enObjNow = enableObjects;
  }
}

// Repeated while the player stands there, so a weapon drawn in the doorway is put away again;
// leaving calls PrevWeapon.
void RotateDoor::OnTriggerStay(Collider& other) {
  if (!hideWeapon || !other.CompareTag("Player")) return;
  if (PlayerWeapons* weapons = Weapons())
    if (weapons->currentWeapon != 0) weapons->StartSelectWeapon(0, false, false);
}

void RotateDoor::OnTriggerExit(Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (frontDoor) {
    // With a second flat set, the player is still inside another front door's volume, so enterTrig
    // stays true.
    if (EnableObjects::enObjDouble)
      EnableObjects::FlipFlop(enableObjects.get());
    else
      enterTrig = false;
  }
  if (hideWeapon)
    if (PlayerWeapons* weapons = Weapons()) weapons->PrevWeapon();
  if (closeByTrigger) {
    if (!openByTrigger)
      if (DoorBell* bell = doorbell.get()) bell->StopCor();
    // On a door already shut this lasts one frame: ClosedNow finds the yaw matching and closing is
    // cleared.
    StartClosing();
  }
}

void RotateDoor::Describe(TypeBuilder<RotateDoor>& t) {
  // Registered as static because one value serves all the doors.
  t.StaticField("enterTrig", &RotateDoor::enterTrig)
      .Field("door", &RotateDoor::door)
      .Field("speed", &RotateDoor::speed)
      .Field("a", &RotateDoor::a)
      .Field("b", &RotateDoor::b)
      .Field("enableObjects", &RotateDoor::enableObjects)
      .Field("smr", &RotateDoor::smr)
      .Field("openByTrigger", &RotateDoor::openByTrigger)
      .Field("closeByTrigger", &RotateDoor::closeByTrigger)
      .Field("opening", &RotateDoor::opening)
      .Field("closing", &RotateDoor::closing)
      .Field("hideWeapon", &RotateDoor::hideWeapon)
      .Field("doorbell", &RotateDoor::doorbell)
      .Field("frontDoor", &RotateDoor::frontDoor)
      .Field("senior", &RotateDoor::senior)
      .Field("change", &RotateDoor::change)
      .Field("timeLeft", &RotateDoor::timeLeft)
      .Operation("Open", &RotateDoor::Open)
      .Operation("OpenForever", &RotateDoor::OpenForever)
      .Operation("Close", &RotateDoor::Close)
      .Operation("EnableObject", &RotateDoor::EnableObject)
      .Operation("ClosedNow", &RotateDoor::ClosedNow);
}

}  // namespace qh
