// The game's tests run with every class of every subsystem registered, as the program registers them at
// start-up: a game fixture then finds its classes by name whichever test runs first.
#include <gtest/gtest.h>

#include "game/register_game.h"

namespace qh::test {
namespace {

struct GameTypes : ::testing::Environment {
  void SetUp() override { RegisterAllTypes(); }
};

[[maybe_unused]] const auto* const kGameTypes = ::testing::AddGlobalTestEnvironment(new GameTypes);

}  // namespace
}  // namespace qh::test
