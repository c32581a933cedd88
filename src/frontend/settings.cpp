#include "frontend/settings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "platform/render/render_state.h"
#include "platform/services/settings_store.h"

namespace qh {

namespace {

constexpr const char* kAntialiasingKey = "Antialiasing";
constexpr const char* kQualityKey = "Quality";
constexpr int kMaxQualityStep = 2;
constexpr int kAntialiasingSamples = 2;

// The slider's value to the nearest step, halves to the even one (1.5 and 2.5 both give 2: nearbyint in the
// default rounding mode); values far out of range are held back first, so the conversion is defined.
int NearestStep(float value) {
  return static_cast<int>(std::nearbyint(std::clamp(value, -1.f, static_cast<float>(kMaxQualityStep + 1))));
}

// The UI text beside a start-up label, or null after a line saying it is missing.
Text* OwnLabel(const Component& owner) {
  Text* label = owner.GetComponent<Text>();
  if (!label) ReportProblem(owner, "there is no Text on the object to write into");
  return label;
}

}  // namespace

void settings::Load() {
  SettingsStore& store = engine().settings();
  antialiasing = std::clamp(store.GetInt(kAntialiasingKey, 0), 0, 1);
  quality = std::clamp(store.GetInt(kQualityKey, 0), 0, kMaxQualityStep);
}

void settings::Save() {
  if (Toggle* toggle = antialiasingToggle.get()) antialiasing = toggle->isOn ? 1 : 0;
  if (Slider* slider = qualitySlider.get()) quality = NearestStep(slider->value);
  SettingsStore& store = engine().settings();
  store.SetInt(kAntialiasingKey, std::clamp(antialiasing, 0, 1));
  store.SetInt(kQualityKey, std::clamp(quality, 0, kMaxQualityStep));
}

void settings::Start() {
  Load();
  // Shown without a change event: showing the stored options is not the player choosing them.
  if (Toggle* toggle = antialiasingToggle.get()) toggle->isOn = antialiasing != 0;
  if (Slider* slider = qualitySlider.get()) slider->value = static_cast<float>(quality);
  if (changeAntialiasing) QualitySettings::SetAntiAliasing(antialiasing != 0 ? kAntialiasingSamples : 0);
  // Step 0 is the best looking, which is the engine's highest level.
  if (changeQuality) QualitySettings::SetQualityLevel(kMaxQualityStep - quality);
}

void settings::Describe(TypeBuilder<settings>& t) {
  t.Field("antialiasingToggle", &settings::antialiasingToggle)
      .Field("qualitySlider", &settings::qualitySlider)
      .Field("changeQuality", &settings::changeQuality)
      .Field("changeAntialiasing", &settings::changeAntialiasing)
      .Field("antialiasing", &settings::antialiasing)
      .Field("quality", &settings::quality)
      .Operation("Load", &settings::Load)
      .Operation("Save", &settings::Save);
}

void Version::Start() {
  if (Text* label = OwnLabel(*this)) label->text = Application::version();
}

void Version::Describe(TypeBuilder<Version>&) {}

void LoadScoreMainMenu::Start() {
  if (Text* label = OwnLabel(*this)) label->text = std::to_string(engine().settings().GetInt("Score", 0));
}

void LoadScoreMainMenu::Describe(TypeBuilder<LoadScoreMainMenu>&) {}

}  // namespace qh
