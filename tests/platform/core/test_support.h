#pragma once
// An engine with recording services, the base of the engine's and the game's tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/describe.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/register_platform.h"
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
    RegisterPlatformTypes();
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

// A scene built in code under one inactive root that wakes on Load, as a scene load wakes its objects, run in
// quarter-second frames (exact in single precision, so drained values land on exact numbers).
struct BuiltSceneFixture : EngineFixture {
  GameObject& scene = engine.CreateObject("scene");
  BuiltSceneFixture() { scene.SetActive(false); }

  GameObject& Object(const std::string& name, GameObject* parent = nullptr) {
    return engine.CreateObject(name, parent ? parent : &scene);
  }
  void Load() {
    scene.SetActive(true);
    Frames(1, 0);
  }
  void Frames(int n, double dt = 0.25) {
    for (int i = 0; i < n; ++i)
      engine.RunFrame(dt);
  }
  void Wait(double seconds, double dt = 0.25) {
    while (seconds > 1e-9) {
      double step = seconds < dt ? seconds : dt;
      engine.RunFrame(step);
      seconds -= step;
    }
  }
};

}  // namespace qh::test
