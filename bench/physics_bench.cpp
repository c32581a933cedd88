// Cost of one physics step in the game's common case: a player body moved each step among many static
// trigger volumes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/physics_world.h"

namespace {

using qh::physics::BodyDesc;
using qh::physics::BodyKind;
using qh::physics::PhysicsWorld;
using qh::physics::Pose;
using qh::physics::ShapeDesc;

// Triggers 1 m across on a 3 m grid, so the player walks in and out of them.
void BuildTriggerGrid(PhysicsWorld& world, int count) {
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  for (int i = 0; i < count; ++i) {
    BodyDesc d;
    d.kind = BodyKind::Static;
    d.trigger = true;
    d.shape = ShapeDesc::Box({0.5f, 1.0f, 0.5f});
    d.pose.position = {3.0f * static_cast<float>(i % side), 1.0f, 3.0f * static_cast<float>(i / side)};
    d.userData = static_cast<uint64_t>(i);
    world.CreateBody(d);
  }
}

// Args: trigger count, player kind (0 static, 1 kinematic).
void BM_StepPlayerAmongTriggers(benchmark::State& state) {
  PhysicsWorld world;
  const int count = static_cast<int>(state.range(0));
  BuildTriggerGrid(world, count);
  BodyDesc player;
  player.name = "player";
  player.kind = state.range(1) == 0 ? BodyKind::Static : BodyKind::Kinematic;
  player.shape = ShapeDesc::Capsule(0.4f, 1.8f);
  player.pose.position = {0, 0.9f, 0};
  const auto id = world.CreateBody(player);
  const float dt = 1.0f / 50.0f;
  float t = 0;
  size_t events = 0;
  for (auto _ : state) {
    // Walk a wide circle at about 4 m/s, crossing a trigger every second or so.
    t += dt;
    const float angle = t * 0.2f;
    const Pose pose{{20.0f + 20.0f * std::cos(angle), 0.9f, 20.0f + 20.0f * std::sin(angle)}, {}};
    if (player.kind == BodyKind::Static) {
      world.Teleport(id, pose);
    } else {
      world.SetPose(id, pose);
    }
    world.Step(dt);
    events += world.Contacts().size();
    benchmark::DoNotOptimize(world.Contacts().data());
  }
  state.counters["events/step"] = benchmark::Counter(static_cast<double>(events) / state.iterations());
}
BENCHMARK(BM_StepPlayerAmongTriggers)
    ->ArgNames({"triggers", "kinematic"})
    ->Args({200, 0})
    ->Args({2000, 0})
    ->Args({200, 1})
    ->Args({2000, 1})
    ->Unit(benchmark::kMicrosecond);

// The world alone under the scene benchmark of the same name: a kinematic player walking beside crates
// that rest, asleep, on a floor.
void BM_StepBesideSleepingCrates(benchmark::State& state) {
  PhysicsWorld world;
  const int count = static_cast<int>(state.range(0));
  const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))));
  BodyDesc floor;
  floor.shape = ShapeDesc::Box({200, 0.5f, 200});
  floor.pose.position = {0, -0.5f, 0};
  world.CreateBody(floor);
  for (int i = 0; i < count; ++i) {
    BodyDesc crate;
    crate.kind = BodyKind::Dynamic;
    crate.shape = ShapeDesc::Box({0.25f, 0.25f, 0.25f});
    crate.pose.position = {2.0f * static_cast<float>(i % side), 0.25f, 2.0f * static_cast<float>(i / side)};
    world.CreateBody(crate);
  }
  BodyDesc player;
  player.kind = BodyKind::Kinematic;
  player.shape = ShapeDesc::Capsule(0.3f, 1.8f);
  player.pose.position = {0, 0.92f, -5};
  const auto id = world.CreateBody(player);
  const float dt = 1.0f / 50.0f;
  for (int i = 0; i < 250; ++i)  // five seconds: every crate asleep
    world.Step(dt);
  float x = 0;
  for (auto _ : state) {
    x += 0.1f;
    if (x > 2.0f * static_cast<float>(side)) x = 0;
    world.SetPose(id, Pose{{x, 0.92f, -5}, {}});
    world.Step(dt);
    benchmark::DoNotOptimize(world.Contacts().data());
  }
}
BENCHMARK(BM_StepBesideSleepingCrates)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
