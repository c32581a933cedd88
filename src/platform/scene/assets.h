#pragma once
// Assets a scene file declares in its "assets" block (clips, materials, and kinds the engine's systems add),
// owned by the loaded scene and referred to as "clip:NAME", "material:NAME" and so on.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/reflection.h"

namespace qh {

class Asset : public Object {
  QH_OBJECT(Asset, Object)
 public:
  std::string name;
  static void Describe(TypeBuilder<Asset>& t);
};

class AudioClip : public Asset {
  QH_OBJECT(AudioClip, Asset)
 public:
  float length = 0;  // seconds
  // A WAV file that holds its sound (taken from the declaring file's folder when loaded), or empty: a
  // sound device then makes one up.
  std::string file;
  static void Describe(TypeBuilder<AudioClip>& t);
};

class Material : public Asset {
  QH_OBJECT(Material, Asset)
 public:
  // The name shaders give the main texture; its offset is `mainTextureOffset`.
  static constexpr std::string_view kMainTexture = "_MainTex";

  Color color{1, 1, 1, 1};
  Vec2 mainTextureOffset{};
  // Offsets of the material's other textures, by shader property name.
  std::map<std::string, Vec2, std::less<>> textureOffsets;

  // The offset of a texture by its shader property name ("_MainTex" is the main texture); an offset never
  // set reads (0, 0), as an untouched texture does.
  void SetTextureOffset(const std::string& property, Vec2 offset);
  Vec2 GetTextureOffset(const std::string& property) const;
  static void Describe(TypeBuilder<Material>& t);
};

// The assets of the loaded scene, by kind ("clip", "material", ...) and name. Cleared when the scene unloads.
class AssetStore : public EngineSystem {
 public:
  Asset* Find(const std::string& kind, const std::string& name) const;
  template <class T>
  T* Find(const std::string& kind, const std::string& name) const {
    return dynamic_cast<T*>(Find(kind, name));
  }
  // Every asset of one kind, in name order.
  template <class F>
  void ForEach(const std::string& kind, F&& visit) const {
    if (auto it = assets_.find(kind); it != assets_.end())
      for (auto& [name, asset] : it->second)
        visit(*asset);
  }
  // Adds or replaces; the store owns the asset.
  Asset& Add(const std::string& kind, std::unique_ptr<Asset> asset);
  void Clear() { assets_.clear(); }
  // The assets of a scene about to be committed: they replace the store's when the old scene unloads, so the
  // new scene's creation calls already find them.
  void Stage(const std::string& kind, std::unique_ptr<Asset> asset);
  void DropStaged() { staged_.clear(); }
  void SceneUnloaded() override;
  // Gets the engine's store, adding it on first use.
  static AssetStore& Of(Engine& engine);

 private:
  using Table = std::map<std::string, std::map<std::string, std::unique_ptr<Asset>>>;
  Table assets_, staged_;
};

// How one key of the "assets" block is read. Each entry of that block is `"NAME": entry`; the parser builds
// the asset or returns why it cannot (the loader adds the file and position).
struct AssetKind {
  std::string blockKey;   // "clips"
  std::string refPrefix;  // "clip" as in "clip:NAME"
  std::function<std::unique_ptr<Asset>(const std::string& name, const nlohmann::json& entry,
                                       std::string& error)>
      parse;
};

class AssetKinds {
 public:
  static AssetKinds& Get();
  void Register(AssetKind kind) { kinds_[kind.blockKey] = std::move(kind); }
  const AssetKind* ByBlockKey(const std::string& key) const;
  const AssetKind* ByRefPrefix(const std::string& prefix) const;

 private:
  std::map<std::string, AssetKind> kinds_;
};

}  // namespace qh
