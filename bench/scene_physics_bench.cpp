// One physics step of a scene as the game has it: the player (a kinematic body, as its prefab has it)
// walking along a row of trigger volumes that each carry a receiving component, so the components' trigger
// calls and the sync of the moved player are measured along with the step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/register_game.h"
#include "platform/core/describe.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"

namespace qh {
namespace {

// Counts the trigger calls its volume receives, as a room or pickup script would look at them.
class EnterCounter : public Behaviour {
  QH_OBJECT(EnterCounter, Behaviour)
 public:
  static inline int64_t enters = 0;
  static inline int64_t exits = 0;
  static void Describe(TypeBuilder<EnterCounter>&) {}

 protected:
  void OnTriggerEnter(Collider&) override { ++enters; }
  void OnTriggerExit(Collider&) override { ++exits; }
};

// A kinematic capsule body standing on the ground, as the player prefab has it.
GameObject& Player(Engine& engine) {
  GameObject& player = engine.CreateObject("player");
  player.tag = "Player";
  auto& capsule = player.AddComponent<CapsuleCollider>();
  capsule.center = {0, 0.92f, 0};
  capsule.radius = 0.3f;
  capsule.height = 1.8f;
  auto& rb = player.AddComponent<Rigidbody>();
  rb.isKinematic = true;
  rb.useGravity = false;
  return player;
}

void BM_SceneStepPlayerAmongTriggers(benchmark::State& state) {
  RegisterAllTypes();
  RegisterType<EnterCounter>();
  Engine engine{Services{}};
  const int n = static_cast<int>(state.range(0));
  const int side = static_cast<int>(std::ceil(std::sqrt(n)));
  constexpr float kSpacing = 3.f;
  for (int i = 0; i < n; ++i) {
    GameObject& v = engine.CreateObject("volume");
    v.transform().SetPosition({(i % side) * kSpacing, 1, (i / side) * kSpacing});
    v.AddComponent<BoxCollider>().isTrigger = true;
    v.AddComponent<EnterCounter>();
  }
  GameObject& player = Player(engine);
  PhysicsSystem& physics = PhysicsSystem::Of(engine);
  physics.FixedStep(0.02f);
  EnterCounter::enters = EnterCounter::exits = 0;
  const float row = kSpacing;  // the second row, through the volumes' centres
  float x = 0;
  for (auto _ : state) {
    x += 0.1f;
    if (x > side * kSpacing) x = 0;
    player.transform().SetPosition({x, 0, row});
    physics.FixedStep(0.02f);
  }
  state.counters["enters_per_step"] =
      benchmark::Counter(static_cast<double>(EnterCounter::enters), benchmark::Counter::kAvgIterations);
  state.counters["exits_per_step"] =
      benchmark::Counter(static_cast<double>(EnterCounter::exits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SceneStepPlayerAmongTriggers)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The player walking beside a field of crates resting on a floor, each a Rigidbody gone to sleep: the scene
// must add nothing for them to the world's own step (BM_StepBesideSleepingCrates).
void BM_SceneStepBesideSleepingCrates(benchmark::State& state) {
  RegisterAllTypes();
  Engine engine{Services{}};
  const int n = static_cast<int>(state.range(0));
  const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(n))));
  GameObject& floor = engine.CreateObject("floor");
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>().size = {400, 1, 400};
  for (int i = 0; i < n; ++i) {
    GameObject& crate = engine.CreateObject("crate");
    crate.transform().SetPosition({(i % side) * 2.f, 0.25f, (i / side) * 2.f});
    crate.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
    crate.AddComponent<Rigidbody>();
  }
  GameObject& player = Player(engine);
  PhysicsSystem& physics = PhysicsSystem::Of(engine);
  for (int i = 0; i < 250; ++i)  // five seconds: long enough for every crate to fall asleep
    physics.FixedStep(0.02f);
  float x = 0;
  for (auto _ : state) {
    x += 0.1f;
    if (x > side * 2.f) x = 0;
    player.transform().SetPosition({x, 0, -5});  // along the field, never into it
    physics.FixedStep(0.02f);
  }
  std::vector<physics::BodyId> awake;
  physics.world().AwakeBodies(awake);
  state.counters["awake_crates"] = static_cast<double>(awake.size());
}
BENCHMARK(BM_SceneStepBesideSleepingCrates)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qh
