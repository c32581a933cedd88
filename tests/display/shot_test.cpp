// What the window draws, read back from an off-screen frame: the colour of what stands before the camera,
// renderers that are off left out, and texts drawn where they sit. Needs a display (run under xvfb-run).
#include <gtest/gtest.h>

#include "platform/core/test_support.h"
#include "platform/core/transform.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/widgets.h"
#include "platform/window/game_view.h"

namespace qh::test {
namespace {

constexpr int kWidth = 320, kHeight = 180;

struct Shot : EngineFixture {
  GameView view;
  std::vector<uint8_t> pixels;
  void SetUp() override {
    std::string error = view.Open("shot test", kWidth, kHeight, false);
    // The test's wrapper only runs this program where a display exists, so failing to draw is a fault.
    ASSERT_EQ(error, "");
  }
  void Draw() {
    view.Draw(engine, nullptr);
    view.Present();
    int w = 0, h = 0;
    pixels = view.ReadPixels(w, h);
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
  }
  Color At(int x, int y) const {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
  }
};

TEST_F(Shot, AColouredBoxInFrontOfTheCameraShowsItsColourAtTheCentreAndSwitchedOffOnesDoNot) {
  SceneLoadResult loaded =
      LoadSceneFile(engine, QH_TEST_DATA "/window/coloured-box.json", SceneLoadOptions{});
  ASSERT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "" : loaded.errors[0]);
  Frames(1);
  Draw();
  Color c = At(kWidth / 2, kHeight / 2);
  // Red, lit: the green boxes nearer the camera are inactive or switched off.
  EXPECT_GT(c.r, 0.5f);
  EXPECT_LT(c.g, 0.25f);
  EXPECT_LT(c.b, 0.25f);
  Color corner = At(2, 2);
  EXPECT_LT(corner.r, 0.2f) << "the box does not fill the frame";
}

TEST_F(Shot, ATextDrawsLettersWhereItSitsAndNowhereElse) {
  GameObject& label = engine.CreateObject("score");
  label.transform().SetPosition({0, 200, 0});
  Text& text = label.AddComponent<Text>();
  text.text = "分数 120";
  text.color = {1, 1, 1, 1};
  text.fontSize = 30;
  Frames(1);
  Draw();
  ASSERT_EQ(view.fontProblem(), "");
  // The text's place on this small frame: the canvas (1280 x 720) is shown at a quarter.
  ScreenRect around = view.canvas().Rect({0, 200}, {300, 60});
  auto bright = [&](int x, int y) { return At(x, y).r > 0.6f && At(x, y).g > 0.6f; };
  int inside = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      (around.Contains({float(x), float(y)}) ? inside : outside) += bright(x, y) ? 1 : 0;
  EXPECT_GT(inside, 20) << "letters drawn";
  EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace qh::test
