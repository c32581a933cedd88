/*
 * Walks a player through front-door trigger volumes and checks which flats are lit, then tests
 * three smaller switches worked by leaving a volume or by time. Scenes are wired before they are
 * loaded; moves and timed frames then drive the components, and the tests read back active flags
 * and the camera mask. The flats share two static slots, enObjNow for the current flat and
 * enObjDouble for a second one entered meanwhile. A flat's switch-off stays pending until its door
 * has shut, and coming back calls it off.
 */
#include <gtest/gtest.h>

#include "building/building_fixture.h"
#include "building/object_switches.h"
#include "platform/render/render_state.h"

namespace qh::test {
namespace {

// Three flats along a corridor, their front doors 10 m apart; the player starts in `home`.
struct RoomSwitchTest : BuildingFixture {
  Flat home, left, right;
  RoomSwitchTest() {
    AddPlayer();
    home = AddFlat("home", {0, 0, 0}, true);
    left = AddFlat("left", {10, 0, 0});
    right = AddFlat("right", {20, 0, 0});
    Load();
  }
  // Through a flat's front door and on into the corridor: the door opens behind and closes after.
  void PassDoor(const Flat& f) {
    WalkTo(f.front.door->transform().position());
    Settle(*f.front.door);
    // Returns with the door still swinging shut; a test that needs it closed has to call Settle
    // again.
    WalkTo(Away());
  }
};

TEST_F(RoomSwitchTest, TheFlatLeftGoesDarkOnlyOnceItsDoorHasShut) {
  PassDoor(home);  // out of home: its door closes behind the player
  ASSERT_TRUE(home.front.door->closing);
  // Into the next flat before home's door has shut: home is no longer current, but stays lit.
  WalkTo(left.front.door->transform().position());
  EXPECT_EQ(EnableObjects::enObjNow.get(), left.room);
  EXPECT_TRUE(left.contents->activeSelf());
  EXPECT_TRUE(home.contents->activeSelf()) << "its door is still swinging";
  EXPECT_TRUE(home.room->switchOffPending());
  Settle(*home.front.door);
  Frames(1);
  EXPECT_FALSE(home.contents->activeSelf());
  EXPECT_FALSE(home.room->switchOffPending());
}

TEST_F(RoomSwitchTest, GoingBackWhileTheSwitchOffWaitsCallsItOff) {
  // The leaf is posed by hand, without a turn: away from its closed marker the door does not count
  // as shut, so the switch-off that follows has to wait.
  home.front.leaf->SetRotation(home.front.open->rotation());  // home's door stands open
  WalkTo(left.front.door->transform().position());
  ASSERT_TRUE(home.room->switchOffPending());
  WalkTo(Away());
  WalkTo(home.front.door->transform().position());
  EXPECT_EQ(EnableObjects::enObjNow.get(), home.room);
  EXPECT_FALSE(home.room->switchOffPending());
  // The door shutting is what the switch-off was waiting for, so one that was still pending
  // underneath would darken home within the frames below.
  home.front.door->Close();
  Settle(*home.front.door);
  Frames(2);
  EXPECT_TRUE(home.contents->activeSelf());
}

TEST_F(RoomSwitchTest, StandingInTwoFrontDoorsKeepsBothFlatsOnUntilOneIsLeft) {
  // Two doors whose volumes overlap: leaving either keeps the flat whose volume the player is still in.
  struct Case {
    bool leaveFirstDoorFirst;
  };
  for (Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.leaveFirstDoorFirst ? "first door left first" : "second door left first");
    // The slots and enterTrig are static and outlive an engine: without the reset they could still
    // hold what the fixture's own scene, or the case before, put there.
    TypeRegistry::Get().ResetStatics();
    Engine fresh{Services{&log, &analytics, &settings, &random}};
    GameObject& root = fresh.CreateObject("scene");
    root.SetActive(false);
    auto flat = [&](const std::string& name, float x, bool start) {
      GameObject& d = fresh.CreateObject(name + "-door", &root);
      d.transform().SetPosition({x, 0, 0});
      BoxCollider& v = d.AddComponent<BoxCollider>();
      v.isTrigger = true;
      // Three units wide, the first door's volume spans x -1.5 to 1.5 and the second's 0.5 to 3.5,
      // so the player (radius 0.2) is in the first alone at -1, in both at 1 and in the second
      // alone at 3.
      v.size = {3, 3, 3};
      GameObject& leaf = fresh.CreateObject("leaf", &d);
      GameObject& a = fresh.CreateObject("a", &d);
      GameObject& b = fresh.CreateObject("b", &d);
      b.transform().SetLocalEulerAngles({0, 90, 0});
      RotateDoor& door = d.AddComponent<RotateDoor>();
      door.door = &leaf.transform();
      door.a = &a.transform();
      door.b = &b.transform();
      door.speed = 2;
      door.frontDoor = door.openByTrigger = door.closeByTrigger = true;
      GameObject& f = fresh.CreateObject(name, &root);
      EnableObjects& room = f.AddComponent<EnableObjects>();
      GameObject& contents = fresh.CreateObject("contents", &f);
      contents.SetActive(start);
      room.gos = {&contents};
      room.door = &door;
      room.startEnable = start;
      door.enableObjects = &room;
      return &room;
    };
    EnableObjects* start = flat("start", 50, true);
    EnableObjects* first = flat("first", 0, false);
    EnableObjects* second = flat("second", 2, false);
    GameObject& p = fresh.CreateObject("player", &root);
    p.tag = "Player";
    p.transform().SetPosition({-3, 0, 0});
    p.AddComponent<SphereCollider>().radius = 0.2f;
    p.AddComponent<Rigidbody>().isKinematic = true;
    root.SetActive(true);
    auto walk = [&](float x) {
      p.transform().SetPosition({x, 0, 0});
      for (int i = 0; i < 2; ++i)
        fresh.RunFrame(0.02);
    };
    auto settle = [&] {
      for (int i = 0; i < 40; ++i)
        fresh.RunFrame(0.05);
    };
    walk(-1);  // in the first door's volume
    walk(1);   // in both
    EXPECT_EQ(EnableObjects::enObjNow.get(), first);
    EXPECT_EQ(EnableObjects::enObjDouble.get(), second);
    EXPECT_TRUE(first->gos[0]->activeSelf() && second->gos[0]->activeSelf()) << "two flats on at once";
    // Leaving at 3 moves the second flat up from enObjDouble to enObjNow; leaving at -1 keeps the
    // first and just empties enObjDouble.
    walk(c.leaveFirstDoorFirst ? 3 : -1);
    settle();
    EnableObjects* kept = c.leaveFirstDoorFirst ? second : first;
    EnableObjects* gone = c.leaveFirstDoorFirst ? first : second;
    EXPECT_EQ(EnableObjects::enObjNow.get(), kept);
    EXPECT_FALSE(EnableObjects::enObjDouble);
    EXPECT_TRUE(kept->gos[0]->activeSelf());
    EXPECT_FALSE(gone->gos[0]->activeSelf()) << "the flat left goes dark once its door has shut";
    EXPECT_FALSE(start->gos[0]->activeSelf());
    EXPECT_TRUE(RotateDoor::enterTrig) << "still in one front door's volume";
  }
}

TEST_F(RoomSwitchTest, AFlatWithoutADoorSaysSoAndKeepsItsContents) {
  left.room->door = nullptr;
  // Both calls run without a door to wait for: the contents must end up on, with one message
  // logged, not one per call.
  left.room->EnableObjs(false);
  left.room->DisableObjs();
  EXPECT_EQ(log.ErrorCount(), 1u) << "one message naming the flat and its door field";
  Frames(2);
  EXPECT_TRUE(left.contents->activeSelf()) << "never switched off in view";
}

struct SwitchesTest : BuildingFixture {};

TEST_F(SwitchesTest, DisableObjectsSwitchesItsListOffASecondAfterThePlayerLeaves) {
  AddPlayer();
  GameObject& volume = Object("bedroom-door");
  volume.AddComponent<BoxCollider>().isTrigger = true;
  GameObject& sign1 = Object("sign1");
  GameObject& sign2 = Object("sign2");
  volume.AddComponent<DisableObjects>().gos = {&sign1, &sign2};
  Load();
  WalkTo({0, 0, 0});
  WalkTo(Away());
  Wait(0.75);
  EXPECT_TRUE(sign1.activeSelf());
  Wait(0.5);
  EXPECT_FALSE(sign1.activeSelf());
  EXPECT_FALSE(sign2.activeSelf());
}

TEST_F(SwitchesTest, DisableByTimeCountsAfreshFromEachSwitchOn) {
  GameObject& hint = Object("hint");
  hint.AddComponent<DisableByTime>();  // the default five seconds
  Load();
  Wait(4.75);
  EXPECT_TRUE(hint.activeSelf());
  Wait(0.5);
  EXPECT_FALSE(hint.activeSelf()) << "five seconds after it came on";
  hint.SetActive(true);
  // Three seconds are spent here: were they kept, the 4.75 s below would bring the count to 7.75
  // and the hint would already be off.
  Wait(3);
  hint.SetActive(false);  // the count stops with it
  hint.SetActive(true);
  Wait(4.75);
  EXPECT_TRUE(hint.activeSelf()) << "the earlier count does not carry over";
  Wait(0.5);
  EXPECT_FALSE(hint.activeSelf());
}

TEST_F(SwitchesTest, LayersSwitcherDrawsTheFarLayersInsideAndTheNearOnesOnlyWhenLeftWest) {
  AddPlayer();
  GameObject& camera = Object("camera");
  Camera& cam = camera.AddComponent<Camera>();
  GameObject& volume = Object("corridor-end");
  volume.transform().SetPosition({24, 0, 0});
  volume.AddComponent<BoxCollider>().isTrigger = true;
  LayersSwitcher& switcher = volume.AddComponent<LayersSwitcher>();
  switcher.cam = &cam;
  switcher.labyr = ~(1 << 10);
  switcher.back = -1;
  Load();
  struct Case {
    float leaveTo;
    int mask;
  };
  for (Case c : {Case{23, ~(1 << 10)}, Case{25, -1}, Case{24, -1}}) {
    // Neither of the two masks, so a switcher that does nothing cannot pass on the value the case
    // before left behind.
    cam.cullingMask = 7;
    WalkTo({24, 0, 0});
    EXPECT_EQ(cam.cullingMask, -1) << "inside";
    WalkTo({c.leaveTo, 0, 0});
    // Moving off along z gets the player out even in the case of x 24, where the step above leaves
    // him at the volume's centre; exactly 24 gets the same mask as 25.
    WalkTo({c.leaveTo, 0, 50});
    EXPECT_EQ(cam.cullingMask, c.mask) << "left to x " << c.leaveTo;
  }
}

}  // namespace
}  // namespace qh::test
