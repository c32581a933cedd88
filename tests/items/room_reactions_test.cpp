/*
 * Checks room objects that react to something entering their volume, to a button or to a weapon
 * hit: notes, a bicycle, puddles, a hammer, a toilet, plants, a painting and a breakable wall.
 * RoomReactionsTest supplies a tagged player and a score display. Tests place trigger volumes, use
 * Touch to bring the player or another object into them, and then read object states, Played
 * counts and analytics events. Tests with a table of cases build a Fresh fixture for each case, so
 * that no timer or switched-off object carries over to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "building/building_fixture.h"
#include "building/enable_objects.h"
#include "building/lift_controller.h"
#include "items/puddle.h"
#include "items/room_reactions.h"
#include "items/room_triggers.h"
#include "items/rooms_fixture.h"
#include "platform/breakable/breakable_object.h"
#include "platform/kit/camera_control.h"
#include "platform/kit/weapon_effects.h"
#include "platform/render/render_state.h"
#include "progress/progress_fixture.h"
#include "progress/weapon_hit.h"

namespace qh::test {

// A room's small scene with the player, who walks into volumes and out again, and a controller with a score.
struct RoomReactionsTest : ProgressFixture {
  Transform* player = nullptr;
  ScoreHud hud;

  RoomReactionsTest() {
    AddController(22);
    hud = AddScoreHud();
    GameObject& p = Object("player");
    p.tag = "Player";
    player = &p.transform();
    // Far from the volumes at z = 0, and from other things at z = -200, so that nothing overlaps
    // before a test calls Touch.
    player->SetPosition({0, 0, -100});
  }
  // A trigger volume of its own at `x`, for Touch.
  GameObject& Volume(const std::string& name, float x) {
    GameObject& v = Object(name);
    v.transform().SetPosition({x, 0, 0});
    v.AddComponent<BoxCollider>().isTrigger = true;
    return v;
  }
  // Something other than the player, of that name, with what a trigger needs to see it.
  Transform& Thing(const std::string& name) {
    GameObject& o = Object(name);
    o.transform().SetPosition({0, 0, -200});
    o.AddComponent<SphereCollider>().radius = 0.2f;
    // Kinematic, so that it stays where it is put and does not fall out of reach.
    o.AddComponent<Rigidbody>().isKinematic = true;
    return o.transform();
  }
  AudioClip& Clip(const std::string& name, float length) { return AddClip(engine, name, length); }
  int Played(const std::string& clip) { return PlayCount(engine, clip); }
  size_t Events(const std::string& name) const { return analytics.Count(name); }
};

namespace {

TEST_F(RoomReactionsTest, AMusicNoteSendsItsLabelOnceForThePlayerAndIsGone) {
  GameObject& v = Volume("notes", 0);
  // This is the component's own label and not the object's name, which is "notes". The label ends
  // up in the event's name.
  v.AddComponent<MusicNotes>().name = "Floor 2";
  Transform& cat = Thing("cat");
  Load();
  // The cat goes first, which also shows that a wrong visitor does not use the trigger up.
  Touch(*v.GetComponent<MusicNotes>(), cat);
  EXPECT_EQ(Events("Notes Trigger Floor 2"), 0u) << "only the player counts";
  Touch(*v.GetComponent<MusicNotes>(), *player);
  Touch(*v.GetComponent<MusicNotes>(), *player);
  EXPECT_EQ(Events("Notes Trigger Floor 2"), 1u);
  EXPECT_FALSE(v.activeSelf());
}

TEST_F(RoomReactionsTest, TheBicycleTogglesOnlyOnAToggleTriggerPassedAfterAnArmingOne) {
  struct Case {
    const char* walk;  // a: the arming trigger, 1 and 2: the toggle triggers
    bool shownAfter;
  };
  // In "a12" the 1 hides the bicycle and uses up the arming, so the 2 does nothing. In "a1a2" it
  // is hidden and shown again. Arming twice counts as once, and in "1a" the toggle comes too
  // early.
  const Case cases[] = {{"1", true},    {"a1", false}, {"a12", false}, {"a1a2", true},
                        {"aa1", false}, {"1a", true},  {"a2a1", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.walk);
    Fresh<RoomReactionsTest> t;
    GameObject& bike = t.Object("bicycle");
    // One component arms and the others toggle, so the armed state has to be shared between them
    // and cannot belong to a single trigger.
    Bicycle* arm = &t.Volume("arm", 0).AddComponent<Bicycle>();
    arm->seeTrig = true;
    // The volumes stand 10 apart, so that a step into one does not also enter its neighbour.
    Bicycle* one = &t.Volume("toggle-1", 10).AddComponent<Bicycle>();
    Bicycle* two = &t.Volume("toggle-2", 20).AddComponent<Bicycle>();
    for (Bicycle* b : {arm, one, two})
      b->bicycle = &bike;
    t.Load();
    for (const char* step = c.walk; *step; ++step)
      t.Touch(*step == 'a' ? *arm : *step == '1' ? *one : *two, *t.player);
    EXPECT_EQ(bike.activeSelf(), c.shownAfter);
  }
}

TEST_F(RoomReactionsTest, ThePuddleShowsOnTheFirstPlayerEntryOnceItsTimeIsUpAndTheTriggerGoes) {
  struct Case {
    double seconds;  // of play before the player walks in, in quarter-second frames
    bool shown;
  };
  // The time is up at 180 s exactly too: the countdown stops there, and the puddle shows.
  for (Case c : {Case{179, false}, Case{180, true}, Case{181, true}}) {
    SCOPED_TRACE(std::to_string(c.seconds) + " s");
    Fresh<RoomReactionsTest> t;
    GameObject& stream = t.Object("piss");
    GameObject& puddle = t.Object("pool");
    stream.SetActive(false);
    puddle.SetActive(false);
    GameObject& v = t.Volume("corridor", 0);
    Pee1& pee = v.AddComponent<Pee1>();
    pee.piss = &stream;
    pee.pool = &puddle;
    Transform& dog = t.Thing("dog");
    t.Load();
    t.Wait(c.seconds);
    // The dog enters with the time already up in two of the cases, so it is the visitor and not
    // the clock that makes nothing happen.
    t.Touch(pee, dog);
    EXPECT_FALSE(stream.activeSelf()) << "anything but the player does nothing";
    t.Touch(pee, *t.player);
    // The trigger's removal takes effect with the frame, so the search for "corridor" has to come
    // after it.
    t.Frames(1);
    EXPECT_EQ(stream.activeSelf(), c.shown);
    EXPECT_EQ(puddle.activeSelf(), c.shown);
    EXPECT_EQ(t.engine.FindObject([](GameObject& o) { return o.name == "corridor"; }) == nullptr, c.shown)
        << "a trigger that has shown its puddle is gone";
  }
}

// With deact set the same component works the other way round: it hides what is shown, needs no
// waiting time and accepts an untagged mop.
TEST_F(RoomReactionsTest, AClearingPuddleTriggerWorksOnTheFirstEntryOfAnything) {
  GameObject& stream = Object("piss");
  GameObject& puddle = Object("pool");
  GameObject& v = Volume("fire-door", 0);
  Pee1& clear = v.AddComponent<Pee1>();
  clear.deact = true;
  clear.piss = &stream;
  clear.pool = &puddle;
  Transform& mop = Thing("mop");
  Load();
  // Four quarter-second frames are one second, in which a running countdown would have dropped to
  // 179.
  Frames(4);
  EXPECT_FLOAT_EQ(clear.timer, 180) << "a clearing trigger does not count down";
  Touch(clear, mop);
  Frames(1);
  EXPECT_FALSE(stream.activeSelf());
  EXPECT_FALSE(puddle.activeSelf());
  EXPECT_EQ(engine.FindObject([](GameObject& o) { return o.name == "fire-door"; }), nullptr);
}

TEST_F(RoomReactionsTest, TheLiftPuddleGoesFortyFiveSecondsAfterTheCountStartsUnlessThePlayerStandsInIt) {
  struct Case {
    const char* name;
    bool playerSteps;
    double wait;
    bool cleared;
  };
  // The first two cases stand one quarter-second frame apart, on either side of the limit. The
  // third waits 60 s, well past the 45, so a clean-up merely delayed by the player for a few
  // seconds would show.
  for (Case c : {Case{"44.75 s", false, 44.75, false}, Case{"45 s", false, 45, true},
                 Case{"the player in the cabin", true, 60, false}}) {
    SCOPED_TRACE(c.name);
    Fresh<RoomReactionsTest> t;
    LiftController& lift = t.Object("lift").AddComponent<LiftController>();
    GameObject& pisser = t.Object("pee");
    GameObject& pool = t.Object("pool");
    // The puddle's objects are given to the lift, and the trigger reaches them through it.
    lift.pee = &pisser;
    lift.pool = &pool;
    GameObject& v = t.Volume("check-pee", 0);
    TriggerCheckPee& check = v.AddComponent<TriggerCheckPee>();
    check.lf = &lift;
    t.Load();
    check.StartDeact();
    EXPECT_TRUE(check.cleanUpPending());
    // The player has to step in after the count has started and before the wait, since it is a
    // pending clean-up that is being called off.
    if (c.playerSteps) {
      t.Touch(check, *t.player);
      EXPECT_FALSE(v.activeSelf()) << "the player standing in it holds the clean-up off";
      EXPECT_FALSE(check.cleanUpPending());
    }
    t.Wait(c.wait);
    EXPECT_EQ(pisser.activeSelf(), !c.cleared);
    EXPECT_EQ(pool.activeSelf(), !c.cleared);
  }
}

TEST_F(RoomReactionsTest, TheHammerSoundsOnlyForThePartOfThatExactName) {
  struct Case {
    const char* name;
    bool plays;
  };
  // The near misses differ by letter case and by one trailing space, so a comparison that folds
  // case or trims would fail here.
  for (Case c : {Case{"Hammer_02_Top", true}, Case{"hammer_02_top", false}, Case{"Hammer_02_Top ", false},
                 Case{"Player", false}}) {
    SCOPED_TRACE(c.name);
    Fresh<RoomReactionsTest> t;
    GameObject& v = t.Volume("nail", 0);
    HummerAudio& hammer = v.AddComponent<HummerAudio>();
    AudioSource& knock = v.AddComponent<AudioSource>();
    // With play on awake the knock would already be counted before anything touched the volume.
    knock.playOnAwake = false;
    knock.clip = &t.Clip("hammer", 0.3f);
    hammer.hammerAudio = &knock;
    Transform& head = t.Thing(c.name);
    head.gameObject().tag = "Player";  // the tag is not what counts
    t.Load();
    t.Touch(hammer, head);
    EXPECT_EQ(t.Played("hammer"), c.plays ? 1 : 0);
  }
}

TEST_F(RoomReactionsTest, TheToiletIgnoresItsButtonWhileFlushingAndWorksAgainAfter) {
  GameObject& toilet = Object("toilet");
  AudioSource& flush = toilet.AddComponent<AudioSource>();
  flush.playOnAwake = false;
  flush.clip = &Clip("flush", 4);
  ToiletButton& button = toilet.AddComponent<ToiletButton>();
  Load();
  button.Use();
  EXPECT_TRUE(button.alreadyRing);
  Wait(3.75);
  // Pressed 3.75 s into a 4 s clip, this must add neither a sound nor an event. A quarter second
  // later the button works again.
  button.Use();
  EXPECT_EQ(Played("flush"), 1);
  EXPECT_EQ(Events("toilet button pressed"), 1u);
  Wait(0.25);
  EXPECT_FALSE(button.alreadyRing) << "the flush lasts its clip";
  button.Use();
  EXPECT_EQ(Played("flush"), 2);
  EXPECT_EQ(Events("toilet button pressed"), 2u);
}

TEST_F(RoomReactionsTest, EachWeedPlantTakesItsFirstHitScoresBurstsIntoLeavesAndIsGone) {
  GameObject& leaves = engine.CreateTemplate("weed-leaves");
  std::vector<GameObject*> plants;
  for (int i = 0; i < 3; ++i) {
    GameObject& plant = Object("weed");
    // Each plant has its own x, so its leaves can be told from those of its neighbours by
    // position.
    plant.transform().SetPosition({static_cast<float>(i), 0, 2});
    plant.AddComponent<DestrWeed>().particleLeafs = &leaves;
    plant.AddComponent<ScoreBreakable>();
    plants.push_back(&plant);
  }
  Load();
  int score = 0;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(DispatchWeaponHit(*plants[static_cast<size_t>(i)]), "DestrWeed") << "a hit reaches it directly";
    EXPECT_GT(hud.score->overallScore, score) << "plant " << i << " scores";
    score = hud.score->overallScore;
    // Lets the hit plant's removal complete before the scene is searched.
    Frames(1);
    int leafCopies = 0;
    // The search is used as a walk over the objects: its test returns false each time, so it does
    // not stop at the first match and the counter sees them all. Copies are matched by the start
    // of their name, which allows for a suffix.
    engine.FindObject(
        [&](GameObject& o) {
          leafCopies += o.name.rfind("weed-leaves", 0) == 0 &&
                        o.transform().position() == Vec3{static_cast<float>(i), 0, 2};
          return false;
        },
        true);
    EXPECT_EQ(leafCopies, 1) << "leaves where plant " << i << " stood";
  }
  // The names are compared whole, so the "weed-leaves" copies still lying about do not count as
  // plants.
  EXPECT_EQ(engine.FindObject([](GameObject& o) { return o.name == "weed"; }), nullptr) << "all gone";
  EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(RoomReactionsTest, AHitPaintingShowsTheExplosionItsNewPictureAndLosesItsSparkles) {
  GameObject& body = Object("player-body");
  // The painting has no direct link to these effects. It follows the object tagged MainCamera to
  // its CameraControl, from there to playerObj, and finds them on that body, so the chain must be
  // complete before Load.
  WeaponEffects& effects = body.AddComponent<WeaponEffects>();
  effects.explosion = &engine.CreateTemplate("blast");
  GameObject& eye = Object("camera", &body);
  eye.tag = "MainCamera";
  eye.AddComponent<Camera>();
  eye.AddComponent<CameraControl>().playerObj = &body;
  auto newMat = std::make_unique<Material>();
  newMat->name = "painted";
  Material& painted = static_cast<Material&>(AssetStore::Of(engine).Add("material", std::move(newMat)));

  GameObject& painting = Object("painting");
  painting.transform().SetPosition({0, 1.5f, 3});
  painting.AddComponent<BreakableObject>();
  Painting& art = painting.AddComponent<Painting>();
  MeshRenderer& canvas = Object("canvas", &painting).AddComponent<MeshRenderer>();
  GameObject& sparkles = Object("sparkles", &painting);
  art.newMat = &painted;
  art.placeMat = &canvas;
  art.firework = &sparkles;
  Load();
  EXPECT_EQ(art.weaponEffects.get(), &effects) << "found through the main camera's look control";
  // The hit is taken by BreakableObject, and Painting reacts to the breaking: new material on the
  // canvas, sparkles off, one explosion.
  EXPECT_EQ(DispatchWeaponHit(painting), "BreakableObject");
  EXPECT_EQ(canvas.sharedMaterial.get(), &painted);
  EXPECT_FALSE(sparkles.activeSelf());
  EXPECT_EQ(effects.explosionsShown, 1);
  EXPECT_NE(engine.FindObject([](GameObject& o) { return o.name.rfind("blast", 0) == 0; }), nullptr);
}

TEST_F(RoomReactionsTest, TheOrdersWallBreakingBringsItsSecretRoomOn) {
  GameObject& wall = Object("wall");
  wall.AddComponent<BreakableObject>();
  EnableObjects& room = wall.AddComponent<EnableObjects>();
  // Joins the two components above: when the wall breaks, the objects listed in gos are switched
  // on.
  wall.AddComponent<ActivateIezuits>();
  GameObject& secret = Object("secret-room");
  secret.SetActive(false);
  room.gos = {&secret};
  Load();
  DispatchWeaponHit(wall);
  EXPECT_TRUE(secret.activeSelf());
  // enObjNow is static and shared by all EnableObjects, so a wall that set it would change which
  // room counts as current.
  EXPECT_EQ(EnableObjects::enObjNow.get(), nullptr) << "the wall's switch does not become the current room";
}

}  // namespace
}  // namespace qh::test
