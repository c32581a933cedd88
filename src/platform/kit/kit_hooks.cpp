#include "platform/kit/kit_hooks.h"

namespace qh {
namespace {

// Holds one engine's hooks, so two engines (a test beside a scenario) never share them.
class KitHookSystem : public EngineSystem {
 public:
  KitHooks hooks = KitHooks::Defaults();
};

}  // namespace

KitHooks& KitHooks::Defaults() {
  static KitHooks defaults;
  return defaults;
}

KitHooks& KitHooks::Of(Engine& engine) {
  if (auto* s = engine.FindSystem<KitHookSystem>()) return s->hooks;
  return engine.AddSystem<KitHookSystem>().hooks;
}

}  // namespace qh
