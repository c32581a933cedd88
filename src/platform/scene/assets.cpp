/*
 * Holds a scene's assets and builds them from their JSON entries. An AssetKind ties a block key
 * and a reference prefix to a parser, which returns a new asset, or null with the reason in error.
 * The store keeps two tables: Stage fills the waiting one while the old scene's assets stay
 * findable, and SceneUnloaded swaps it in. Lookups return plain pointers, which the store's
 * ownership keeps valid only until the asset is replaced or its table dropped.
 */
#include "platform/scene/assets.h"

#include <cmath>

#include "platform/core/describe.h"
#include "platform/scene/vector_values.h"

namespace qh {

void Asset::Describe(TypeBuilder<Asset>& t) {
  t.Field("name", &Asset::name);
}

void AudioClip::Describe(TypeBuilder<AudioClip>& t) {
  t.Field("length", &AudioClip::length).Field("file", &AudioClip::file);
}

void Material::SetTextureOffset(const std::string& property, Vec2 offset) {
  // The main texture goes to its own field, so the described field and these two operations share
  // one value, and this method never puts "_MainTex" in the map.
  if (property == kMainTexture)
    mainTextureOffset = offset;
  else
    textureOffsets.insert_or_assign(property, offset);
}

Vec2 Material::GetTextureOffset(const std::string& property) const {
  if (property == kMainTexture) return mainTextureOffset;
  auto it = textureOffsets.find(property);
  return it == textureOffsets.end() ? Vec2{} : it->second;
}

// textureOffsets is not described as a field; through the description it is reached by the two
// operations.
void Material::Describe(TypeBuilder<Material>& t) {
  t.Field("color", &Material::color)
      .Field("mainTextureOffset", &Material::mainTextureOffset)
      .Operation("SetTextureOffset", &Material::SetTextureOffset)
      .Operation("GetTextureOffset", &Material::GetTextureOffset);
}

Asset* AssetStore::Find(const std::string& kind, const std::string& name) const {
  // Uses find and not operator[], so asking for an unknown kind or name adds no empty entry.
  auto k = assets_.find(kind);
  if (k == assets_.end()) return nullptr;
  auto a = k->second.find(name);
  return a == k->second.end() ? nullptr : a->second.get();
}

Asset& AssetStore::Add(const std::string& kind, std::unique_ptr<Asset> asset) {
  // Taken before the move, which leaves the pointer null. An asset already under this name is
  // destroyed, and pointers to it dangle.
  Asset& ref = *asset;
  assets_[kind][asset->name] = std::move(asset);
  return ref;
}

void AssetStore::Stage(const std::string& kind, std::unique_ptr<Asset> asset) {
  std::string name = asset->name;
  staged_[kind][name] = std::move(asset);
}

void AssetStore::SceneUnloaded() {
  // Destroys the old scene's assets and makes the staged ones current; with nothing staged, the
  // store ends up empty. The clear is needed because a moved-from map has no guaranteed content.
  assets_ = std::move(staged_);
  staged_.clear();
}

AssetStore& AssetStore::Of(Engine& engine) {
  return engine.System<AssetStore>();
}

namespace {

bool Number(const nlohmann::json& j, float& out) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  if (!std::isfinite(d)) return false;
  out = static_cast<float>(d);
  return true;
}

std::unique_ptr<Asset> ParseClip(const std::string& name, const nlohmann::json& entry, std::string& error) {
  auto clip = std::make_unique<AudioClip>();
  clip->name = name;
  // An entry may be the bare length or an object holding it: 3.5 and { "length": 3.5 } give the
  // same clip. This pointer starts at the entry and moves to the member in the second case.
  const nlohmann::json* length = &entry;
  if (entry.is_object()) {
    // Unknown keys are looked for first, so a misspelt "lenght" is named in the error and not
    // reported as a missing length.
    for (auto& [key, value] : entry.items())
      if (key != "length" && key != "file") {
        error = "unknown key \"" + key + "\" (a clip has \"length\" and \"file\")";
        return nullptr;
      }
    if (entry.contains("file")) {
      const nlohmann::json& file = entry["file"];
      if (!file.is_string() || file.get<std::string>().empty()) {
        error = "\"file\" names a WAV file (a non-empty string), got " + file.dump();
        return nullptr;
      }
      clip->file = file.get<std::string>();
    }
    // The entry is const, and operator[] on a const JSON object requires the key to exist, so this
    // test must precede the access below.
    if (!entry.contains("length")) {
      error = "a clip needs its \"length\" in seconds";
      return nullptr;
    }
    length = &entry["length"];
  }
  if (!Number(*length, clip->length) || clip->length < 0) {
    error =
        "expected a length in seconds (a number, 0 or more) or { \"length\": seconds }, got " + entry.dump();
    return nullptr;
  }
  return clip;
}

std::unique_ptr<Asset> ParseMaterial(const std::string& name, const nlohmann::json& entry,
                                     std::string& error) {
  if (!entry.is_object()) {
    error = "expected { \"color\": [r, g, b, a], \"mainTextureOffset\": [x, y] }, got " + entry.dump();
    return nullptr;
  }
  // Both keys are optional: an empty object gives a white material with offset (0, 0).
  auto material = std::make_unique<Material>();
  material->name = name;
  for (auto& [key, value] : entry.items()) {
    if (key == "color" || key == "mainTextureOffset") {
      const bool colour = key == "color";
      Value v;
      if (std::string why = ReadVector(JsonNode::FromJson(value), colour ? Kind::Color : Kind::Vec2, v);
          !why.empty()) {
        error = "\"" + key + "\": " + why;
        return nullptr;
      }
      // The kind passed to ReadVector and the type read back here follow the same flag and must
      // stay in step.
      if (colour)
        material->color = v.as<Color>();
      else
        material->mainTextureOffset = v.as<Vec2>();
    } else {
      error = "unknown key \"" + key + "\" (a material has \"color\" and \"mainTextureOffset\")";
      return nullptr;
    }
  }
  return material;
}

}  // namespace

AssetKinds& AssetKinds::Get() {
  // Built on the first call, so the built-in kinds are present before a caller can look one up or
  // register another.
  static AssetKinds kinds = [] {
    AssetKinds k;
    k.Register({"clips", "clip", ParseClip});
    k.Register({"materials", "material", ParseMaterial});
    return k;
  }();
  return kinds;
}

const AssetKind* AssetKinds::ByBlockKey(const std::string& key) const {
  auto it = kinds_.find(key);
  return it == kinds_.end() ? nullptr : &it->second;
}

const AssetKind* AssetKinds::ByRefPrefix(const std::string& prefix) const {
  // The map is keyed by block key, so a prefix needs a scan; if two kinds share one, the first in
  // block key order wins.
  for (auto& [key, kind] : kinds_)
    if (kind.refPrefix == prefix) return &kind;
  return nullptr;
}

}  // namespace qh
