// The splash's fade: a material's colour tweened in steps of a sequence, each step starting where the one
// before it left the colour.
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/material_tween.h"

namespace qh {
namespace {

using anim::Ease;
using anim::Sequence;

TEST(MaterialColorTween, StepsOfASequenceEachStartFromTheColourTheLastOneLeft) {
  Material logo;
  logo.color = {0.2f, 0.4f, 0.6f, 0.f};
  Sequence fade;
  fade.Append(MaterialColorTween(logo, {0.2f, 0.4f, 0.6f, 1.f}, 1.f, Ease::InQuart))
      .Append(MaterialColorTween(logo, {0.2f, 0.4f, 0.6f, 1.f}, 2.f, Ease::InQuart))
      .Append(MaterialColorTween(logo, {0.2f, 0.4f, 0.6f, 0.f}, 1.f, Ease::OutQuad));
  EXPECT_FLOAT_EQ(fade.Duration(), 4.f);

  fade.Update(0.5f);
  EXPECT_FLOAT_EQ(logo.color.a, 0.0625f) << "quartic ease-in: 0.5^4";
  fade.Update(0.5f);
  EXPECT_FLOAT_EQ(logo.color.a, 1.f);
  fade.Update(1.f);
  EXPECT_FLOAT_EQ(logo.color.a, 1.f) << "the hold keeps the logo shown";
  fade.Update(1.5f);  // half a second into the fade-out: out-quad 0.75 of the way
  EXPECT_FLOAT_EQ(logo.color.a, 0.25f);
  fade.Update(0.5f);
  EXPECT_TRUE(fade.IsComplete());
  EXPECT_EQ(logo.color.a, 0.f);
  EXPECT_FLOAT_EQ(logo.color.r, 0.2f) << "the tint is never touched";
  EXPECT_FLOAT_EQ(logo.color.g, 0.4f);
  EXPECT_FLOAT_EQ(logo.color.b, 0.6f);
}

TEST(MaterialColorTween, AMaterialGoneMeanwhileEndsTheTweenWithoutAWrite) {
  auto material = std::make_unique<Material>();
  auto tween = MaterialColorTween(*material, {0, 0, 0, 0}, 1.f);
  tween.Update(0.25f);
  EXPECT_FLOAT_EQ(material->color.a, 0.75f);
  material.reset();
  tween.Update(0.25f);
  EXPECT_TRUE(tween.IsComplete());

  auto never = MaterialColorTween(Ref<Material>(), {0, 0, 0, 0}, 1.f);
  never.Update(0.1f);
  EXPECT_TRUE(never.IsComplete());
}

}  // namespace
}  // namespace qh
