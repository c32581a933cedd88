#pragma once
// The level check behind `quiet-hours check`: a scene that loads can still be broken or unwinnable (a total
// the scene cannot reach, a lock nothing opens, a button that loads no scene). The engine loads the file into
// a scratch engine and runs every rule registered here over what was built; the game registers the rules
// that know its classes, so the engine stays free of them.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/scene_loader.h"

namespace qh {

class GameObject;

struct LevelFinding {
  enum class Severity { Warning, Error };
  Severity severity = Severity::Error;
  std::string object;  // the object's path in the scene
  std::string field;   // "Type.field", or "" when the finding is about the object as a whole
  std::string message;
};

// What a rule sees: the loaded scene and where its file lives, and where to put what it finds.
class LevelCheck {
 public:
  LevelCheck(Engine& engine, std::filesystem::path file, std::filesystem::path scenesDir);

  Engine& engine() const { return engine_; }
  const std::filesystem::path& file() const { return file_; }
  // The folder scenes are loaded from by name.
  const std::filesystem::path& scenesDir() const { return scenesDir_; }

  // Sure to break the level: the check fails.
  void Error(const GameObject* object, std::string field, std::string message);
  // Likely a mistake, but a level could mean it.
  void Warning(const GameObject* object, std::string field, std::string message);

  const std::vector<LevelFinding>& findings() const { return findings_; }

  // The object as the scene file refers to it, "#id/child/grandchild" from its nearest ancestor with an id
  // (itself included), else its path: two copies of one prefab share names but not the ids they are placed
  // under.
  std::string NameOf(const GameObject& object) const;

 private:
  void Add(LevelFinding::Severity severity, const GameObject* object, std::string field, std::string message);

  Engine& engine_;
  std::filesystem::path file_;
  std::filesystem::path scenesDir_;
  std::vector<LevelFinding> findings_;
  std::map<const GameObject*, std::string> ids_;
};

using LevelRule = std::function<void(LevelCheck&)>;

// Adds a rule every later check runs; a rule registered again under the same name replaces the first.
void RegisterLevelRule(std::string name, LevelRule rule);

struct LevelCheckResult {
  std::vector<std::string> lines;  // one per load error or finding, each naming the file
  bool hasError = false;           // a load error or a finding of severity Error
};

// Loads the file into a scratch engine (nothing reaches a running game) and runs every registered rule over
// it. A file that does not load reports its load errors and no rule runs. A prefab (a file in a "prefabs"
// folder) leans on the scene that places it, so it is checked as each scene beside that folder that places
// it, directly or through other prefabs; a prefab no scene places is checked alone, placed in a scene of its
// own.
LevelCheckResult CheckLevelFile(const std::filesystem::path& file, const SceneLoadOptions& options);

// The scenes beside the prefab's folder that place or spawn it, directly or through other prefabs.
std::vector<std::filesystem::path> ScenesPlacing(const std::filesystem::path& prefab);

// "FILE: error: OBJECT: FIELD: message", the field left out when there is none.
std::string FormatFinding(const std::filesystem::path& file, const LevelFinding& finding);

}  // namespace qh
