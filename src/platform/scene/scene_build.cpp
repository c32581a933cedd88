/*
 * Builds a scene from its file in stages, keeping it apart from the running one until it is
 * committed. Read parses the file, collects assets, creates objects, and sets their fields last,
 * when whatever they refer to can exist. Commit hands the result to the engine if no error was
 * recorded; otherwise Discard, which the destructor also runs, destroys the objects created. Files
 * and prefabs are cached by path and name, so several placements share one parsed tree. Errors
 * either accumulate or stop the build at the first, depending on collectAll_.
 */
#include "platform/scene/scene_build.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/engine.h"

namespace qh::scene_build {

namespace fs = std::filesystem;

SceneBuild::SceneBuild(Engine& engine, SceneLoadOptions options, bool collectAll)
    : engine_(engine), options_(std::move(options)), collectAll_(collectAll) {
  // The pointer is kept for the life of the build, so the container must not move its elements
  // when scopes are added.
  sceneScope_ = &scopes_.emplace_back();
}

SceneBuild::~SceneBuild() {
  Discard();
}

// The message is stored before the throw, so it survives a build that stops at the first error.
// When collecting, this returns normally, and the caller must itself skip the bad value.
void SceneBuild::Error(const JsonPos& at, const std::string& context, const std::string& message) {
  errors_.push_back(at.Where() + ": " + (context.empty() ? "" : context + ": ") + message);
  if (!collectAll_) throw StopBuild{};
}

void SceneBuild::Read(const fs::path& file) {
  try {
    sceneDir_ = file.parent_path();
    sceneName_ = file.stem().string();
    bool missing = false;
    // Null with missing unset means that ReadFile has already recorded why, so nothing is added
    // here.
    LoadedFile* f = ReadFile(file, missing);
    if (!f) {
      if (missing) Error(JsonPos{std::make_shared<std::string>(file.string())}, "", "no such scene file");
      return;
    }
    const JsonNode& root = f->root;
    if (!root.isObject()) {
      Error(root.pos, "",
            "a scene file is an object with \"name\", \"assets\" and \"objects\", got " + root.Brief());
      return;
    }
    for (auto& m : root.items) {
      if (m.key == "name") {
        if (m.isString() && !m.string.empty())
          sceneName_ = m.string;
        else
          Error(m.pos, "", "\"name\" must be a non-empty string, got " + m.Brief());
      } else if (m.key == "assets") {
        ReadAssets(m, file.parent_path());
      } else if (m.key != "objects") {
        Error(m.keyPos, "",
              "unknown key \"" + m.key + "\" (a scene file has \"name\", \"assets\" and \"objects\")");
      }
    }
    // Objects wait until all root keys are read, so an "assets" block written after "objects"
    // still comes ahead of any prefab's and wins a shared name.
    if (const JsonNode* objects = root.Find("objects")) {
      if (!objects->isArray()) {
        Error(objects->pos, "", "\"objects\" must be a list of objects, got " + objects->Brief());
      } else {
        for (auto& o : objects->items)
          if (GameObject* g = BuildObject(o, nullptr, *sceneScope_, "")) {
            sceneScope_->roots.push_back(g);
          }
      }
    }
    // Every object exists now; spawn templates named anywhere come first, so that their assets are known
    // before any reference is resolved. Building a template may add fields to the list: index, not iterators.
    for (size_t i = 0; i < pending_.size(); ++i) {
      // Copied because the call may append to the list, which could invalidate a reference into
      // it.
      PendingField p = pending_[i];
      BuildTemplatesUsedBy(*p.value, p.field->desc, p.context);
    }
    // A separate pass, begun once the first has also covered the fields that templates added.
    for (size_t i = 0; i < pending_.size(); ++i) {
      PendingField p = pending_[i];
      SetField(p);
    }
  } catch (const StopBuild&) {
  } catch (const std::exception& e) {
    // These exceptions bypassed Error, so they are recorded here; otherwise Commit would accept a
    // half-built scene. StopBuild needs no entry, its message being stored already.
    errors_.push_back(file.string() + ": could not be loaded: " + e.what());
  }
}

// Null has two meanings: with missing set, there is no such file and the caller decides whether
// that matters; without it, the file failed and the failure has been reported. The returned tree
// belongs to files_.
SceneBuild::LoadedFile* SceneBuild::ReadFile(const fs::path& path, bool& missing) {
  missing = false;
  // Normalized so that "a/../b.json" and "b.json" share one entry.
  std::string key = path.lexically_normal().string();
  if (auto it = files_.find(key); it != files_.end()) return it->second.get();
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    missing = true;
    return nullptr;
  }
  auto label = std::make_shared<const std::string>(path.string());
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // Tests the input stream, not the copy: an empty file sets the fail bit on the text stream alone
  // and so goes on to the parser.
  if (!in) {
    // Stored before Error, which may throw. Later requests find the null entry and fail without
    // repeating the message.
    files_[key] = nullptr;
    Error(JsonPos{label}, "", "cannot be read");
    return nullptr;
  }
  auto loaded = std::make_unique<LoadedFile>();
  std::string error;
  if (!ParseJsonWithPositions(text.str(), label, loaded->root, error)) {
    files_[key] = nullptr;
    // Pushed directly because the parser's message already starts with its position; the stop rule
    // from Error is therefore repeated here.
    errors_.push_back(error);
    if (!collectAll_) throw StopBuild{};
    return nullptr;
  }
  LoadedFile* out = loaded.get();
  files_[key] = std::move(loaded);
  return out;
}

SceneBuild::Prefab* SceneBuild::FindPrefab(const std::string& name, const JsonPos& at,
                                           const std::string& context) {
  if (auto it = prefabs_.find(name); it != prefabs_.end()) return it->second.get();
  // The name becomes part of a file path below, so it is checked before one is built.
  if (!IsPlainName(name)) {
    Error(at, context, "prefab name \"" + name + "\" refused: " + kPlainNameRule);
    return nullptr;
  }
  std::vector<fs::path> places{sceneDir_ / "prefabs" / (name + ".json")};
  if (!options_.gameScenesDir.empty())
    places.push_back(options_.gameScenesDir / "prefabs" / (name + ".json"));
  LoadedFile* file = nullptr;
  bool found = false;
  fs::path folder;
  // The folder beside the scene comes first. A file that exists but cannot be parsed also ends the
  // search, so a broken local prefab is not hidden by one of the same name in the game's folder.
  for (auto& p : places) {
    bool missing = false;
    file = ReadFile(p, missing);
    if (!missing) {
      found = true;
      folder = p.parent_path();
      break;
    }
  }
  if (!found) {
    // Reported at each use, so a check lists every placement of it.
    std::string where;
    for (auto& p : places)
      where += (where.empty() ? "" : " and ") + p.string();
    Error(at, context, "no prefab \"" + name + "\" (looked for " + where + ")");
    return nullptr;
  }
  if (!file) {  // it did not parse; said once, when read
    prefabs_[name] = nullptr;
    return nullptr;
  }
  const JsonNode& root = file->root;
  // Its object pointer leads into the tree held by files_, so that entry must outlive the prefab.
  auto prefab = std::make_unique<Prefab>();
  if (!root.isObject()) {
    Error(root.pos, "", "a prefab file is an object with \"assets\" and \"object\", got " + root.Brief());
    prefabs_[name] = nullptr;
    return nullptr;
  }
  for (auto& m : root.items) {
    if (m.key == "assets")
      ReadAssets(m, folder);
    else if (m.key == "object")
      prefab->object = &m;
    else
      Error(m.keyPos, "", "unknown key \"" + m.key + "\" (a prefab file has \"assets\" and \"object\")");
  }
  if (!prefab->object || !prefab->object->isObject()) {
    Error(prefab->object ? prefab->object->pos : root.pos, "",
          "a prefab file needs \"object\": the object it places");
    prefabs_[name] = nullptr;
    return nullptr;
  }
  Prefab* out = prefab.get();
  prefabs_[name] = std::move(prefab);
  return out;
}

// The folder is that of the declaring file, because relative sound paths start there.
void SceneBuild::ReadAssets(const JsonNode& block, const fs::path& folder) {
  if (!block.isObject()) {
    Error(block.pos, "", "\"assets\" must be an object of asset kinds, got " + block.Brief());
    return;
  }
  for (auto& kindNode : block.items) {
    const AssetKind* kind = AssetKinds::Get().ByBlockKey(kindNode.key);
    if (!kind) {
      Error(kindNode.keyPos, "", "unknown asset kind \"" + kindNode.key + "\"");
      continue;
    }
    if (!kindNode.isObject()) {
      Error(kindNode.pos, "",
            "\"" + kindNode.key + "\" must be an object of NAME: value, got " + kindNode.Brief());
      continue;
    }
    // Keyed by the reference prefix, not the block key, to match how references name assets.
    auto& table = assets_[kind->refPrefix];
    for (auto& entry : kindNode.items) {
      // The first file to declare a name keeps it: the scene's own block is read before any prefab's.
      if (table.count(entry.key)) continue;
      // An exception, a null result or error text each reject the entry, even if an asset came
      // back with the text. A rejected name is not stored, so a later file may still supply it.
      std::string error;
      std::unique_ptr<Asset> asset;
      try {
        asset = kind->parse(entry.key, entry.ToJson(), error);
      } catch (const std::exception& e) {
        error = e.what();
      }
      if (!asset || !error.empty()) {
        Error(entry.pos, "",
              kind->refPrefix + " \"" + entry.key + "\": " + (error.empty() ? "not valid" : error));
        continue;
      }
      asset->name = entry.key;
      // A sound file is named from the file that declares the clip.
      if (auto* clip = dynamic_cast<AudioClip*>(asset.get()); clip && !clip->file.empty())
        clip->file = (folder / clip->file).lexically_normal().string();
      table[entry.key] = std::move(asset);
    }
  }
}

void SceneBuild::Commit() {
  // A single recorded error makes this do nothing, silently; a second call after success does
  // nothing either.
  if (committed_ || !errors_.empty()) return;
  AssetStore& store = AssetStore::Of(engine_);
  store.DropStaged();
  for (auto& [prefix, table] : assets_)
    for (auto& [name, asset] : table)
      store.Stage(prefix, std::move(asset));
  // The pointers were moved into the store, leaving null entries behind.
  assets_.clear();
  // Ids first: a creation call that looks one up already finds it.
  for (auto& [id, object] : sceneScope_->ids)
    engine_.SetSceneId(id, *object);
  engine_.CommitScene(sceneName_, sceneScope_->roots, spawnTemplateRoots_);
  committed_ = true;
  // The engine has taken over the scene, so the build forgets the objects it would otherwise
  // destroy.
  created_.clear();
}

void SceneBuild::Discard() {
  if (committed_) return;
  // Destroyed in reverse order of creation. The lists are then cleared, so the destructor's later
  // call finds nothing to destroy twice.
  for (auto it = created_.rbegin(); it != created_.rend(); ++it)
    engine_.DestroyTemplateNow(**it);
  created_.clear();
  sceneScope_->roots.clear();
  spawnTemplateRoots_.clear();
  // Pending fields would otherwise refer to destroyed objects. Recorded errors are kept and can
  // still be reported.
  pending_.clear();
  assets_.clear();
}

}  // namespace qh::scene_build
