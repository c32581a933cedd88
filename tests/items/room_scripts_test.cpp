/*
 * Checks scripts that mostly run by themselves once the scene plays: delayed sounds, a waiting
 * killer, scrolling walls, floating and turning objects, and timed removal. RoomScriptsTest offers
 * helpers for clips and materials, and KillerTest adds a camera that can be turned towards the
 * killer or away. Tests set the fields, call Load, step time with Wait or Frames and compare
 * values with worked ones. Load itself runs a frame, so several expected values already include
 * one step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "items/levitation.h"
#include "items/room_scripts.h"
#include "items/rooms_fixture.h"
#include "platform/animation/nav_mesh_agent.h"
#include "platform/audio/audio.h"
#include "platform/core/test_support.h"
#include "platform/kit/character_damage.h"
#include "platform/kit/npc_controller.h"
#include "platform/physics/colliders.h"
#include "platform/render/render_state.h"

namespace qh::test {

struct RoomScriptsTest : BuiltSceneFixture {
  AudioClip& Clip(const std::string& name, float length) { return AddClip(engine, name, length); }
  int Played(const std::string& clip) { return PlayCount(engine, clip); }
  // The asset store owns the material; callers get a reference and must not delete it.
  Material& Mat(const std::string& name) {
    auto m = std::make_unique<Material>();
    m->name = name;
    return static_cast<Material&>(AssetStore::Of(engine).Add("material", std::move(m)));
  }
};

namespace {

TEST_F(RoomScriptsTest, TheGirlsSoundStartsThreeSecondsAfterEverySwitchOn) {
  GameObject& girl = Object("girl");
  AudioSource& voice = girl.AddComponent<AudioSource>();
  voice.playOnAwake = false;
  voice.clip = &Clip("giggle", 1);
  girl.AddComponent<OpenGirlSound>();
  Load();
  Wait(2.75);
  EXPECT_EQ(Played("giggle"), 0);
  Wait(0.25);
  EXPECT_EQ(Played("giggle"), 1);
  // The second switch-on starts a new wait at 3 s, and it is cut off 2 s later. Had that start
  // survived, it would have sounded 1 s after the last switch-on, yet the count is still 1 at 2.75
  // s.
  girl.SetActive(false);
  girl.SetActive(true);
  Wait(2);
  girl.SetActive(false);  // switched off before its time: that start is called off
  girl.SetActive(true);
  Wait(2.75);
  EXPECT_EQ(Played("giggle"), 1);
  Wait(0.25);
  EXPECT_EQ(Played("giggle"), 2);
}

// The killer in a room with the player's camera looking at him or away.
struct KillerTest : RoomScriptsTest {
  Transform* eye = nullptr;
  KillerAttack* attack = nullptr;
  NpcController* npc = nullptr;
  GameObject* killer = nullptr;
  KillerTest() {
    GameObject& cam = Object("camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>();
    eye = &cam.transform();
    // Load runs a frame, and a single frame in view is enough to set him off, so the camera must
    // face away from the start.
    eye->SetEulerAngles({0, 180, 0});  // looking away from the killer
    killer = &Object("killer");
    killer->transform().SetPosition({0, 0, 5});
    npc = &killer->AddComponent<NpcController>();
    attack = &killer->AddComponent<KillerAttack>();
    attack->mesh = &Object("body", killer).AddComponent<SkinnedMeshRenderer>();
  }
  // The camera is at the origin and the killer at z = 5, so a yaw of 0 looks straight at him and
  // 180 looks directly away.
  void Look(bool atHim) { eye->SetEulerAngles({0, atHim ? 0.f : 180.f, 0}); }
};

TEST_F(KillerTest, ANeverSeenKillerStandsIdleWhateverElseWakesHim) {
  Load();
  EXPECT_EQ(attack->ai.get(), npc) << "taken at creation";
  // Sets huntPlayer again before each frame, so the script has to clear it every time and not just
  // once. Eight frames are 2 s, longer than the one-second delay after a sighting.
  for (int i = 0; i < 8; ++i) {
    npc->huntPlayer = true;
    Frames(1);
    EXPECT_FALSE(npc->huntPlayer);
  }
  EXPECT_FALSE(attack->go);
}

TEST_F(KillerTest, SeenForASingleFrameHeHuntsOneSecondLaterForGood) {
  Load();
  Frames(2);
  Look(true);
  Frames(1);
  EXPECT_TRUE(attack->go);
  Look(false);
  // Three frames make 0.75 s and the next completes the second. He is out of view the whole time,
  // so the countdown does not depend on his still being seen.
  Frames(3);
  EXPECT_FALSE(npc->huntPlayer);
  Frames(1);
  EXPECT_TRUE(npc->huntPlayer);
  // The script has to go, because while it waits unseen it clears huntPlayer each frame, as the
  // test above shows.
  EXPECT_EQ(killer->GetComponent<KillerAttack>(), nullptr) << "removed: he hunts for the rest of the game";
  Wait(5);
  EXPECT_TRUE(npc->huntPlayer);
}

TEST_F(RoomScriptsTest, TheMatrixWallsScrollAndADownwardScrollStaysBetweenOneAndTwo) {
  struct Step {
    double at;     // seconds, in quarter-second frames
    float offset;  // the main texture's vertical offset shown
    float t;       // the scroll value kept
  };
  struct Case {
    float speed;
    std::vector<Step> steps;
  };
  // The scroll starts at 2. Rising, it gives 2 + 0.1 * 10 = 3.0 after ten seconds and is not
  // wrapped. Falling from 1.0, the next frame takes off 0.5 * 0.25 = 0.125, which gives 0.875.
  const Case cases[] = {
      {0.1f, {{1, 2.1f, 2.1f}, {2, 2.2f, 2.2f}, {3, 2.3f, 2.3f}, {10, 3.0f, 3.0f}}},
      // Falling: exactly 1 is not below 1 and stays; the next frame shows 0.875 and keeps 1.875.
      {-0.5f, {{1, 1.5f, 1.5f}, {2, 1.0f, 1.0f}, {2.25, 0.875f, 1.875f}, {2.5, 1.75f, 1.75f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("speed " + std::to_string(c.speed));
    Fresh<RoomScriptsTest> t;
    Material& walls = t.Mat("tumbaMatrix");
    GameObject& room = t.Object("room");
    MeshRenderer& renderer = room.AddComponent<MeshRenderer>();
    renderer.SetMaterial(&walls);
    t.Load();
    // Since it is added after Load, the load's frame is not part of its scroll and the times in
    // the table count from zero.
    MatrixRoom& matrix = room.AddComponent<MatrixRoom>();  // added at run time, as the matrix phone does
    matrix.speed = c.speed;
    EXPECT_EQ(matrix.mat.get(), &walls) << "the shared material of its renderer";
    double now = 0;
    for (const Step& s : c.steps) {
      // The table holds times since the start, so only the difference from the previous step is
      // waited.
      t.Wait(s.at - now);
      now = s.at;
      EXPECT_NEAR(walls.GetTextureOffset("_MainTex").y, s.offset, 1e-4) << s.at << " s";
      EXPECT_FLOAT_EQ(walls.mainTextureOffset.x, 0);
      EXPECT_NEAR(matrix.t, s.t, 1e-4) << s.at << " s";
    }
  }
}

TEST_F(RoomScriptsTest, TheFourthCounterCallDealsTheOneBlow) {
  GameObject& alien = Object("alien");
  // Turned to face along +x, so a blow from the front has to point along -x, as checked at the
  // end.
  alien.transform().SetEulerAngles({0, 90, 0});
  CharacterDamage& damage = alien.AddComponent<CharacterDamage>();
  damage.hitPoints = 500;
  Rigidbody& body = alien.AddComponent<Rigidbody>();
  body.isKinematic = true;
  Levitation& floating = alien.AddComponent<Levitation>();
  floating.cd = &damage;
  floating.rb = &body;
  Load();
  for (int call = 1; call <= 5; ++call) {
    floating.CounterDis();
    EXPECT_EQ(floating.counter, call);
    EXPECT_EQ(damage.dead, call >= 4) << "call " << call;
    // 500 - 999 leaves -499 from the fourth call on. The fifth call still counts, but a second
    // blow would have shown as -1498.
    EXPECT_FLOAT_EQ(damage.hitPoints, call >= 4 ? 500 - 999 : 500) << "one blow of 999, call " << call;
  }
  EXPECT_NEAR(damage.attackDir.x, -1, 1e-4) << "struck from the front, towards its back";
  EXPECT_FALSE(damage.lastHitByPlayer);
}

TEST_F(RoomScriptsTest, AFloatingFigureTurnsBackWithinAHundredthOfEachMarkersHeight) {
  GameObject& hammer = Object("Hammer_02_Top");
  GameObject& up = Object("a");
  up.transform().SetPosition({0, 2, 0});
  GameObject& down = Object("b");
  down.transform().SetPosition({0, 0, 0});
  Levitation& floating = hammer.AddComponent<Levitation>();
  floating.a = &up.transform();
  floating.b = &down.transform();
  // Both keys have the value 0.5, so the curve is flat and each step covers half of the remaining
  // way whatever the phase.
  floating.curve.keys = {CurveKey{0, 0.5f}, CurveKey{1, 0.5f}};
  floating.speed = 1;
  Load();  // the load's frame is the first step: halfway, to 1
  // Halfway there each frame: 1, 1.5, 1.75, ... until within 0.01 of 2 at the eighth step (1.9921875).
  Frames(6);
  EXPECT_FALSE(floating.down);
  // Still 0.015625 short of 2, which is more than the hundredth allowed, so it has not turned yet.
  EXPECT_NEAR(hammer.transform().position().y, 1.984375f, 1e-5);
  Frames(1);
  EXPECT_TRUE(floating.down) << "turned back towards b";
  EXPECT_FLOAT_EQ(floating.time, 0.25f) << "the phase starts again, then grows with the frame";
  Frames(1);
  // The first step down halves the height, from 1.9921875 to about 0.996.
  EXPECT_LT(hammer.transform().position().y, 1.1f);
}

TEST_F(RoomScriptsTest, ADancerIsCorrectedAtTheFirstFrameAndThenEveryTenSeconds) {
  GameObject& dancer = Object("dancer");
  NavMeshAgent& agent = dancer.AddComponent<NavMeshAgent>();
  CorrectionDancer& correction = dancer.AddComponent<CorrectionDancer>();
  correction.offset = 0.01f;
  Load();
  struct Step {
    double at;
    float baseOffset;
  };
  double now = 0;
  // Each correction adds the offset of 0.01 once more. The second has come by 10.25 s and the
  // third only after 20.25 s, so the gap between them is slightly over ten seconds with
  // quarter-second frames.
  for (Step s :
       {Step{0, 0.01f}, Step{9.75, 0.01f}, Step{10.25, 0.02f}, Step{20.25, 0.02f}, Step{20.5, 0.03f}}) {
    Wait(s.at - now);
    now = s.at;
    EXPECT_FLOAT_EQ(agent.baseOffset, s.baseOffset) << s.at << " s";
  }
}

TEST_F(RoomScriptsTest, TheFanTurnsItsSpeedInDegreesEveryFrame) {
  struct Case {
    float speed;
    int frames;
    float degrees;
  };
  // 30 frames are a second at 30 fps: 150 degrees with the default speed.
  for (Case c : {Case{5, 30, 150}, Case{5, 60, 300 - 360}, Case{2, 30, 60}}) {
    SCOPED_TRACE(std::to_string(c.frames) + " frames at " + std::to_string(c.speed));
    Fresh<RoomScriptsTest> t;
    Rotatefan& fan = t.Object("fan").AddComponent<Rotatefan>();
    fan.speed = c.speed;
    t.Load();
    const float start = fan.transform().localEulerAngles().z;  // the load's frame turned it once already
    for (int i = 0; i < c.frames; ++i)
      t.engine.RunFrame(1.0 / 30);
    EXPECT_NEAR(DeltaAngle(start, fan.transform().localEulerAngles().z), std::fmod(c.degrees, 360.f), 1e-2);
  }
}

TEST_F(RoomScriptsTest, TheStereoPlaysAtTheGamesTimeScaleAndHoldsItsPlaceWhilePaused) {
  GameObject& stereo = Object("stereo");
  AudioSource& music = stereo.AddComponent<AudioSource>();
  music.clip = &Clip("music", 60);
  music.loop = true;
  stereo.AddComponent<AudioTimeScale>();
  Load();
  engine.SetTimeScale(0.5f);
  Frames(1);
  EXPECT_FLOAT_EQ(music.pitch, 0.5f);
  Frames(4);
  engine.SetTimeScale(FrameTime::kFrozenTimeScale);
  // The position is read only after this frame, since the old pitch of 0.5 would otherwise still
  // move the music and spoil the comparison.
  Frames(1);  // the new pitch is heard from the next frame on
  const float heard = music.time();
  Frames(40);
  EXPECT_FLOAT_EQ(music.pitch, FrameTime::kFrozenTimeScale);
  EXPECT_NEAR(music.time(), heard, 1e-3) << "ten seconds of pause move the music by nothing audible";
  // The pause works through the pitch alone; the source is never stopped, so it can go on from the
  // same place.
  EXPECT_TRUE(music.isPlaying());
}

TEST_F(RoomScriptsTest, FragmentsVanishAfterTheirDelayAndProjectilesAfterFiveSeconds) {
  GameObject& broken = Object("statue-broken");
  GameObject& piece1 = Object("piece", &broken);
  GameObject& piece2 = Object("piece", &broken);
  // The empty entry stands between two real pieces, so it must be passed over without keeping the
  // second from vanishing.
  broken.AddComponent<Frags>().frags = {&piece1, nullptr, &piece2};
  GameObject& leaves = Object("leaves");
  leaves.AddComponent<Projectile>();
  Load();
  Wait(5);
  EXPECT_TRUE(leaves.GetComponent<Projectile>() != nullptr) << "its last frame: the timer has just run out";
  Frames(1);
  EXPECT_EQ(engine.FindObject([](GameObject& o) { return o.name == "leaves"; }), nullptr);
  // The clock stands at 5 + 0.25 s here, so this wait leads to 19.75 s and the next one to the 20
  // s at which the pieces go. The parent object stays active.
  Wait(14.5);
  EXPECT_TRUE(piece1.activeSelf()) << "19.75 s";
  Wait(0.25);
  EXPECT_FALSE(piece1.activeSelf());
  EXPECT_FALSE(piece2.activeSelf());
  EXPECT_TRUE(broken.activeSelf());
}

}  // namespace
}  // namespace qh::test
