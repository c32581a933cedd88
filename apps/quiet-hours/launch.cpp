#include "launch.h"

#include <chrono>
#include <cstdio>
#include <iostream>

#include "platform/ads/simulated_ads.h"
#include "platform/app/app_services.h"
#include "platform/scenario/scene_files.h"
#include "platform/scene/scene_loader.h"
#include "platform/services/user_data.h"

namespace qh::app {
namespace {

constexpr float kPlaceholderAdSeconds = 3;

}  // namespace

std::string Stamp(double t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "[%8.3f]", t);
  return buf;
}

GameLaunch::GameLaunch(LaunchData data)
    // A fresh deal every launch, as a player would expect of the door code and the papers.
    : random_(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {
  // Attached before anything is loaded: a settings file kept aside or left unread must be told to the
  // player, not found in a log nobody prints.
  log_.AddSink([](const LogLine& l) {
    std::cout << Stamp(l.time) << (l.error ? " error " : " log ") << l.text << "\n";
  });
  if (data == LaunchData::User) {
    settings_ = std::make_unique<FileSettings>(DefaultSettingsFile(), log_);
    analytics_ = std::make_unique<FileAnalytics>(UserDataDir(), log_);
  } else {
    settings_ = std::make_unique<MemorySettings>();
    analytics_ = std::make_unique<RecordingAnalytics>();
  }
  engine_ = std::make_unique<Engine>(Services{&log_, analytics_.get(), settings_.get(), &random_});
  auto clock = [e = engine_.get()] { return e->time().time; };
  log_.SetClock(clock);
  analytics_->SetClock(clock);
  analytics_->AddSink(
      [](const AnalyticsEvent& e) { std::cout << Stamp(e.time) << " event \"" << e.name << "\"\n"; });
  application_ = std::make_unique<SystemApplication>(&log_);
  AppServices::Install(*engine_, *application_);
  // No ad network reaches a desktop: a shown ad is a placeholder that closes itself, or by its close button.
  AdNetworks::Of(*engine_).UsePlaceholderPanel(kPlaceholderAdSeconds);
  AppServices::InstallWeb(*engine_, web_);
  // Each scene the game moves on to (splash to menu, menu to building) is told as the first one is.
  engine_->SetSceneBuilder(
      [inner = SceneFolderBuilder(ProjectScenesDir())](Engine& e, const std::string& name) {
        std::string error = inner(e, name);
        if (error.empty()) std::cout << Stamp(e.time().time) << " scene \"" << e.sceneName() << "\"\n";
        return error;
      });
}

bool GameLaunch::Load(const std::filesystem::path& scene) {
  SceneLoadOptions options{ProjectScenesDir()};
  SceneLoadResult loaded = LoadSceneFile(*engine_, scene, options);
  if (!loaded.ok()) {
    for (auto& e : loaded.errors)
      std::cerr << e << "\n";
    return false;
  }
  std::cout << Stamp(0) << " scene \"" << loaded.sceneName << "\"\n";
  return true;
}

}  // namespace qh::app
