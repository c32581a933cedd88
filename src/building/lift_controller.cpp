#include "building/lift_controller.h"

#include <string>

#include "ads/ad_requests.h"
#include "building/sounds_on_floor.h"
#include "items/puddle.h"
#include "platform/core/by_name.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/core/transform.h"
#include "platform/services/analytics.h"
#include "platform/services/debug_log.h"
#include "progress/game_controller.h"

namespace qh {
namespace {

// The cabin sets off a second after the press: two half-second waits, as the doors take their time.
constexpr double kStartWait = 0.5;
// How long the puddle scene waits after an arrival before it arms its clean-up again.
constexpr double kPuddleRearm = 5.81;

SoundsOnFloor* Soundscape(const Component& asker) {
  GameController* controller = SceneController(asker, "the soundscape does not follow the lift");
  return controller ? Need(*controller, controller->soundsOnFloor, "soundsOnFloor") : nullptr;
}

}  // namespace

Lift* LiftController::currentLift() {
  return currentLift_ && *currentLift_ < lift.size() ? &lift[*currentLift_] : nullptr;
}

Lift LiftController::CurrentLiftRecord() const {
  return currentLift_ && *currentLift_ < lift.size() ? lift[*currentLift_] : Lift{};
}

Lift* LiftController::FindCurrentLift(int floor) {
  for (size_t i = 0; i < lift.size(); ++i) {
    if (lift[i].floor != floor) continue;
    currentLift_ = i;
    engine().log().Log(std::to_string(floor));
    return &lift[i];
  }
  return nullptr;
}

void LiftController::Play(const Ref<AudioClip>& clip) {
  AudioSource* source = liftFX.get();
  if (!source) return;
  source->clip = clip;
  source->Play();
}

void LiftController::CallCabin(int floor) {
  if (used) return;
  ++counterPee;
  if (counterPee == numOfPee && !check) {
    if (GameObject* o = pee.get()) o->SetActive(true);
    if (GameObject* o = pool.get()) o->SetActive(true);
  }
  used = true;
  FindCurrentLift(floor);
  StartCoroutine(CabineMove());
  pressInside = false;
  engine().analytics().Send("Press Lift Call From " + std::to_string(floor) + " Floor ");
}

void LiftController::GoCabin(int floor) {
  if (used) return;
  used = true;
  CloseDoors(door);
  Play(doorClose);
  // Before the first call the cabin stands at no floor the lift knows of: there is no landing to close and
  // no floor to fade out, but the ride itself goes ahead.
  if (Lift* departure = currentLift()) {
    CloseDoors(departure->door);
    engine().log().Log("currentLift.floor " + std::to_string(departure->floor));
    if (SoundsOnFloor* soundscape = Soundscape(*this)) soundscape->SoundOff(departure->floor);
  }
  FindCurrentLift(floor);
  StartCoroutine(CabineMove());
  pressInside = true;
  engine().analytics().Send("Press Inside Lift To " + std::to_string(floor) + " Floor ");
  AskForInterstitial(*this, Ads::Chartboost);
}

Routine LiftController::CabineMove() {
  co_await Seconds(kStartWait);
  co_await Seconds(kStartWait);
  Lift* target = currentLift();
  Transform* body = cabin.get();
  Transform* stop = target ? target->marker.get() : nullptr;
  if (!body || !stop) {
    // A lift with nowhere to go would stay busy for good; free it and say what the scene lacks.
    ReportProblem(*this, !body ? "cabin is not set; the lift cannot move"
                               : "no stop marker for the chosen floor; the lift cannot move");
    used = false;
    co_return;
  }
  cabinMoved = true;
  startTime = static_cast<float>(engine().time().time);
  startMarker = body->position();
  endMarker = stop->position();
  journeyLength = Distance(startMarker, endMarker);
  Play(liftMove);
}

void LiftController::Update() {
  if (!cabinMoved) return;
  Transform* body = cabin.get();
  if (!body) return;
  const float travelled = static_cast<float>(engine().time().time - startTime) * speed;
  // A ride to the floor the cabin stands at has no length: it has arrived, rather than divide 0 by 0 into a
  // position of NaN on the first frame of travel.
  const float fraction = journeyLength > 0 ? Clamp01(travelled / journeyLength) : 1.f;
  body->SetPosition(startMarker + (endMarker - startMarker) * fraction);
  if (NearlyEqual(body->position(), endMarker)) Arrive();
}

void LiftController::Arrive() {
  // On the marker itself, not a rounding step short of it.
  if (Transform* body = cabin.get()) body->SetPosition(endMarker);
  cabinMoved = false;
  Play(liftEnd);
  StartCoroutine(OpenDoorPrimary());
  StartCoroutine(OpenDoorSecondary());
  Lift* arrival = currentLift();
  if (!arrival) return;
  if (SoundsOnFloor* soundscape = Soundscape(*this)) soundscape->SoundOn(arrival->floor);
  // For the lift achievement, which only rides chosen in the cabin count towards.
  if (pressInside) SendMessage(gameObject(), "GoLift", Value(arrival->floor));
}

Routine LiftController::OpenDoorPrimary() {
  co_await Seconds(delayBeforeOpenPrimaryDoors);
  if (Lift* landing = currentLift()) OpenDoors(landing->door);
  Play(doorOpen);
}

Routine LiftController::OpenDoorSecondary() {
  co_await Seconds(delayBeforeOpenSecondaryDoors);
  OpenDoors(door);
  used = false;
  GameObject* pisser = pee.get();
  if (!pisser || !pisser->activeSelf()) co_return;
  if (TriggerCheckPee* cleanUp = tcp.get()) cleanUp->StopCor();
  co_await Seconds(kPuddleRearm);
  if (!check) co_return;
  if (TriggerCheckPee* cleanUp = tcp.get()) {
    cleanUp->gameObject().SetActive(true);
    cleanUp->StartDeact();
  }
}

void Lift::Describe(TypeBuilder<Lift>& t) {
  t.Field("floor", &Lift::floor).Field("door", &Lift::door).Field("marker", &Lift::marker);
}

void LiftController::Describe(TypeBuilder<LiftController>& t) {
  t.Field("pee", &LiftController::pee)
      .Field("pool", &LiftController::pool)
      .Field("tcp", &LiftController::tcp)
      .Field("numOfPee", &LiftController::numOfPee)
      .Field("counterPee", &LiftController::counterPee)
      .Field("doorClose", &LiftController::doorClose)
      .Field("doorOpen", &LiftController::doorOpen)
      .Field("liftEnd", &LiftController::liftEnd)
      .Field("liftMove", &LiftController::liftMove)
      .Field("liftFX", &LiftController::liftFX)
      .Field("lift", &LiftController::lift)
      .Field("cabin", &LiftController::cabin)
      .Field("door", &LiftController::door)
      .Field("delayBeforeOpenPrimaryDoors", &LiftController::delayBeforeOpenPrimaryDoors)
      .Field("delayBeforeOpenSecondaryDoors", &LiftController::delayBeforeOpenSecondaryDoors)
      .Field("used", &LiftController::used)
      .ReadOnly("currentLift", &LiftController::CurrentLiftRecord)
      .Field("pressInside", &LiftController::pressInside)
      .Field("check", &LiftController::check)
      .Field("speed", &LiftController::speed)
      .Field("cabinMoved", &LiftController::cabinMoved)
      .Field("startMarker", &LiftController::startMarker)
      .Field("endMarker", &LiftController::endMarker)
      .Field("startTime", &LiftController::startTime)
      .Field("journeyLength", &LiftController::journeyLength)
      .Operation("CallCabin", &LiftController::CallCabin)
      .Operation("GoCabin", &LiftController::GoCabin)
      .Operation("NeedCheck", &LiftController::NeedCheck)
      .Operation("CabineMove", &LiftController::CabineMove)
      .Operation("OpenDoorPrimary", &LiftController::OpenDoorPrimary)
      .Operation("OpenDoorSecondary", &LiftController::OpenDoorSecondary);
}

}  // namespace qh
