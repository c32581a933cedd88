// The splash's logo fade and the screen fader's fade in and out, and the one scene load each asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/splash_screen.h"
#include "frontend_fixture.h"
#include "platform/render/render_state.h"

namespace qh::test {
namespace {

// Drives the splash and the fader by simulated time and compares their alpha and the scene names
// they ask for with what is expected. The scene builder is replaced by one that notes each name
// and returns a message, which the engine takes as a failed load and logs. Tests set the
// component's fields before Load, then step through the fades with Wait.
struct SplashTest : FrontendFixture {
  std::vector<std::string> requested;
  // Every load by name is counted and fails, so the scene under test stays to be looked at.
  SplashTest() {
    engine.SetSceneBuilder([this](Engine&, const std::string& name) {
      requested.push_back(name);
      return "scene \"" + name + "\" cannot be loaded: not in this test";
    });
  }
};

TEST_F(SplashTest, TheLogoFadesInHoldsAndFadesOutKeepingItsTintThenTheNextSceneLoads) {
  engine.SetTimeScale(FrameTime::kFrozenTimeScale);  // as a frozen game over leaves it
  GameObject& logo = Object("logo");
  auto& renderer = logo.AddComponent<MeshRenderer>();
  Material tint;
  tint.color = {1, 0.5f, 0.25f, 1};
  renderer.SetMaterial(tint);
  auto& splash = Object("splash").AddComponent<SplatchScreen>();
  splash.Logo = logo;
  // With these times the fade-in runs from 0 to 1 s, the hold to 3 s and the fade-out to 4 s. The
  // waits below stop at 0.5, 1.5, 3, 3.5 and 4 s.
  splash.FadeInTime = 1;
  splash.WaitingTime = 2;
  splash.FadeOutTime = 1;
  splash._nextScene = "menu";
  Load();
  EXPECT_EQ(engine.time().timeScale, 1.f) << "the splash runs at normal speed whatever came before";
  EXPECT_EQ(renderer.material()->color.a, 0.f);

  Wait(0.5);
  // Halfway through the fade-in, 0.5 to the fourth power is 0.0625.
  EXPECT_NEAR(renderer.material()->color.a, 0.0625f, 1e-4) << "quartic ease-in";
  Wait(1);
  EXPECT_FLOAT_EQ(renderer.material()->color.a, 1.f);
  Wait(1.5);
  EXPECT_FLOAT_EQ(renderer.material()->color.a, 1.f) << "held";
  EXPECT_TRUE(requested.empty());
  Wait(0.5);
  EXPECT_NEAR(renderer.material()->color.a, 0.25f, 1e-4) << "quadratic ease-out, halfway";
  Wait(0.5);
  EXPECT_EQ(renderer.material()->color.a, 0.f);
  const Color c = renderer.material()->color;
  EXPECT_EQ((std::vector<float>{c.r, c.g, c.b}), (std::vector<float>{1, 0.5f, 0.25f})) << "the tint stays";
  EXPECT_EQ(tint.color.a, 1.f) << "the shared material is not touched";
  EXPECT_EQ(requested, std::vector<std::string>{"menu"});
}

TEST_F(SplashTest, WithoutALogoToShowTheSplashStillHandsOver) {
  auto& splash = Object("splash").AddComponent<SplatchScreen>();
  splash.FadeInTime = 0.5f;
  splash._nextScene = "menu";
  Load();
  // Past the half-second fade-in. The request must have been made once by now, and the missing
  // logo logged once, not in each frame.
  Wait(0.75);
  EXPECT_EQ(requested, std::vector<std::string>{"menu"});
  EXPECT_EQ(log.Count("SplatchScreen on \"scene/splash\": _Logo is not set"), 1u);
}

struct FaderTest : SplashTest {
  // The widgets go on the same object before the fader, which finds them there by itself. The
  // text's uneven tint lets a test see whether its colour survives a fade. An empty next asks for
  // no scene.
  ScreenFader& Fader(bool withImage, bool withText, const std::string& next = "") {
    GameObject& o = Object("fader");
    if (withImage) o.AddComponent<Image>();
    if (withText) o.AddComponent<Text>().color = {0.2f, 0.4f, 0.6f, 1};
    auto& fader = o.AddComponent<ScreenFader>();
    fader.nextLevelName = next;
    return fader;
  }
};

TEST_F(FaderTest, InTheFirstSceneItIsShownAfterTwoThirdsOfASecondAndHiddenAtFiveWithTheNextSceneAsked) {
  ScreenFader& fader = Fader(true, false, "menu");
  Load();
  Image& image = *fader.image;
  EXPECT_TRUE(fader.isImage);
  EXPECT_FALSE(fader.isText);
  // Full alpha at two thirds of a second means about 0.75 here, and the 0.2 s that follow carry it
  // past 1.
  Wait(0.5, 1.0 / 60);
  EXPECT_GT(image.color.a, 0.f);
  EXPECT_LT(image.color.a, 1.f);
  Wait(0.2, 1.0 / 60);
  EXPECT_EQ(image.color.a, 1.f) << "fully shown once fadeSpeed x clock reaches 1";
  // Brings the clock to about 4.9 s, just short of the switch at five; the next 0.2 s cross it.
  Wait(4.2, 1.0 / 60);
  EXPECT_TRUE(fader.up);
  EXPECT_TRUE(requested.empty());
  Wait(0.2, 1.0 / 60);
  EXPECT_FALSE(fader.up);
  EXPECT_EQ(image.color.a, 0.f) << "hidden in the first frame of the fade-out";
  EXPECT_EQ(requested, std::vector<std::string>{"menu"});
}

TEST_F(FaderTest, InASceneEnteredLateItShowsAtOnceAndHidesAtOnce) {
  // Runs the engine's clock on before the fader exists. The fade is worked out from that clock, so
  // at 3 s it is already past full and the first frame shows everything.
  Wait(3);
  ScreenFader& fader = Fader(true, true);
  fader.showLogoDelay = 1;
  Load();
  Frames(1, 1.0 / 60);
  EXPECT_EQ(fader.image->color.a, 1.f);
  EXPECT_EQ(fader.text->color.a, 1.f);
  Wait(1, 1.0 / 60);
  EXPECT_EQ(fader.image->color.a, 0.f);
  EXPECT_EQ(fader.text->color.a, 0.f);
  EXPECT_FLOAT_EQ(fader.text->color.g, 0.4f) << "the text keeps its own colour, only its alpha moves";
  EXPECT_TRUE(requested.empty()) << "no next scene named, none loaded";
}

TEST_F(FaderTest, AnImageAndATextFadingOutTogetherAskForTheNextSceneOnce) {
  ScreenFader& fader = Fader(true, true, "nowhere");
  fader.showLogoDelay = 1;
  Load();
  // The fade-out comes after about one second, which leaves some two seconds of frames in which a
  // repeated request would show up.
  Wait(3, 1.0 / 60);
  EXPECT_EQ(requested, std::vector<std::string>{"nowhere"}) << "not once per widget, not once per frame";
  EXPECT_EQ(log.Count("scene \"nowhere\" cannot be loaded: not in this test"), 1u);
}

TEST_F(FaderTest, WithNeitherImageNorTextItOnlyTurnsToFadingOut) {
  ScreenFader& fader = Fader(false, false, "menu");
  fader.showLogoDelay = 1;
  Load();
  Wait(2);
  EXPECT_FALSE(fader.up);
  EXPECT_FALSE(fader.isImage);
  EXPECT_FALSE(fader.isText);
  // The request hangs on a widget fading out, so a fader with neither never leads to the next
  // scene, even with one named.
  EXPECT_TRUE(requested.empty());
}

}  // namespace
}  // namespace qh::test
