#pragma once
// A bare engine with recording services, for tests of the engine itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/register_game.h"
#include "platform/core/describe.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"

namespace qh::test {

// Records lifecycle calls into a shared journal as "name.Call".
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

struct EngineFixture : ::testing::Test {
  EngineFixture() {
    RegisterAllTypes();
    Journal().clear();
  }
  Services services;
  Engine engine{services};
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i)
      engine.RunFrame(dt);
  }
};

}  // namespace qh::test
