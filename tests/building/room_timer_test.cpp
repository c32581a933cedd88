#include <gtest/gtest.h>

#include "building/building_fixture.h"
#include "building/door_bell.h"
#include "building/enable_after_time.h"
#include "items/rooms_fixture.h"

namespace qh::test {

// Two flats that open after a while: each with objects that come on, a card over the bell that goes, and the
// bell that starts answering.
struct RoomTimerTest : BuildingFixture {
  EnableAfterTime* timers = nullptr;
  struct Room {
    GameObject* music = nullptr;
    GameObject* light = nullptr;
    GameObject* card = nullptr;
    DoorBell* bell = nullptr;
  };
  Room lovers, painter;

  RoomTimerTest() {
    timers = &Object("room-timers").AddComponent<EnableAfterTime>();
    lovers = AddRoom("lovers", 60);
    painter = AddRoom("painter", 120);
  }
  Room AddRoom(const std::string& name, float timer) {
    Room r;
    GameObject& flat = Object(name);
    r.music = &Object("music", &flat);
    r.light = &Object("light", &flat);
    r.card = &Object("card", &flat);
    r.music->SetActive(false);
    r.light->SetActive(false);
    r.bell = &Object("bell", &flat).AddComponent<DoorBell>();
    r.bell->itsWork = false;
    RoomTimer t;
    t.objsEn = {r.music, nullptr, r.light};  // an unset entry is passed by
    t.objDis = r.card;
    t.bell = r.bell;
    t.timer = timer;
    timers->rooms.push_back(t);
    return r;
  }
  static bool Opened(const Room& r) {
    return r.music->activeSelf() && r.light->activeSelf() && !r.card->activeSelf() && r.bell->itsWork;
  }
  static bool Closed(const Room& r) {
    return !r.music->activeSelf() && !r.light->activeSelf() && r.card->activeSelf() && !r.bell->itsWork;
  }
};

namespace {

TEST_F(RoomTimerTest, ARoomOpensOnTheFirstFrameWhoseCountedTimeExceedsItsTimer) {
  struct Case {
    float timer;
    int framesClosed;  // quarter-second frames after the load's frame that leave it closed
  };
  // 120 frames make exactly 30 s, which is not past 30.
  for (Case c : {Case{30, 120}, Case{0.1f, 0}, Case{60, 240}}) {
    SCOPED_TRACE("timer " + std::to_string(c.timer));
    Fresh<RoomTimerTest> t;
    t.timers->rooms[0].timer = c.timer;
    t.Load();
    t.Frames(c.framesClosed);
    EXPECT_TRUE(Closed(t.lovers));
    EXPECT_FALSE(t.timers->rooms[0].open);
    t.Frames(1);
    EXPECT_TRUE(Opened(t.lovers));
    EXPECT_TRUE(t.timers->rooms[0].open);
    EXPECT_TRUE(Closed(t.painter)) << "each room keeps its own time";
  }
}

TEST_F(RoomTimerTest, TheTimersGoOnceEveryRoomIsOpenAndAnOpenedRoomIsNotTouchedAgain) {
  GameObject& holder = timers->gameObject();
  Load();
  Frames(241);
  ASSERT_TRUE(Opened(lovers));
  lovers.card->SetActive(true);  // the scene puts a card back: the timer does not take it away again
  EXPECT_TRUE(Closed(painter));
  EXPECT_FLOAT_EQ(timers->time, 60.25f);
  Frames(240);
  EXPECT_TRUE(Opened(painter));
  EXPECT_TRUE(lovers.card->activeSelf());
  EXPECT_EQ(holder.GetComponent<EnableAfterTime>(), nullptr) << "all open: the timers are gone";
}

TEST_F(RoomTimerTest, TimersWithNoRoomsGoAtTheirFirstFrame) {
  GameObject& holder = timers->gameObject();
  timers->rooms.clear();
  Load();
  EXPECT_EQ(holder.GetComponent<EnableAfterTime>(), nullptr);
}

}  // namespace
}  // namespace qh::test
