#pragma once
// What a renderer would draw, kept as state: there is no drawing here, but every scene can be drawn by a
// later front end from these components.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/describe.h"
#include "platform/scene/assets.h"

namespace qh {

QH_ENUM(PrimitiveMesh, None, Box, Sphere, Capsule, Cylinder, Plane)

class Renderer : public Component {
  QH_OBJECT(Renderer, Component)
 public:
  // The material the scene gave, which other renderers may share.
  Ref<Material> sharedMaterial;
  std::vector<Ref<Material>> materials;
  // This renderer's own material: a copy of the shared one made on first use, so changing its colour
  // changes this renderer alone.
  Material* material();
  void SetMaterial(Ref<Material> m);
  // The material as it would draw now, without making this renderer its own copy: drawing must not change
  // which renderers share a material.
  const Material* shownMaterial() const { return materialRef().get(); }
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Vec3 boundsSize = Vec3::one();  // local size of the mesh, for visibility
  // Whether any enabled camera's view frustum holds the renderer's bounds.
  bool isVisible() const;
  static void Describe(TypeBuilder<Renderer>& t);

 private:
  Ref<Material> materialRef() const { return own_ ? Ref<Material>(own_.get()) : sharedMaterial; }
  std::unique_ptr<Material> own_;
};

class MeshRenderer : public Renderer {
  QH_OBJECT(MeshRenderer, Renderer)
 public:
  static void Describe(TypeBuilder<MeshRenderer>& t);
};

class SkinnedMeshRenderer : public Renderer {
  QH_OBJECT(SkinnedMeshRenderer, Renderer)
 public:
  std::vector<float> blendShapeWeights;  // 0..100 each
  float GetBlendShapeWeight(int index) const;
  void SetBlendShapeWeight(int index, float weight);
  static void Describe(TypeBuilder<SkinnedMeshRenderer>& t);
};

class Camera : public Component {
  QH_OBJECT(Camera, Component)
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float aspect = 16.f / 9.f;
  int cullingMask = -1;  // layers drawn
  // The enabled camera tagged "MainCamera", or null. Asked every frame (the interaction ray, visibility), so
  // it looks among the cameras that are on rather than through the scene.
  static Camera* Main(Engine& engine);
  bool Sees(const Vec3& worldCentre, float radius) const { return Sees(worldCentre, radius, aspect); }
  // The same for a view of another shape (a window wider than the camera's own aspect).
  bool Sees(const Vec3& worldCentre, float radius, float viewAspect) const;
  static void Describe(TypeBuilder<Camera>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

QH_ENUM(LightType, Spot, Directional, Point, Area)

class Light : public Component {
  QH_OBJECT(Light, Component)
 public:
  LightType lightType = LightType::Point;
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;
  static void Describe(TypeBuilder<Light>& t);
};

class ParticleSystem : public Component {
  QH_OBJECT(ParticleSystem, Component)
 public:
  bool playOnAwake = true;
  bool loop = true;
  float duration = 5;
  void Play();
  void Stop();
  bool isPlaying() const;
  static void Describe(TypeBuilder<ParticleSystem>& t);

 protected:
  void OnActiveAndEnabledChanged(bool on) override;

 private:
  bool playing_ = false;
  double playedAt_ = 0;  // game clock (scaled) at the last Play
};

// The cameras that are on, in the order they came on: Camera::Main reads them.
struct LiveCameras : EngineSystem {
  std::vector<Ref<Camera>> cameras;
};

// Graphics quality, as the settings screen sets it: a quality level and the multisample count. Like the
// device setting it stands for, it belongs to the app rather than to a scene: it stays across scene loads,
// and a fresh launch starts from the defaults. Scripts reach it as `static:QualitySettings`.
class QualitySettings {
 public:
  static TypeInfo& StaticType() {
    static TypeInfo t("QualitySettings", nullptr);
    return t;
  }
  static constexpr int kLevels = 3;
  static int GetQualityLevel() { return level_; }
  static void SetQualityLevel(int level) { level_ = std::clamp(level, 0, kLevels - 1); }
  static int antiAliasing() { return antiAliasing_; }
  // 0, 2, 4 or 8 samples; anything else is taken as the nearest lower one.
  static void SetAntiAliasing(int samples) {
    antiAliasing_ = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
  }
  static void Describe(TypeBuilder<QualitySettings>& t);

 private:
  static inline int level_ = kLevels - 1;
  static inline int antiAliasing_ = 0;
};

}  // namespace qh
