#pragma once
// One launch of the game as a player gets it: the engine with its services, the desktop's application and
// web client, the placeholder ads, and the scene flow that tells each scene it moves on to.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/application.h"
#include "platform/app/web_client.h"
#include "platform/core/engine.h"
#include "platform/services/analytics.h"
#include "platform/services/debug_log.h"
#include "platform/services/random.h"
#include "platform/services/settings_store.h"

namespace qh::app {

// Where the launch keeps what it stores: the user's data folder, or memory only (a screenshot must never
// change a player's progress).
enum class LaunchData { User, Memory };

// "[   1.234]": the game clock as the printed lines show it.
std::string Stamp(double t);

class GameLaunch {
 public:
  explicit GameLaunch(LaunchData data);
  // Prints every problem and returns false when the scene cannot be loaded.
  bool Load(const std::filesystem::path& scene);
  Engine& engine() { return *engine_; }
  bool quitRequested() const { return application_->quitRequested(); }
  void Save() { settings_->Save(); }

 private:
  RecordingLog log_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<RecordingAnalytics> analytics_;
  Random random_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<SystemApplication> application_;
  ThreadedWebClient web_;
};

}  // namespace qh::app
