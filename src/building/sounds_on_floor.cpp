/*
 * Moves the volumes of two floor groups, the one the player is on and the one left last, by
 * coroutine fades. A stair change first settles the fades of the change before it, then shifts the
 * groups and starts a new pair, one up and one down. The lift sets one group per call and fades it
 * as a whole. The fades find their sources through the two group fields, so a field has to be set
 * before its fade starts.
 */
#include "building/sounds_on_floor.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/report.h"

namespace qh {
namespace {

// The soundscape starts on the player's home floor, 3, taken from the flight above it.
constexpr size_t kStartFlight = 2;
constexpr int kTopFloor = 5;

VolumeAndAuido RecordOf(const FloorGroup& group) {
  const VolumeAndAuido* g = group.get();
  return g ? *g : VolumeAndAuido{};
}

}  // namespace

// Points into the flight's own record, not at a copy; null when no flight is set, which callers
// use as the test for an unset group.
VolumeAndAuido* FloorGroup::get() const {
  FloorAudio* owner = flight.get();
  if (!owner) return nullptr;
  return high ? &owner->highFloor : &owner->lowFloor;
}

FloorGroup SoundsOnFloor::GroupOfFloor(int floor) const {
  if (floor < 1 || floor > kTopFloor) return {};
  // Floor 1 exists only below the first flight; every other floor is taken from the flight below it.
  const size_t flight = floor == 1 ? 0 : static_cast<size_t>(floor - 2);
  // Floor 5 needs floors[3], so with only three flights in the list it comes back unset like an
  // unknown number.
  if (flight >= floors.size()) return {};
  // Floor 3 gives floors[1] with high set, while Start reaches the same floor as the low side of
  // floors[2].
  return FloorGroup{floors[flight], floor != 1};
}

void SoundsOnFloor::Start() {
  for (size_t i = 0; i < floors.size(); ++i) {
    FloorAudio* flight = floors[i].get();
    if (!flight) {
      ReportMissing(*this, "floors[" + std::to_string(i) + "]");
      continue;
    }
    // All the silencing has to come before the home floor is raised below: its sources are listed
    // in the neighbouring flight's highFloor too, and a later pass would mute them again.
    SetSources(flight->lowFloor.audioSource, {}, 0);
    SetSources(flight->highFloor.audioSource, {}, 0);
  }
  if (kStartFlight >= floors.size() || !floors[kStartFlight]) {
    ReportProblem(*this, "floors has no flight above floor 3; the soundscape has no floor to start on");
    // currentFloor stays unset here; its get() gives null and the fades then change nothing.
    return;
  }
  currentFloor = FloorGroup{floors[kStartFlight], false};
  // Cannot be null: the check above has found the flight set.
  VolumeAndAuido& home = *currentFloor.get();
  SetSources(home.audioSource, home.volumes);
  SetSources(home.audioSourceDopHigh, home.volDopHigh);
  SetSources(home.audioSourceDopLow, home.volDopLow);
}

// Settling comes first because it reads currentFloor, lastFloor and lastHigher as the previous
// change left them. Climbing from 3 to 4 and at once on to 5 puts 4 at its full volumes and 3 at
// half, and only then makes 4 the last floor and 5 the current one.
void SoundsOnFloor::StartChange(FloorGroup audioNew, bool isHigher) {
  // Cut the last stair fades short, at the volumes they would have ended on.
  if (soundUp) {
    StopCoroutine(soundUp);
    if (VolumeAndAuido* g = currentFloor.get()) {
      SetSources(g->audioSource, g->volumes);
      if (lastHigher)
        SetSources(g->audioSourceDopHigh, g->volDopHigh);
      else
        SetSources(g->audioSourceDopLow, g->volDopLow);
    }
  }
  if (soundDown) {
    StopCoroutine(soundDown);
    if (VolumeAndAuido* g = lastFloor.get()) {
      SetSources(g->audioSource, g->volumes, 0.5f);
      SetSources(lastHigher ? g->audioSourceDopLow : g->audioSourceDopHigh, {}, 0);
    }
  }
  lastHigher = isHigher;
  lastFloor = currentFloor;
  currentFloor = audioNew;
  SoundUp(isHigher);
  SoundDown(isHigher);
}

void SoundsOnFloor::SoundUp(bool isHigher) {
  // The handle lets the next StartChange stop this fade and settle its volumes.
  soundUp = StartCoroutine(IESoundUp(isHigher));
}

void SoundsOnFloor::SoundDown(bool isHigher) {
  soundDown = StartCoroutine(IESoundDown(isHigher));
}

void SoundsOnFloor::SoundOn(int floor) {
  FloorGroup group = GroupOfFloor(floor);
  // An unknown floor returns before currentFloor is touched, so a wrong number leaves the running
  // soundscape as it was.
  if (!group.get()) return;
  currentFloor = group;
  StartCoroutine(SoundOnLift());
}

void SoundsOnFloor::SoundOff(int floor) {
  FloorGroup group = GroupOfFloor(floor);
  if (!group.get()) return;
  lastFloor = group;
  StartCoroutine(SoundOffLift());
}

// changeVolumes is taken by value so that the coroutine keeps its own copy across the waits. With
// a step of 0.25 a fade in runs at progress 0.25, 0.5, 0.75 and 1, four steps in about a second; a
// fade out mirrors it down to 0. The body runs before the test, so even a step over 1 changes the
// volumes once.
Routine SoundsOnFloor::Fade(bool in, std::function<void(float step)> changeVolumes) {
  const float step = engine().time().deltaTime;
  float progress = in ? 0.f : 1.f;
  do {
    progress += in ? step : -step;
    changeVolumes(step);
    // Started while scaled time stands still, a fade would step by nothing for ever: it ends here instead.
    if (step <= 0) co_return;
    co_await RealSeconds(step);
  } while (in ? progress < 1 : progress > 0);
}

// The fades read the group fields at every step, as the lift's calls may move them while a fade runs.
Routine SoundsOnFloor::IESoundUp(bool isHigher) {
  return Fade(true, [this, isHigher](float step) {
    if (VolumeAndAuido* g = currentFloor.get()) {
      FadeSources(g->audioSource, g->volumes, step, FadeLimit::UpToTarget);
      if (isHigher)
        FadeSources(g->audioSourceDopHigh, g->volDopHigh, step, FadeLimit::UpToTarget);
      else
        FadeSources(g->audioSourceDopLow, g->volDopLow, step, FadeLimit::UpToTarget);
    }
  });
}

// Undoes what IESoundUp did for the opposite direction: climbing from 3 to 4 fades out floor 3's
// audioSourceDopLow, and walking back down fades it in again.
Routine SoundsOnFloor::IESoundDown(bool isHigher) {
  return Fade(false, [this, isHigher](float step) {
    if (VolumeAndAuido* g = lastFloor.get()) {
      FadeSources(g->audioSource, g->volumes, step, FadeLimit::DownToHalfTarget);
      FadeSources(isHigher ? g->audioSourceDopLow : g->audioSourceDopHigh, {}, step, FadeLimit::DownToZero);
    }
  });
}

// A lift arrival has no direction, so both Dop lists rise, where a stair change raises one.
Routine SoundsOnFloor::SoundOnLift() {
  return Fade(true, [this](float step) {
    if (VolumeAndAuido* g = currentFloor.get()) {
      FadeSources(g->audioSource, g->volumes, step, FadeLimit::UpToTarget);
      FadeSources(g->audioSourceDopHigh, g->volDopHigh, step, FadeLimit::UpToTarget);
      FadeSources(g->audioSourceDopLow, g->volDopLow, step, FadeLimit::UpToTarget);
    }
  });
}

Routine SoundsOnFloor::SoundOffLift() {
  return Fade(false, [this](float step) {
    if (VolumeAndAuido* g = lastFloor.get()) {
      FadeSources(g->audioSource, {}, step, FadeLimit::DownToZero);
      FadeSources(g->audioSourceDopHigh, {}, step, FadeLimit::DownToZero);
      FadeSources(g->audioSourceDopLow, {}, step, FadeLimit::DownToZero);
    }
  });
}

VolumeAndAuido SoundsOnFloor::CurrentFloorRecord() const {
  return RecordOf(currentFloor);
}

VolumeAndAuido SoundsOnFloor::LastFloorRecord() const {
  return RecordOf(lastFloor);
}

void SoundsOnFloor::Describe(TypeBuilder<SoundsOnFloor>& t) {
  t.Field("floors", &SoundsOnFloor::floors)
      .ReadOnly("currentFloor", &SoundsOnFloor::CurrentFloorRecord)
      .ReadOnly("lastFloor", &SoundsOnFloor::LastFloorRecord)
      .Field("lastHigher", &SoundsOnFloor::lastHigher)
      .Operation("SoundOff", &SoundsOnFloor::SoundOff)
      .Operation("SoundOn", &SoundsOnFloor::SoundOn)
      .Operation("SoundUp", &SoundsOnFloor::SoundUp)
      .Operation("SoundDown", &SoundsOnFloor::SoundDown)
      .Operation("IESoundUp", &SoundsOnFloor::IESoundUp)
      .Operation("IESoundDown", &SoundsOnFloor::IESoundDown)
      .Operation("SoundOnLift", &SoundsOnFloor::SoundOnLift)
      .Operation("SoundOffLift", &SoundsOnFloor::SoundOffLift);
}

}  // namespace qh
