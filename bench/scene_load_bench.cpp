// Loading and unloading a large scene file: every object a root, a quarter of them crates with box colliders
// laid edge to edge (so each collider has neighbours in the broadphase), one crate in sixteen with a rigid
// body. Each step of the way (parsing, building, committing, the colliders joining and leaving the world)
// must stay linear in the number of objects; the per-object time printed should not grow with the size.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/register_game.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_loader.h"

namespace qh {
namespace {

namespace fs = std::filesystem;

// The file is written once per size and left for the next run.
fs::path GeneratedScene(int objects) {
  fs::path file = fs::temp_directory_path() /
                  ("qh-bench-" + std::to_string(::getuid()) + "-load-" + std::to_string(objects) + ".json");
  if (fs::exists(file)) return file;
  fs::path partial = file;
  partial += ".partial";
  {
    std::ofstream out(partial);
    out << "{ \"name\": \"bench-load\", \"objects\": [\n";
    const int side = static_cast<int>(std::ceil(std::sqrt(objects / 4.0)));
    int crate = 0;
    for (int i = 0; i < objects; ++i) {
      out << (i ? ",\n" : "");
      if (i % 4 != 0) {
        out << "{ \"name\": \"marker-" << i << "\", \"position\": [" << i % 97 << ", 20, " << i / 97 << "] }";
        continue;
      }
      out << "{ \"name\": \"crate-" << crate << "\", \"position\": [" << crate % side << ", 0.5, "
          << crate / side << "], \"components\": [ { \"type\": \"BoxCollider\", \"size\": [1, 1, 1] }";
      if (crate % 16 == 0) out << ", { \"type\": \"Rigidbody\" }";
      out << " ] }";
      ++crate;
    }
    out << "\n] }\n";
  }
  fs::rename(partial, file);
  return file;
}

void BM_LoadAndUnloadScene(benchmark::State& state) {
  RegisterAllTypes();
  const int objects = static_cast<int>(state.range(0));
  const fs::path file = GeneratedScene(objects);
  Engine engine{Services{}};
  for (auto _ : state) {
    SceneLoadResult r = LoadSceneFile(engine, file, SceneLoadOptions{});
    if (!r.ok()) {
      state.SkipWithError(r.errors.front().c_str());
      break;
    }
    engine.UnloadScene();
  }
  state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_LoadAndUnloadScene)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CheckScene(benchmark::State& state) {
  RegisterAllTypes();
  const int objects = static_cast<int>(state.range(0));
  const fs::path file = GeneratedScene(objects);
  for (auto _ : state) {
    std::vector<std::string> errors = CheckSceneFile(file, SceneLoadOptions{});
    if (!errors.empty()) {
      state.SkipWithError(errors.front().c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_CheckScene)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qh
