// What the engine's core costs per frame: behaviours with a per-frame step against a plain virtual loop,
// by-name messages against direct calls, and sleeping routines.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/register_game.h"
#include "platform/core/by_name.h"
#include "platform/core/describe.h"
#include "platform/core/engine.h"

namespace qh {
namespace {

// Does next to no work per frame, so the timings show the engine's dispatch and not the step
// itself.
class Ticker : public Behaviour {
  QH_OBJECT(Ticker, Behaviour)
 public:
  int ticks = 0;
  // Called by name in one benchmark and directly in another, so both time the same body.
  void Poke() { ++ticks; }
  static void Describe(TypeBuilder<Ticker>& t) {
    t.Field("ticks", &Ticker::ticks).Operation("Poke", &Ticker::Poke);
  }

 protected:
  void Update() override { benchmark::DoNotOptimize(++ticks); }
};

// Has no per-frame step of its own; it serves as an idle behaviour and as the owner of routines.
class Sleeper : public Behaviour {
  QH_OBJECT(Sleeper, Behaviour)
 public:
  static void Describe(TypeBuilder<Sleeper>&) {}
  // 1e9 s is over 30 years of game time, far beyond a run at 1/60 s per frame, so the routine
  // stays asleep.
  static Routine Sleep() { co_await Seconds(1e9); }
};

// Engine benchmarks call this each time their function is entered, so registering a type again
// must be harmless.
void Setup() {
  RegisterAllTypes();
  RegisterType<Ticker>();
  RegisterType<Sleeper>();
}

void BM_FrameWithBehaviours(benchmark::State& state) {
  Setup();
  Engine engine{Services{}};
  for (int i = 0; i < state.range(0); ++i)
    engine.CreateObject("t").AddComponent<Ticker>();
  // One frame before the timed loop keeps first-frame work out of the result.
  engine.RunFrame(1.0 / 60);
  for (auto _ : state)
    engine.RunFrame(1.0 / 60);
  // Reports a rate per behaviour: 500 iterations over 1000 behaviours count as 500000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(1000)->Arg(10000);

struct PlainBase {
  // Needed because the objects are deleted through pointers to the base.
  virtual ~PlainBase() = default;
  virtual void Tick() = 0;
};
struct Plain : PlainBase {
  int ticks = 0;
  void Tick() override { benchmark::DoNotOptimize(++ticks); }
};

// The floor to compare against: one virtual call per object, nothing else.
void BM_PlainVirtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> objects;
  for (int i = 0; i < state.range(0); ++i)
    objects.push_back(std::make_unique<Plain>());
  for (auto _ : state)
    for (auto& o : objects)
      o->Tick();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(1000)->Arg(10000);

// Set against the ticking benchmark with the same 10000 objects, this shows what behaviours
// without a step still cost.
void BM_FrameWithQuietBehaviours(benchmark::State& state) {
  Setup();
  Engine engine{Services{}};
  for (int i = 0; i < state.range(0); ++i)
    engine.CreateObject("s").AddComponent<Sleeper>();
  engine.RunFrame(1.0 / 60);
  for (auto _ : state)
    engine.RunFrame(1.0 / 60);
}
BENCHMARK(BM_FrameWithQuietBehaviours)->Arg(10000);

void BM_SendMessage(benchmark::State& state) {
  Setup();
  Engine engine{Services{}};
  GameObject& o = engine.CreateObject("t");
  o.AddComponent<Ticker>();
  for (auto _ : state)
    benchmark::DoNotOptimize(SendMessage(o, "Poke"));
}
BENCHMARK(BM_SendMessage);

void BM_DirectCall(benchmark::State& state) {
  Setup();
  Engine engine{Services{}};
  Ticker& t = engine.CreateObject("t").AddComponent<Ticker>();
  // The pointer itself is volatile, so it is read again on each pass and the compiler cannot
  // assume its target.
  Ticker* volatile target = &t;
  for (auto _ : state) {
    target->Poke();
    // Makes the compiler treat the counter as observed, so the increments cannot be merged into
    // one.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DirectCall);

// The run with 0 routines is the baseline; the difference to 10000 is the cost of the sleepers.
void BM_FrameWithSleepingRoutines(benchmark::State& state) {
  Setup();
  Engine engine{Services{}};
  Sleeper& s = engine.CreateObject("s").AddComponent<Sleeper>();
  for (int i = 0; i < state.range(0); ++i)
    s.StartCoroutine(Sleeper::Sleep());
  engine.RunFrame(1.0 / 60);
  for (auto _ : state)
    engine.RunFrame(1.0 / 60);
}
BENCHMARK(BM_FrameWithSleepingRoutines)->Arg(0)->Arg(10000);

Routine Quick() {
  co_await NextFrame();
}

// Each pass also pays for a whole frame of a one-object engine, not just for the routine.
void BM_StartAndFinishRoutine(benchmark::State& state) {
  Setup();
  Engine engine{Services{}};
  Sleeper& s = engine.CreateObject("s").AddComponent<Sleeper>();
  for (auto _ : state) {
    s.StartCoroutine(Quick());
    engine.RunFrame(1.0 / 60);
  }
}
BENCHMARK(BM_StartAndFinishRoutine);

}  // namespace
}  // namespace qh
