#pragma once
// An engine with recording services, the base of the engine's and the game's tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/register_game.h"
#include "platform/core/describe.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/services/analytics.h"
#include "platform/services/debug_log.h"
#include "platform/services/random.h"
#include "platform/services/settings_store.h"

namespace qh::test {

// Records lifecycle calls into a shared journal as "name.Call".
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

// An engine of its own per test, with services that record what the game says and stores.
struct EngineFixture : ::testing::Test {
  EngineFixture() {
    RegisterAllTypes();
    TypeRegistry::Get().ResetStatics();
    Journal().clear();
  }
  RecordingLog log;
  RecordingAnalytics analytics;
  MemorySettings settings;
  Random random;
  Engine engine{Services{&log, &analytics, &settings, &random}};
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i)
      engine.RunFrame(dt);
  }
};

}  // namespace qh::test
