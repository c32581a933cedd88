#include <gtest/gtest.h>

#include "platform/core/test_support.h"
#include "platform/render/render_state.h"

namespace qh::test {
namespace {

struct RenderState : EngineFixture {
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
  a.material()->color = {1, 0, 0, 1};
  EXPECT_EQ(shared.color, (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(b.material()->color, (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(a.material()->color, (Color{1, 0, 0, 1}));
  a.SetMaterial(Ref<Material>(shared));
  EXPECT_EQ(a.material()->color, shared.color) << "a new shared material drops the old copy";
}

TEST_F(RenderState, VisibleOnlyInsideAnEnabledCamerasFrustumAndMask) {
  Camera& cam = MainCamera();
  EXPECT_EQ(Camera::Main(engine), &cam);
  struct Case {
    Vec3 at;
    bool seen;
  };
  for (Case c : {Case{{0, 0, 5}, true}, Case{{0, 0, -5}, false}, Case{{30, 0, 5}, false},
                 Case{{2, 1, 5}, true}, Case{{0, 0, 2000}, false}}) {
    MeshRenderer& r = Box(c.at);
    EXPECT_EQ(r.isVisible(), c.seen) << c.at.x << "," << c.at.y << "," << c.at.z;
  }
  MeshRenderer& ahead = Box({0, 0, 5});
  ahead.gameObject().layer = 5;
  cam.cullingMask = ~(1 << 5);
  EXPECT_FALSE(ahead.isVisible()) << "a layer the camera does not draw";
  cam.cullingMask = -1;
  ahead.SetEnabled(false);
  EXPECT_FALSE(ahead.isVisible());
  ahead.SetEnabled(true);
  cam.SetEnabled(false);
  EXPECT_FALSE(ahead.isVisible());
  EXPECT_EQ(Camera::Main(engine), nullptr);
}

TEST_F(RenderState, ParticlesPlayOnWakingAndOneShotsRunOut) {
  GameObject& o = engine.CreateObject("fx");
  o.SetActive(false);
  auto& ps = o.AddComponent<ParticleSystem>();
  ps.loop = false;
  ps.duration = 0.5f;
  o.SetActive(true);
  EXPECT_TRUE(ps.isPlaying());
  Frames(40);
  EXPECT_FALSE(ps.isPlaying());
  ps.Play();
  EXPECT_TRUE(ps.isPlaying());
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
}

TEST_F(RenderState, QualityLevelAndAntiAliasingStayInRange) {
  QualitySettings& q = QualitySettings::Of(engine);
  q.SetQualityLevel(7);
  EXPECT_EQ(q.GetQualityLevel(), 2);
  q.SetQualityLevel(-1);
  EXPECT_EQ(q.GetQualityLevel(), 0);
  for (auto [given, kept] :
       std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 4}, {16, 8}}) {
    q.SetAntiAliasing(given);
    EXPECT_EQ(q.antiAliasing(), kept) << given;
  }
}

}  // namespace
}  // namespace qh::test
