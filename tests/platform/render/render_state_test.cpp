/*
 * Checks the rendering state that game code reads back: material copies, texture offsets,
 * visibility, the main camera, particle playback and quality settings. The tests build objects in
 * the fixture's engine, change them and ask again, mostly with no frame in between, so the answers
 * must follow a change at once. Frames are run only where time has to pass or a destroyed object
 * has to go. Quality settings are static and outlive an engine, so their test ends by resetting
 * them.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/core/test_support.h"
#include "platform/render/render_state.h"

namespace qh::test {
namespace {

struct RenderState : EngineFixture {
  // The tag is what makes `Camera::Main` consider this camera; its transform is left as created,
  // and the tests count on it looking along +z from the origin.
  Camera& MainCamera() {
    GameObject& o = engine.CreateObject("camera");
    o.tag = "MainCamera";
    return o.AddComponent<Camera>();
  }
  MeshRenderer& Box(Vec3 at) {
    GameObject& o = engine.CreateObject("box");
    o.transform().SetPosition(at);
    return o.AddComponent<MeshRenderer>();
  }
};

TEST_F(RenderState, OwnMaterialIsACopyAndTheSharedOneStaysUntouched) {
  Material shared;
  shared.name = "wall";
  shared.color = {0.5f, 0.5f, 0.5f, 1};
  MeshRenderer& a = Box({0, 0, 5});
  MeshRenderer& b = Box({1, 0, 5});
  a.SetMaterial(Ref<Material>(shared));
  b.SetMaterial(Ref<Material>(shared));
  // `material()` hands out the renderer's own copy, so this write reaches neither `shared` nor
  // `b`.
  a.material()->color = {1, 0, 0, 1};
  EXPECT_EQ(shared.color, (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(b.material()->color, (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(a.material()->color, (Color{1, 0, 0, 1}));
  // Assigning a shared material again, even the same one, discards the red copy.
  a.SetMaterial(Ref<Material>(shared));
  EXPECT_EQ(a.material()->color, shared.color) << "a new shared material drops the old copy";
}

TEST_F(RenderState, TextureOffsetsGoByShaderPropertyAndTheMainTextureIsItsOwnField) {
  Material walls;
  EXPECT_EQ(walls.GetTextureOffset("_MainTex"), (Vec2{0, 0}));
  EXPECT_EQ(walls.GetTextureOffset("_BumpMap"), (Vec2{0, 0})) << "an offset never set reads as none";
  walls.SetTextureOffset("_MainTex", {0, 2.1f});
  walls.SetTextureOffset("_BumpMap", {0.5f, 0});
  // "_MainTex" and the field are one value, while "_BumpMap" is kept apart from it.
  EXPECT_EQ(walls.mainTextureOffset, (Vec2{0, 2.1f}));
  EXPECT_EQ(walls.GetTextureOffset("_MainTex"), (Vec2{0, 2.1f}));
  EXPECT_EQ(walls.GetTextureOffset("_BumpMap"), (Vec2{0.5f, 0}));
  // Renderers sharing the material all show a change of the shared one; a renderer's own copy keeps its own.
  MeshRenderer& a = Box({0, 0, 5});
  MeshRenderer& b = Box({1, 0, 5});
  a.SetMaterial(Ref<Material>(walls));
  b.SetMaterial(Ref<Material>(walls));
  // Gives `b` its own copy before the shared material changes, so the 2.2 written next does not
  // reach it.
  b.material()->SetTextureOffset("_MainTex", {0, 9});
  walls.SetTextureOffset("_MainTex", {0, 2.2f});
  // Read through `sharedMaterial`, because `material()` would give the renderer's own copy.
  EXPECT_EQ(a.sharedMaterial->mainTextureOffset, (Vec2{0, 2.2f}));
  EXPECT_EQ(b.material()->mainTextureOffset, (Vec2{0, 9}));
}

TEST_F(RenderState, ASkinnedMeshIsSeenLikeAnyRendererAndNotWhileItsObjectIsOff) {
  Camera& cam = MainCamera();
  GameObject& killer = engine.CreateObject("killer");
  killer.transform().SetPosition({0, 0, 5});
  // Created under the killer with no offset of its own, so it stands 5 m ahead of the camera.
  SkinnedMeshRenderer& body = engine.CreateObject("body", &killer).AddComponent<SkinnedMeshRenderer>();
  EXPECT_TRUE(body.isVisible());
  cam.transform().SetEulerAngles({0, 180, 0});
  EXPECT_FALSE(body.isVisible()) << "behind the camera";
  // Facing the body again, so that only the inactive parent can explain the next miss.
  cam.transform().SetEulerAngles({0, 0, 0});
  killer.SetActive(false);
  EXPECT_FALSE(body.isVisible());
}

TEST_F(RenderState, VisibleOnlyInsideAnEnabledCamerasFrustumAndMask) {
  Camera& cam = MainCamera();
  EXPECT_EQ(Camera::Main(engine), &cam);
  struct Case {
    Vec3 at;
    bool seen;
  };
  // In turn: ahead, behind, far to the side, off the axis but inside the view, and too far away.
  for (Case c : {Case{{0, 0, 5}, true}, Case{{0, 0, -5}, false}, Case{{30, 0, 5}, false},
                 Case{{2, 1, 5}, true}, Case{{0, 0, 2000}, false}}) {
    MeshRenderer& r = Box(c.at);
    EXPECT_EQ(r.isVisible(), c.seen) << c.at.x << "," << c.at.y << "," << c.at.z;
  }
  MeshRenderer& ahead = Box({0, 0, 5});
  ahead.gameObject().layer = 5;
  // Clears bit 5 alone, so every other layer is still drawn.
  cam.cullingMask = ~(1 << 5);
  EXPECT_FALSE(ahead.isVisible()) << "a layer the camera does not draw";
  // -1 has all bits set. Each condition is put back before the next is tried, so each miss has a
  // single cause.
  cam.cullingMask = -1;
  ahead.SetEnabled(false);
  EXPECT_FALSE(ahead.isVisible());
  ahead.SetEnabled(true);
  cam.SetEnabled(false);
  EXPECT_FALSE(ahead.isVisible());
  EXPECT_EQ(Camera::Main(engine), nullptr);
}

TEST_F(RenderState, TheMainCameraIsTheOneTaggedSoThatIsOnAndFirstInTheScene) {
  EXPECT_EQ(Camera::Main(engine), nullptr);
  // Created before the other camera's object, which puts it first in the scene although its Camera
  // is added later.
  GameObject& holder = engine.CreateObject("holder");
  Camera& second = MainCamera();
  Camera& first = holder.AddComponent<Camera>();
  holder.tag = "MainCamera";  // tagged after it came on
  EXPECT_EQ(Camera::Main(engine), &first) << "first in the scene, though it came on last";
  holder.SetActive(false);
  EXPECT_EQ(Camera::Main(engine), &second);
  second.gameObject().tag = "Untagged";
  EXPECT_EQ(Camera::Main(engine), nullptr);
  holder.SetActive(true);
  EXPECT_EQ(Camera::Main(engine), &first);
  // Destroys the component only; its object stays, active and tagged, and must not count as a
  // camera.
  engine.Destroy(&first);
  Frames(1);
  EXPECT_EQ(Camera::Main(engine), nullptr) << "a destroyed camera is gone from the list";
}

TEST_F(RenderState, ParticlesPlayOnWakingAndOneShotsRunOutOnScaledTime) {
  struct Case {
    float timeScale;
    // Half a second is 30 frames at full speed and 60 at half speed. The counts stay one frame to
    // either side, so rounding in the summed time cannot decide the result.
    int framesStillPlaying, framesRunOut;  // of 1/60 s, for a 0.5 s one-shot
  };
  for (Case c : {Case{1, 29, 31}, Case{0.5f, 59, 61}}) {
    SCOPED_TRACE("time scale " + std::to_string(c.timeScale));
    engine.SetTimeScale(c.timeScale);
    GameObject& o = engine.CreateObject("fx");
    // Kept off while the fields are set, so that waking starts it as a 0.5 s one-shot.
    o.SetActive(false);
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.loop = false;
    ps.duration = 0.5f;
    o.SetActive(true);
    EXPECT_TRUE(ps.isPlaying());
    Frames(c.framesStillPlaying);
    EXPECT_TRUE(ps.isPlaying());
    Frames(c.framesRunOut - c.framesStillPlaying);
    EXPECT_FALSE(ps.isPlaying());
    // An effect that has run out can be started again by hand.
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    engine.Destroy(&o);
    Frames(1);
  }
}

TEST_F(RenderState, PausedParticlesKeepPlayingAndLoopsNeverRunOut) {
  GameObject& o = engine.CreateObject("fx");
  auto& once = o.AddComponent<ParticleSystem>();
  once.loop = false;
  once.duration = 0.5f;
  auto& looping = o.AddComponent<ParticleSystem>();
  looping.duration = 0.5f;
  once.Play();
  looping.Play();
  // A quarter of a second, half of the one-shot's time.
  Frames(15);
  engine.SetTimeScale(0);
  // Ten seconds of frames at time scale 0 must use up none of the remaining time.
  Frames(600);
  EXPECT_TRUE(once.isPlaying()) << "a paused game freezes the effect";
  engine.SetTimeScale(1);
  // 15 and 16 make 31 frames, one past the 30 that the one-shot lasts.
  Frames(16);
  EXPECT_FALSE(once.isPlaying());
  // Same duration as the one-shot, so looping alone keeps it going.
  EXPECT_TRUE(looping.isPlaying());
  EXPECT_EQ(engine.SteppedCount(), (std::array<size_t, 3>{0, 0, 0})) << "effects need no frame calls";
}

TEST_F(RenderState, QualityLevelAndAntiAliasingStayInRange) {
  // The settings are the app's, not the engine's: a fresh launch puts the defaults back.
  using Q = QualitySettings;
  // Levels out of range are clamped to the nearest end: 7 becomes 2 and -1 becomes 0.
  Q::SetQualityLevel(7);
  EXPECT_EQ(Q::GetQualityLevel(), 2);
  Q::SetQualityLevel(-1);
  EXPECT_EQ(Q::GetQualityLevel(), 0);
  // Kept is the largest of 0, 2, 4 and 8 that is not above the given number: 3 becomes 2 and 16
  // becomes 8.
  for (auto [given, kept] :
       std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 4}, {16, 8}}) {
    Q::SetAntiAliasing(given);
    EXPECT_EQ(Q::antiAliasing(), kept) << given;
  }
  // Also keeps the values set here from leaking into later tests in the same process.
  TypeRegistry::Get().ResetStatics();
  EXPECT_EQ(Q::GetQualityLevel(), Q::kLevels - 1);
  EXPECT_EQ(Q::antiAliasing(), 0);
}

}  // namespace
}  // namespace qh::test
