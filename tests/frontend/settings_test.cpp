// The graphics options: read into their ranges, shown on the toggle and the slider, applied to the renderer
// when a scene starts, and stored as the player leaves them; the version and the best score on the menu.
#include <gtest/gtest.h>

#include "case_names.h"
#include "frontend/settings.h"
#include "frontend_fixture.h"
#include "platform/app/application.h"
#include "platform/render/render_state.h"

namespace qh::test {
namespace {

// Puts a settings screen into the built scene, with or without its toggle and slider, and checks
// the path from the store through the screen to the widgets and the global QualitySettings. Tests
// fill the store before Load, because the screen reads it while the scene starts. After that only
// Save writes to the store, so a value out of range stays there until a save replaces it.
struct SettingsTest : FrontendFixture {
  Toggle* toggle = nullptr;
  Slider* slider = nullptr;
  // Call it before Load. Without widgets, toggle and slider stay null here and on the screen, so
  // such a test must not touch them. The one apply argument sets both change flags.
  qh::settings& Screen(bool withWidgets, bool apply) {
    auto& s = Object("settings").AddComponent<qh::settings>();
    if (withWidgets) {
      toggle = &Ui<Toggle>("antialiasing");
      slider = &Ui<Slider>("quality");
      slider->maxValue = 2;
      s.antialiasingToggle = toggle;
      s.qualitySlider = slider;
    }
    s.changeQuality = apply;
    s.changeAntialiasing = apply;
    return s;
  }
};

struct StoredOptions {
  const char* name;
  int storedQuality, storedAntialiasing;
  // What the stored pair must become: quality is held to 0..2 and antialiasing to 0 or 1, level is
  // 2 minus quality, and samples is 2 when antialiasing is on, else 0. A stored 7 and 5 give
  // quality 2, antialiasing 1, level 0 and 2 samples.
  int quality, antialiasing, level, samples;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const StoredOptions& c, std::ostream* os) {
  *os << c.name;
}

struct StoredOptionsTest : SettingsTest, ::testing::WithParamInterface<StoredOptions> {};

TEST_P(StoredOptionsTest, AreBroughtIntoRangeShownAndAppliedWithTheQualityStepInverted) {
  const StoredOptions& c = GetParam();
  settings.SetInt("Quality", c.storedQuality);
  settings.SetInt("Antialiasing", c.storedAntialiasing);
  auto& s = Screen(true, true);
  Load();
  EXPECT_EQ(s.quality, c.quality);
  EXPECT_EQ(s.antialiasing, c.antialiasing);
  EXPECT_EQ(slider->value, static_cast<float>(c.quality));
  EXPECT_EQ(toggle->isOn, c.antialiasing == 1);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level);
  EXPECT_EQ(QualitySettings::antiAliasing(), c.samples);
  EXPECT_EQ(settings.GetInt("Quality"), c.storedQuality) << "reading never rewrites the store";
}

INSTANTIATE_TEST_SUITE_P(Settings, StoredOptionsTest,
                         ::testing::Values(StoredOptions{"BestLooking", 0, 0, 0, 0, 2, 0},
                                           StoredOptions{"MiddleWithAntialiasing", 1, 1, 1, 1, 1, 2},
                                           StoredOptions{"Fastest", 2, 1, 2, 1, 0, 2},
                                           StoredOptions{"TooHighReadsAsTheTop", 7, 5, 2, 1, 0, 2},
                                           StoredOptions{"NegativeReadsAsZero", -1, -3, 0, 0, 2, 0}),
                         CaseName());

TEST_F(SettingsTest, WithoutTheApplyFlagsTheStoredStepOnlyPositionsTheWidgets) {
  settings.SetInt("Quality", 2);
  settings.SetInt("Antialiasing", 1);
  Screen(true, false);
  Load();
  EXPECT_EQ(slider->value, 2.f);
  EXPECT_TRUE(toggle->isOn);
  // Applying step 2 would have set level 0, so the untouched default shows that the flag held it
  // back.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::kLevels - 1) << "the launch's default";
  EXPECT_EQ(QualitySettings::antiAliasing(), 0);
}

TEST_F(SettingsTest, SavingStoresTheWidgetsRoundingTheSliderHalfToEven) {
  // 0.5 going to 0 rules out rounding halves up, and 1.5 going to 2 rules out rounding them down.
  // 9 and -4 end at the limits 2 and 0.
  struct Case {
    float slider;
    int stored;
  } cases[] = {{0.f, 0}, {0.5f, 0}, {0.51f, 1}, {1.5f, 2}, {2.5f, 2}, {1.49f, 1}, {9.f, 2}, {-4.f, 0}};
  auto& s = Screen(true, false);
  Load();
  for (const Case& c : cases) {
    slider->value = c.slider;  // as a drag or a corrupt scene might leave it
    // On from 1.5 to 9 and off again at -4, so the stored flag has to change in both directions.
    toggle->isOn = c.slider > 1;
    s.Save();
    EXPECT_EQ(settings.GetInt("Quality"), c.stored) << c.slider;
    EXPECT_EQ(settings.GetInt("Antialiasing"), c.slider > 1 ? 1 : 0) << c.slider;
  }
  EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::kLevels - 1) << "saving applies nothing";
}

TEST_F(SettingsTest, AScreenWithoutWidgetsSavesWhatItRead) {
  settings.SetInt("Quality", 5);
  auto& s = Screen(false, true);
  Load();
  s.Save();
  // The 5 was read as 2, and with no slider to ask, Save writes that corrected value back.
  // Antialiasing was never stored and reads as 0.
  EXPECT_EQ(settings.GetInt("Quality"), 2);
  EXPECT_EQ(settings.GetInt("Antialiasing"), 0);
}

TEST_F(SettingsTest, TheMenuShowsTheVersionAndTheBestScoreOrZero) {
  GameObject& version = Object("version");
  Text& versionText = version.AddComponent<Text>();
  version.AddComponent<Version>();
  GameObject& best = Object("best");
  Text& bestText = best.AddComponent<Text>();
  best.AddComponent<LoadScoreMainMenu>();
  Object("bare").AddComponent<Version>();
  Load();
  EXPECT_EQ(versionText.text, Application::version());
  EXPECT_EQ(bestText.text, "0");
  EXPECT_EQ(log.Count("Version on \"scene/bare\": there is no Text on the object to write into"), 1u);

  settings.SetInt("Score", 12345);
  // A second label is made because the score was stored after the first one had read it; one frame
  // lets the new component start.
  GameObject& again = Object("again");
  Text& againText = again.AddComponent<Text>();
  again.AddComponent<LoadScoreMainMenu>();
  Frames(1);
  EXPECT_EQ(againText.text, "12345");
}

}  // namespace
}  // namespace qh::test
