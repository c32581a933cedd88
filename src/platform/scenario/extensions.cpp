/*
 * Keeps one process-wide table of command handlers and launch hooks, filled at start-up and read
 * by the scenario context as it runs. Scope swaps the whole table out and back.
 */
#include "platform/scenario/extensions.h"

#include <map>

namespace qh {

namespace {
struct Registry {
  // std::less<> lets Find look up a string_view without building a string.
  std::map<std::string, ScenarioCommands::Handler, std::less<>> handlers;
  std::vector<ScenarioCommands::LaunchHook> launchHooks;
  ScenarioCommands::LaunchHook played;
};
Registry& Get() {
  static Registry r;
  return r;
}
}  // namespace

void ScenarioCommands::Register(std::string verb, Handler handler) {
  // Registering a word again replaces its earlier handler.
  Get().handlers[std::move(verb)] = std::move(handler);
}

const ScenarioCommands::Handler* ScenarioCommands::Find(std::string_view verb) {
  auto& h = Get().handlers;
  auto it = h.find(verb);
  return it == h.end() ? nullptr : &it->second;
}

void ScenarioCommands::AddLaunchHook(LaunchHook hook) {
  // Empty hooks are dropped because Launch calls each one untested; the played hook may be empty
  // and is tested by its callers.
  if (hook) Get().launchHooks.push_back(std::move(hook));
}

const std::vector<ScenarioCommands::LaunchHook>& ScenarioCommands::LaunchHooks() {
  return Get().launchHooks;
}

void ScenarioCommands::SetPlayedHook(LaunchHook hook) {
  Get().played = std::move(hook);
}

const ScenarioCommands::LaunchHook& ScenarioCommands::PlayedHook() {
  return Get().played;
}

void ScenarioCommands::Clear() {
  Get() = Registry{};
}

ScenarioCommands::Scope::Scope() : saved_(std::make_shared<Registry>(std::move(Get()))) {
  // A moved-from registry has no promised content, so it is set to an empty one.
  Get() = Registry{};
}

ScenarioCommands::Scope::~Scope() {
  Get() = std::move(*static_cast<Registry*>(saved_.get()));
}

}  // namespace qh
