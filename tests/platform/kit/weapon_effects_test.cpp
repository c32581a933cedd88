/*
 * Asks for an explosion effect at a point and follows the copy made from a template until it
 * disappears. Copies are found by name prefix. The fixture is the plain engine one, as KitFixture
 * would fail the second test for the error it expects to be logged.
 */
#include "platform/kit/weapon_effects.h"

#include <gtest/gtest.h>

#include "platform/core/test_support.h"
#include "platform/render/render_state.h"

namespace qh::test {
namespace {

struct WeaponEffectsTest : EngineFixture {
  // Counts objects whose name starts with the given text. The callback returns false even on a
  // match, so the search goes on through the rest instead of stopping at the first.
  int Shown(const std::string& name) {
    int n = 0;
    engine.FindObject(
        [&](GameObject& o) {
          n += o.name.rfind(name, 0) == 0;
          return false;
        },
        true);
    return n;
  }
};

TEST_F(WeaponEffectsTest, AnExplosionEffectShowsACopyUnturnedWhereAskedAndGoesAfterItsLifetime) {
  GameObject& blast = engine.CreateTemplate("blast");
  // The template is turned so that a copy inheriting its rotation would show 45 degrees instead of
  // 0.
  blast.transform().SetEulerAngles({0, 45, 0});
  blast.AddComponent<ParticleSystem>();
  WeaponEffects& effects = engine.CreateObject("player").AddComponent<WeaponEffects>();
  effects.explosion = &blast;
  effects.effectLifetime = 1;
  effects.ExplosionEffect({1, 2, 3});
  EXPECT_EQ(effects.explosionsShown, 1);
  GameObject* copy = engine.FindObject([](GameObject& o) { return o.name.rfind("blast", 0) == 0; });
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().position(), (Vec3{1, 2, 3}));
  EXPECT_NEAR(copy->transform().eulerAngles().y, 0, 1e-4);
  EXPECT_TRUE(copy->GetComponent<ParticleSystem>()->isPlaying()) << "its particles play as it comes";
  // 59 frames end just short of the 1 s lifetime, and the two after them go just past it.
  Frames(59);
  EXPECT_EQ(Shown("blast"), 1);
  Frames(2);
  EXPECT_EQ(Shown("blast"), 0) << "gone after its lifetime";
}

TEST_F(WeaponEffectsTest, WithoutATemplateNothingShowsAndTheGapIsSaid) {
  WeaponEffects& effects = engine.CreateObject("player").AddComponent<WeaponEffects>();
  effects.ExplosionEffect({0, 0, 0});
  EXPECT_EQ(effects.explosionsShown, 0);
  EXPECT_EQ(log.ErrorCount(), 1u);
}

}  // namespace
}  // namespace qh::test
