#pragma once
// The stairwell with a lift beside it: a cabin on floor 3, a stop marker, two landing doors and a call button
// on each floor, two cabin doors and five cabin buttons. Doors here only count what the lift asks of them,
// and a relay on the lift's object writes down every "GoLift" it hears.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "building/door.h"
#include "building/lift_buttons.h"
#include "building/lift_controller.h"
#include "building/stairwell_fixture.h"
#include "items/puddle.h"

namespace qh::test {

// What the achievements' relay on the lift's object will receive.
class LiftArrivals : public Behaviour {
  QH_OBJECT(LiftArrivals, Behaviour)
 public:
  std::vector<int> floors;
  void GoLift(int floor) { floors.push_back(floor); }
  static void Describe(TypeBuilder<LiftArrivals>& t) { t.Operation("GoLift", &LiftArrivals::GoLift); }
};

inline float FloorY(int floor) {
  return 3.f * static_cast<float>(floor - 1);
}

struct LiftFixture : StairwellFixture {
  LiftController* lift = nullptr;
  LiftArrivals* arrivals = nullptr;
  Transform* cabin = nullptr;
  AudioSource* liftFX = nullptr;
  std::array<std::array<Door*, 2>, 5> landing{};  // landing[n - 1]: floor n's pair
  std::array<Door*, 2> cabinDoors{};
  std::array<LiftButtonCall*, 5> call{};
  std::array<LiftButtonInside*, 5> inside{};
  GameObject* pee = nullptr;
  GameObject* pool = nullptr;
  GameObject* cleanUpObject = nullptr;
  TriggerCheckPee* cleanUp = nullptr;

  LiftFixture() {
    RegisterType<LiftArrivals>();
    GameObject& root = Object("lift");
    root.transform().SetPosition({-5, 0, 0});
    lift = &root.AddComponent<LiftController>();
    arrivals = &root.AddComponent<LiftArrivals>();
    liftFX = &root.AddComponent<AudioSource>();
    liftFX->playOnAwake = false;
    lift->liftFX = liftFX;
    lift->doorClose = &Clip("door-close", 0.5f);
    lift->doorOpen = &Clip("door-open", 0.5f);
    lift->liftEnd = &Clip("lift-end", 0.5f);
    lift->liftMove = &Clip("lift-move", 3);
    lift->speed = 1.5f;
    lift->delayBeforeOpenPrimaryDoors = 0.25f;
    lift->delayBeforeOpenSecondaryDoors = 0.5f;

    GameObject& c = Object("cabin", &root);
    c.transform().SetPosition({-5, FloorY(3), 0});
    cabin = &c.transform();
    lift->cabin = cabin;
    for (int i = 0; i < 2; ++i) {
      cabinDoors[i] = &SlidingDoor("cabin-door-" + std::to_string(i), c, i);
      lift->door.emplace_back(cabinDoors[i]);
    }
    pee = &Object("pee", &c);
    pee->SetActive(false);
    pool = &Object("pool", &c);
    pool->SetActive(false);
    cleanUpObject = &Object("check-pee", &c);
    cleanUpObject->SetActive(false);
    cleanUp = &cleanUpObject->AddComponent<TriggerCheckPee>();
    cleanUp->lf = lift;
    lift->pee = pee;
    lift->pool = pool;
    lift->tcp = cleanUp;

    for (int n = 1; n <= 5; ++n) {
      GameObject& floor = Object("landing-" + std::to_string(n), &root);
      Lift entry;
      entry.floor = n;
      GameObject& marker = Object("marker", &floor);
      marker.transform().SetPosition({-5, FloorY(n), 0});
      entry.marker = &marker.transform();
      for (int i = 0; i < 2; ++i) {
        landing[n - 1][i] = &SlidingDoor("door-" + std::to_string(i), floor, i);
        entry.door.emplace_back(landing[n - 1][i]);
      }
      lift->lift.push_back(entry);
      call[n - 1] = &Object("call", &floor).AddComponent<LiftButtonCall>();
      call[n - 1]->liftController = lift;
      call[n - 1]->floor = n;
      inside[n - 1] = &Object("button-" + std::to_string(n), &c).AddComponent<LiftButtonInside>();
      inside[n - 1]->liftController = lift;
      inside[n - 1]->floor = n;
    }
  }

  // One leaf of a pair, sliding away from the other, standing open for six seconds.
  Door& SlidingDoor(const std::string& name, GameObject& parent, int side) {
    GameObject& leaf = Object(name, &parent);
    leaf.transform().SetLocalPosition({0, 1, side == 0 ? -0.55f : 0.55f});
    Door& d = leaf.AddComponent<Door>();
    d.translateValue = 0.55f;
    d.easeTime = 0.5f;
    d.waitTime = 6;
    d.direction = {0, 0, side == 0 ? 1.f : -1.f};
    return d;
  }
  static bool IsOpen(const Door* d) { return !d->doorClosed; }

  int Events(const std::string& name) const { return static_cast<int>(analytics.Count(name)); }
  int Played(const std::string& clip) { return AudioSystem::Of(engine).PlayCount(clip); }

  // Runs quarter-second frames until the lift is free again (at most a minute of game time).
  void RideOut() {
    for (int i = 0; i < 240 && lift->used; ++i)
      Frames(1);
  }
  // Called from outside to `floor`, then the ride waited out.
  void CallTo(int floor) {
    call[floor - 1]->Use();
    RideOut();
  }
  void RideTo(int floor) {
    inside[floor - 1]->Use();
    RideOut();
  }
};

// A lift of its own for one row of a table of cases.
struct LiftRig : LiftFixture {
  void TestBody() override {}
};

}  // namespace qh::test
