#include "platform/scene/assets.h"

#include "platform/core/describe.h"

namespace qh {

void Asset::Describe(TypeBuilder<Asset>& t) {
  t.Field("name", &Asset::name);
}
void AudioClip::Describe(TypeBuilder<AudioClip>& t) {
  t.Field("length", &AudioClip::length);
}
void Material::Describe(TypeBuilder<Material>& t) {
  t.Field("color", &Material::color).Field("mainTextureOffset", &Material::mainTextureOffset);
}

Asset* AssetStore::Find(const std::string& kind, const std::string& name) const {
  auto k = assets_.find(kind);
  if (k == assets_.end()) return nullptr;
  auto a = k->second.find(name);
  return a == k->second.end() ? nullptr : a->second.get();
}

Asset& AssetStore::Add(const std::string& kind, std::unique_ptr<Asset> asset) {
  auto& slot = assets_[kind][asset->name];
  slot = std::move(asset);
  return *slot;
}

AssetStore& AssetStore::Of(Engine& engine) {
  if (auto* s = engine.FindSystem<AssetStore>()) return *s;
  return engine.AddSystem<AssetStore>();
}

AssetKinds& AssetKinds::Get() {
  static AssetKinds kinds;
  return kinds;
}

const AssetKind* AssetKinds::ByBlockKey(const std::string& key) const {
  auto it = kinds_.find(key);
  return it == kinds_.end() ? nullptr : &it->second;
}

const AssetKind* AssetKinds::ByRefPrefix(const std::string& prefix) const {
  for (auto& [k, v] : kinds_)
    if (v.refPrefix == prefix) return &v;
  return nullptr;
}

}  // namespace qh
