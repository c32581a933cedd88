// One physics step of a scene as the game has it: the player walking among many trigger volumes, with the
// components' trigger calls and the sync of moved objects included.
#include <benchmark/benchmark.h>

#include "game/register_game.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"

namespace qh {
namespace {

void BM_SceneStepPlayerAmongTriggers(benchmark::State& state) {
  RegisterAllTypes();
  Engine engine{Services{}};
  int n = static_cast<int>(state.range(0));
  int side = static_cast<int>(std::ceil(std::sqrt(n)));
  for (int i = 0; i < n; ++i) {
    GameObject& v = engine.CreateObject("volume");
    v.transform().SetPosition({(i % side) * 3.f, 1, (i / side) * 3.f});
    auto& box = v.AddComponent<BoxCollider>();
    box.isTrigger = true;
  }
  GameObject& player = engine.CreateObject("player");
  player.tag = "Player";
  player.AddComponent<CapsuleCollider>();
  PhysicsSystem& physics = PhysicsSystem::Of(engine);
  physics.FixedStep(0.02f);
  float x = 0;
  for (auto _ : state) {
    x += 0.1f;
    if (x > side * 3.f) x = 0;
    player.transform().SetPosition({x, 1, 4.5f});
    physics.FixedStep(0.02f);
  }
}
BENCHMARK(BM_SceneStepPlayerAmongTriggers)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qh
