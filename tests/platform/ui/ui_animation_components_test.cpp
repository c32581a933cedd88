/*
 * Plays UI fades and moves on an engine stepped by fixed frames, then reads the target's colour or
 * position. A script object owns the animations; Play starts one or restarts it, and the system
 * counts it while it runs. An animation leaves the system when its time is up, its owner is
 * destroyed or its target goes. The last test builds its own engine so that the animation can
 * outlive it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/test_support.h"
#include "platform/ui/ui_animation_components.h"

namespace qh::test {
namespace {

// An eighth of a second is exact in binary, so eight frames add up to exactly 1 s.
constexpr double kDt = 0.125;

// A HUD script as the game writes one: it prepares its animations once and replays them.
class Hud : public Behaviour {
  QH_OBJECT(Hud, Behaviour)
 public:
  std::unique_ptr<UiFadeAnimation> fade;
  std::unique_ptr<UiMoveAnimation> slide;
  static void Describe(TypeBuilder<Hud>&) {}
};

struct UiAnimationTest : EngineFixture {
  UiAnimationTest() { RegisterType<Hud>(); }
  // Members initialise in declaration order, so each object must stand before the reference to its
  // component.
  GameObject& label = engine.CreateObject("label");
  Text& text = label.AddComponent<Text>();
  GameObject& panel = engine.CreateObject("panel");
  Image& image = panel.AddComponent<Image>();
  GameObject& hudObject = engine.CreateObject("hud");
  Hud& hud = hudObject.AddComponent<Hud>();
  std::size_t Playing() { return UiAnimationSystem::Of(engine).playingCount(); }
};

TEST_F(UiAnimationTest, FadesTextAndImagesOnScaledTimeAndReplaysFromTheStart) {
  struct Case {
    const char* what;
    std::function<std::unique_ptr<UiFadeAnimation>(UiAnimationTest&)> make;
    std::function<float(UiAnimationTest&)> alpha;
  };
  Case cases[] = {
      {"text", [](UiAnimationTest& f) { return std::make_unique<UiFadeAnimation>(f.engine, &f.text, 1.f); },
       [](UiAnimationTest& f) { return f.text.color.a; }},
      {"image", [](UiAnimationTest& f) { return std::make_unique<UiFadeAnimation>(f.engine, &f.image, 1.f); },
       [](UiAnimationTest& f) { return f.image.color.a; }},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.SetTimeScale(1);
    hud.fade = c.make(*this);
    hud.fade->Play();
    Frames(4, kDt);
    EXPECT_FLOAT_EQ(c.alpha(*this), 0.5f) << "half way at half time";
    engine.SetTimeScale(0);
    Frames(4, kDt);
    EXPECT_FLOAT_EQ(c.alpha(*this), 0.5f) << "a paused game holds the fade";
    engine.SetTimeScale(1);
    // Play on a half-done fade rewinds it and writes the starting alpha without waiting for a
    // frame.
    hud.fade->Play();
    EXPECT_FLOAT_EQ(c.alpha(*this), 1) << "replay shows the start at once";
    Frames(2, kDt);
    EXPECT_FLOAT_EQ(c.alpha(*this), 0.75f);
    Frames(6, kDt);
    EXPECT_FLOAT_EQ(c.alpha(*this), 0);
    EXPECT_FALSE(hud.fade->isPlaying());
    EXPECT_EQ(Playing(), 0u) << "finished animations leave the system";
  }
}

TEST_F(UiAnimationTest, MovesTheCentreAndKeepsDepth) {
  // The end points are Vec2 and carry no depth, so the 7 can only survive if the move leaves z
  // alone.
  panel.transform().SetLocalPosition({0, 0, 7});
  hud.slide =
      std::make_unique<UiMoveAnimation>(engine, &panel.transform(), Vec2{-100, 0}, Vec2{100, 50}, 0.5f);
  hud.slide->Play();
  EXPECT_EQ(panel.transform().localPosition(), (Vec3{-100, 0, 7}));
  // Two frames are 0.25 s of 0.5 s, half way: x is (-100 + 100) / 2 = 0 and y is (0 + 50) / 2 =
  // 25.
  Frames(2, kDt);
  EXPECT_EQ(panel.transform().localPosition(), (Vec3{0, 25, 7}));
  hud.slide->Play();
  hud.slide->Play();  // twice in a row still plays once
  EXPECT_EQ(Playing(), 1u);
  Frames(4, kDt);
  EXPECT_EQ(panel.transform().localPosition(), (Vec3{100, 50, 7}));
  EXPECT_FALSE(hud.slide->isPlaying());
}

TEST_F(UiAnimationTest, DestroyingTheOwnerMidAnimationIsSafe) {
  hud.fade = std::make_unique<UiFadeAnimation>(engine, &text, 1.f);
  hud.slide = std::make_unique<UiMoveAnimation>(engine, &panel.transform(), Vec2{0, 0}, Vec2{10, 0}, 1.f);
  hud.fade->Play();
  hud.slide->Play();
  Frames(2, kDt);
  ASSERT_EQ(Playing(), 2u);
  engine.Destroy(&hudObject);
  Frames(1, kDt);
  EXPECT_EQ(Playing(), 0u) << "the animations left with their owner";
  // Taken after the owner is gone; a fade still running would lose another 0.5 over the next four
  // frames.
  float alpha = text.color.a;
  Frames(4, kDt);
  EXPECT_FLOAT_EQ(text.color.a, alpha) << "nothing drives the label any more";
}

TEST_F(UiAnimationTest, ATargetDestroyedMidAnimationEndsIt) {
  hud.fade = std::make_unique<UiFadeAnimation>(engine, &text, 1.f);
  hud.fade->Play();
  Frames(1, kDt);
  engine.Destroy(&label);
  Frames(2, kDt);
  // Only 0.375 s of the 1 s fade has passed, so it is the lost target that ends it, not the clock.
  EXPECT_FALSE(hud.fade->isPlaying());
  EXPECT_EQ(Playing(), 0u);
}

TEST(UiAnimationLifetime, AnAnimationMayOutliveItsEngine) {
  RegisterPlatformTypes();
  std::unique_ptr<UiFadeAnimation> fade;
  {
    // Services is declared first so that it outlives the engine using it; both go at the closing
    // brace while fade, declared outside, lives on.
    Services services;
    Engine engine(services);
    Text& text = engine.CreateObject("label").AddComponent<Text>();
    fade = std::make_unique<UiFadeAnimation>(engine, &text, 1.f);
    fade->Play();
    engine.RunFrame(kDt);
  }
  EXPECT_FALSE(fade->isPlaying());
  fade->Play();  // nothing left to drive it, and nothing to crash on
  EXPECT_FALSE(fade->isPlaying());
  fade.reset();
}

}  // namespace
}  // namespace qh::test
