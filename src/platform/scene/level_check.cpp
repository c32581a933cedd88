#include "platform/scene/level_check.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/app/app_services.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/debug_log.h"

namespace qh {
namespace {

// By name, so the order of checks (and of their lines) is the same on every run whatever the order of
// registration.
std::map<std::string, LevelRule>& Rules() {
  static std::map<std::string, LevelRule> rules;
  return rules;
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Prefabs live in a folder named "prefabs" beside the scenes that place them.
bool IsPrefabFile(const std::filesystem::path& file) {
  return file.parent_path().filename() == "prefabs";
}

// Whether the file's text places ("prefab": "NAME") or spawns ("prefab:NAME") the prefab NAME.
bool Mentions(const std::string& text, const std::string& name) {
  if (text.find("\"prefab:" + name + "\"") != std::string::npos) return true;
  const std::string quoted = "\"" + name + "\"";
  for (size_t at = text.find("\"prefab\""); at != std::string::npos; at = text.find("\"prefab\"", at + 1)) {
    size_t i = at + 8;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
      ++i;
    if (i >= text.size() || text[i] != ':') continue;
    ++i;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
      ++i;
    if (text.compare(i, quoted.size(), quoted) == 0) return true;
  }
  return false;
}

std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::vector<std::filesystem::path> ScenesPlacing(const std::filesystem::path& prefab) {
  const std::filesystem::path prefabsDir = prefab.parent_path();
  const std::filesystem::path scenesDir = prefabsDir.parent_path();
  std::map<std::filesystem::path, std::string> texts;
  for (const auto& file : JsonFilesIn(prefabsDir))
    texts[file] = ReadText(file);
  for (const auto& file : JsonFilesIn(scenesDir))
    texts[file] = ReadText(file);
  std::set<std::string> placed{prefab.stem().string()};
  std::set<std::filesystem::path> scenes;
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [file, text] : texts) {
      const bool isPrefab = file.parent_path() == prefabsDir;
      if ((isPrefab && placed.count(file.stem().string())) || scenes.count(file)) continue;
      for (const std::string& name : placed)
        if (Mentions(text, name)) {
          if (isPrefab)
            placed.insert(file.stem().string());
          else
            scenes.insert(file);
          grew = true;
          break;
        }
    }
  }
  return {scenes.begin(), scenes.end()};
}

namespace {

LevelCheckResult CheckScene(const std::filesystem::path& file, const SceneLoadOptions& options);

// A prefab leans on the scene that places it (its ids, its assets), so it is checked as every scene that
// places it sees it; one that no scene places is checked alone, in a scene of its own.
LevelCheckResult CheckPrefab(const std::filesystem::path& prefab, const SceneLoadOptions& options) {
  std::vector<std::filesystem::path> scenes = ScenesPlacing(prefab);
  LevelCheckResult result;
  std::set<std::string> seen;
  for (const auto& scene : scenes) {
    LevelCheckResult placed = CheckScene(scene, options);
    result.hasError = result.hasError || placed.hasError;
    for (std::string& line : placed.lines)
      if (seen.insert(line).second) result.lines.push_back(std::move(line));
  }
  if (!scenes.empty()) return result;
  const std::filesystem::path alone =
      std::filesystem::temp_directory_path() /
      ("qh-check-" + std::to_string(getpid()) + "-" + prefab.stem().string() + ".json");
  {
    std::ofstream out(alone, std::ios::binary | std::ios::trunc);
    out << "{ \"name\": \"prefab-check\", \"objects\": [ { \"prefab\": \"" << prefab.stem().string()
        << "\" } ] }\n";
  }
  SceneLoadOptions aloneOptions = options;
  aloneOptions.gameScenesDir = prefab.parent_path().parent_path();
  result = CheckScene(alone, aloneOptions);
  // Lines name the prefab, not the scratch scene around it.
  for (std::string& line : result.lines)
    if (line.rfind(alone.string(), 0) == 0) line = prefab.string() + line.substr(alone.string().size());
  std::error_code ec;
  std::filesystem::remove(alone, ec);
  return result;
}

}  // namespace

LevelCheck::LevelCheck(Engine& engine, std::filesystem::path file, std::filesystem::path scenesDir)
    : engine_(engine), file_(std::move(file)), scenesDir_(std::move(scenesDir)) {
  for (const auto& [id, object] : engine_.sceneIds())
    if (object) ids_[object.get()] = id;
}

std::string LevelCheck::NameOf(const GameObject& object) const {
  std::vector<const GameObject*> below;
  for (const GameObject* o = &object; o; o = o->parent()) {
    auto id = ids_.find(o);
    if (id == ids_.end()) {
      below.push_back(o);
      continue;
    }
    std::string name = "#" + id->second;
    for (auto it = below.rbegin(); it != below.rend(); ++it)
      name += "/" + (*it)->name;
    return name;
  }
  return "#" + object.Path();
}

void LevelCheck::Error(const GameObject* object, std::string field, std::string message) {
  Add(LevelFinding::Severity::Error, object, std::move(field), std::move(message));
}

void LevelCheck::Warning(const GameObject* object, std::string field, std::string message) {
  Add(LevelFinding::Severity::Warning, object, std::move(field), std::move(message));
}

void LevelCheck::Add(LevelFinding::Severity severity, const GameObject* object, std::string field,
                     std::string message) {
  findings_.push_back(LevelFinding{severity, object ? NameOf(*object) : std::string("(scene)"),
                                   std::move(field), std::move(message)});
}

void RegisterLevelRule(std::string name, LevelRule rule) {
  Rules()[std::move(name)] = std::move(rule);
}

std::string FormatFinding(const std::filesystem::path& file, const LevelFinding& finding) {
  std::string line = file.string();
  line += finding.severity == LevelFinding::Severity::Error ? ": error: " : ": warning: ";
  line += finding.object;
  if (!finding.field.empty()) line += ": " + finding.field;
  line += ": " + finding.message;
  return line;
}

LevelCheckResult CheckLevelFile(const std::filesystem::path& file, const SceneLoadOptions& options) {
  return IsPrefabFile(file) ? CheckPrefab(file, options) : CheckScene(file, options);
}

namespace {

LevelCheckResult CheckScene(const std::filesystem::path& file, const SceneLoadOptions& options) {
  LevelCheckResult result;
  result.lines = CheckSceneFile(file, options);
  if (!result.lines.empty()) {
    result.hasError = true;
    return result;
  }
  // Only a load that succeeds has a scene to look at; the scratch engine keeps it from any running game.
  // What the scene says at creation stays in the check's own log: the check reports findings, not the
  // scene's start-up lines, and asks no page to open.
  RecordingLog log;
  Services services;
  services.log = &log;
  Engine scratch{services};
  RecordingApplication app(&log);
  AppServices::Install(scratch, app);
  SceneLoadResult loaded = LoadSceneFile(scratch, file, options);
  if (!loaded.ok()) {
    result.lines = loaded.errors;
    result.hasError = true;
    return result;
  }
  LevelCheck check(scratch, file, options.gameScenesDir);
  for (auto& [name, rule] : Rules())
    rule(check);
  for (const LevelFinding& finding : check.findings()) {
    result.lines.push_back(FormatFinding(file, finding));
    if (finding.severity == LevelFinding::Severity::Error) result.hasError = true;
  }
  return result;
}

}  // namespace

}  // namespace qh
