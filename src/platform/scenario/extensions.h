#pragma once
// Scenario commands that belong to engine parts the runner does not know (input, the first-person kit,
// audio). Each part registers its handlers at start-up; a line whose part has not registered fails with "not
// available yet" and counts as a failure, so an unfinished part never passes a scenario by accident.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qh {

class ScenarioContext;
struct ScenarioCommand;

class ScenarioCommands {
 public:
  // Runs the command (its tokens are in `args`); returns why it failed, or empty.
  using Handler = std::function<std::string(ScenarioContext&, const ScenarioCommand&)>;
  // Called on every launch of a scenario file (its start and each `restart`), once the new engine exists, so
  // a part can add its systems to the engine or watch it.
  using LaunchHook = std::function<void(ScenarioContext&)>;

  // A handler for a command word: one of the table's (hold, release, tap, key, move, look, use, hit) or a new
  // one.
  static void Register(std::string verb, Handler handler);
  static const Handler* Find(std::string_view verb);
  static void AddLaunchHook(LaunchHook hook);
  static const std::vector<LaunchHook>& LaunchHooks();
  // `expect played` is available once the audio part has set this: it is called on every launch and reports
  // each started clip through ScenarioContext::NotePlayed.
  static void SetPlayedHook(LaunchHook hook);
  static const LaunchHook& PlayedHook();

  // Drops every registration.
  static void Clear();

  // For tests: starts from no registrations and puts back, when it goes, those there were before.
  class Scope {
   public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    std::shared_ptr<void> saved_;
  };
};

}  // namespace qh
