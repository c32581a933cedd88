// `quiet-hours play SCENE [SECONDS]`: a launch of the game on one scene (a file or a scene name), headless,
// with the real stored settings and analytics files of the user's data folder. Frames of 1/60 s run as fast
// as they can; what the game logs and sends is printed as it happens.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "commands.h"
#include "platform/ads/simulated_ads.h"
#include "platform/app/app_services.h"
#include "platform/app/application.h"
#include "platform/app/web_client.h"
#include "platform/core/engine.h"
#include "platform/scenario/scene_files.h"
#include "platform/scene/scene_loader.h"
#include "platform/services/analytics.h"
#include "platform/services/debug_log.h"
#include "platform/services/random.h"
#include "platform/services/settings_store.h"
#include "platform/services/user_data.h"

namespace qh::app {
namespace {

constexpr float kPlaceholderAdSeconds = 3;

std::string Stamp(double t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "[%8.3f]", t);
  return buf;
}

}  // namespace

std::filesystem::path FindPlayScene(const std::string& scene, std::string& why) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(scene, ec)) return scene;
  if (IsPlainName(scene)) {
    std::filesystem::path named = ProjectScenesDir() / (scene + ".json");
    if (std::filesystem::is_regular_file(named, ec)) return named;
    why = "no scene file \"" + scene + "\" and no scene of that name (" + named.string() + ")";
    return {};
  }
  why = "no scene file \"" + scene + "\"";
  return {};
}

int PlayScene(const std::filesystem::path& scene, double seconds) {
  RecordingLog log;
  // Attached before anything is loaded: a settings file kept aside or left unread must be told to the
  // player, not found in a log nobody prints.
  log.AddSink([](const LogLine& l) {
    std::cout << Stamp(l.time) << (l.error ? " error " : " log ") << l.text << "\n";
  });
  std::filesystem::path data = UserDataDir();
  FileSettings settings(DefaultSettingsFile(), log);
  FileAnalytics analytics(data, log);
  // A fresh deal every launch, as a player would expect of the door code and the papers.
  Random random(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  Engine engine(Services{&log, &analytics, &settings, &random});
  auto clock = [&engine] { return engine.time().time; };
  log.SetClock(clock);
  analytics.SetClock(clock);
  analytics.AddSink(
      [](const AnalyticsEvent& e) { std::cout << Stamp(e.time) << " event \"" << e.name << "\"\n"; });
  SystemApplication application(&log);
  AppServices::Install(engine, application);
  // No ad network reaches a desktop: a shown ad is a placeholder that closes itself, or by its close button.
  AdNetworks::Of(engine).UsePlaceholderPanel(kPlaceholderAdSeconds);
  ThreadedWebClient web;
  AppServices::InstallWeb(engine, web);

  SceneLoadOptions options{ProjectScenesDir()};
  // Each scene the game moves on to (splash to menu, menu to building) is told as the first one is.
  engine.SetSceneBuilder(
      [inner = SceneFolderBuilder(ProjectScenesDir())](Engine& e, const std::string& name) {
        std::string error = inner(e, name);
        if (error.empty()) std::cout << Stamp(e.time().time) << " scene \"" << e.sceneName() << "\"\n";
        return error;
      });
  SceneLoadResult loaded = LoadSceneFile(engine, scene, options);
  if (!loaded.ok()) {
    for (auto& e : loaded.errors)
      std::cerr << e << "\n";
    return 2;
  }
  std::cout << Stamp(0) << " scene \"" << loaded.sceneName << "\"\n";
  const double frame = 1.0 / 60;
  const long frames = std::lround(seconds / frame);
  for (long i = 0; i < frames && !application.quitRequested(); ++i)
    engine.RunFrame(frame);
  settings.Save();
  std::cout << Stamp(engine.time().time) << " stopped after " << engine.time().frameCount << " frames\n";
  return 0;
}

}  // namespace qh::app
