#pragma once
// Where the engine's packages hand over to the game, one table per engine. The game says what goes into it
// at registration (RegisterHooks, once at start-up); every engine fills its own table from that the first
// time it asks, so a test may change one engine's hooks without touching another's, and nothing outlives
// the engine.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace qh {

class BreakableObject;
class Component;
class Engine;
class GameObject;
class WeaponInventory;
struct KitWeaponHit;

// Calls the game makes into classes by class and operation name (classes still to come, reached through the
// class registry). A class that exists registers its own call here, which is then made instead of the
// lookup by name.
class ClassCalls {
 public:
  // `call` is handed a component of the class.
  using Call = std::function<void(Component& target)>;
  void Register(std::string_view className, std::string_view operation, Call call);
  const Call* Find(std::string_view className, std::string_view operation) const;
  // True the first time this engine meets the class name missing from the registry: it is said once.
  bool FirstTimeMissing(std::string_view className);

 private:
  std::map<std::string, Call, std::less<>> calls_;  // by "Class.Operation"
  std::set<std::string, std::less<>> missingSaid_;
};

struct EngineHooks {
  // --- the first-person kit
  // A weapon hit that landed on an object none of the kit's own target kinds took. What it does is the
  // game's affair; the weapon swings the same either way.
  std::function<void(const KitWeaponHit& hit)> weaponHit;
  // How many times its normal strength a killed character's death impulse is. Never asked for explosions.
  std::function<float(Engine& engine)> deathImpulseMultiplier;
  // After a pickup put its weapon into `inventory`; totalBefore is the inventory's count before it.
  std::function<void(WeaponInventory& inventory, int totalBefore)> weaponPickedUp;

  // --- the breakable-object package
  // What a hit on a breakable object does; it is expected to call Break() itself, at the point of its own
  // steps. Without one a hit only breaks.
  std::function<void(BreakableObject& object, float damage, Vec3 direction, Ref<GameObject> attacker)>
      breakableDamage;

  // --- calls by class name
  ClassCalls classCalls;
};

// What registration puts into every engine's table. Registering again under the same name replaces the
// installer (registration may run more than once in a process, as the tests do).
using HookInstaller = std::function<void(EngineHooks& hooks)>;
void RegisterHooks(std::string_view name, HookInstaller installer);
// Runs every registered installer, in the order of their names, on a new engine's table.
void InstallRegisteredHooks(EngineHooks& hooks);

}  // namespace qh
