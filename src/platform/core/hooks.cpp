/*
 * Gathers named installers in one process-wide map, runs them to fill an engine's hook table, and
 * finds that table's class calls by a joined "Class.Operation" key.
 */
#include "platform/core/hooks.h"

namespace qh {
namespace {

// Written only by registration at start-up; every engine copies from it.
std::map<std::string, HookInstaller, std::less<>>& Installers() {
  // Built on first use, so registration from another file's static initialiser finds it ready.
  static std::map<std::string, HookInstaller, std::less<>> installers;
  return installers;
}

std::string CallKey(std::string_view className, std::string_view operation) {
  std::string key(className);
  key += '.';
  key += operation;
  return key;
}

}  // namespace

void ClassCalls::Register(std::string_view className, std::string_view operation, Call call) {
  calls_[CallKey(className, operation)] = std::move(call);
}

const ClassCalls::Call* ClassCalls::Find(std::string_view className, std::string_view operation) const {
  // Saves building the key string when nothing is registered.
  if (calls_.empty()) return nullptr;
  auto it = calls_.find(CallKey(className, operation));
  // The pointer survives later registrations, as map entries do not move; registering the same key
  // again changes the call behind it.
  return it == calls_.end() ? nullptr : &it->second;
}

bool ClassCalls::FirstTimeMissing(std::string_view className) {
  return missingSaid_.emplace(className).second;
}

void RegisterHooks(std::string_view name, HookInstaller installer) {
  Installers()[std::string(name)] = std::move(installer);
}

void InstallRegisteredHooks(EngineHooks& hooks) {
  for (const auto& [name, install] : Installers())
    install(hooks);
}

}  // namespace qh
