#include "platform/render/render_state.h"

#include <cmath>

#include "platform/core/transform.h"

namespace qh {

bool Renderer::isVisible() const {
  if (!enabled() || !gameObject().activeInHierarchy()) return false;
  Vec3 size = Vec3::Scale(boundsSize, transform().lossyScale());
  float radius = size.Length() * 0.5f;
  const Vec3 centre = transform().position();
  return engine().FindObject(
             [&](GameObject& o) {
               for (Camera* cam : o.GetComponents<Camera>())
                 if (cam->enabled() && (cam->cullingMask & (1 << gameObject().layer)) &&
                     cam->Sees(centre, radius))
                   return true;
               return false;
             },
             false) != nullptr;
}

Material* Renderer::material() {
  if (!own_) {
    own_ = std::make_unique<Material>();
    if (Material* shared = sharedMaterial.get()) {
      own_->name = shared->name + " (Instance)";
      own_->color = shared->color;
      own_->mainTextureOffset = shared->mainTextureOffset;
    }
  }
  return own_.get();
}

void Renderer::SetMaterial(Ref<Material> m) {
  sharedMaterial = m;
  own_.reset();
}

void QualitySettings::Describe(TypeBuilder<QualitySettings>& t) {
  t.StaticProperty("level", &QualitySettings::GetQualityLevel, &QualitySettings::SetQualityLevel)
      .StaticProperty("antiAliasing", &QualitySettings::antiAliasing, &QualitySettings::SetAntiAliasing)
      .StaticOperation("GetQualityLevel", &QualitySettings::GetQualityLevel)
      .StaticOperation("SetQualityLevel", &QualitySettings::SetQualityLevel);
}

void Renderer::Describe(TypeBuilder<Renderer>& t) {
  // Scene files set "material": the shared one; reading it gives this renderer's own copy if it has one.
  // A script's write into `material.color` changes this renderer's own copy, as the game's own writes do.
  t.Property("material", &Renderer::materialRef, &Renderer::SetMaterial)
      .WritesThrough(&Renderer::material)
      .Field("sharedMaterial", &Renderer::sharedMaterial)
      .Field("materials", &Renderer::materials)
      .Field("mesh", &Renderer::mesh)
      .Field("boundsSize", &Renderer::boundsSize)
      .ReadOnly("isVisible", &Renderer::isVisible);
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>&) {}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  return index >= 0 && index < static_cast<int>(blendShapeWeights.size()) ? blendShapeWeights[index] : 0.f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (index < 0 || index > 255) return;
  if (index >= static_cast<int>(blendShapeWeights.size())) blendShapeWeights.resize(index + 1, 0.f);
  blendShapeWeights[index] = weight;
}

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& t) {
  t.Field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights)
      .Operation("SetBlendShapeWeight", &SkinnedMeshRenderer::SetBlendShapeWeight);
}

void Camera::OnEnable() {
  engine().System<LiveCameras>().cameras.emplace_back(this);
}

void Camera::OnDisable() {
  std::erase_if(engine().System<LiveCameras>().cameras,
                [&](const Ref<Camera>& r) { return !r || r.get() == this; });
}

Camera* Camera::Main(Engine& engine) {
  // The tag is a plain field a script may change at any time, so it is read here, not when a camera comes on.
  Camera* found = nullptr;
  int candidates = 0;
  for (const Ref<Camera>& r : engine.System<LiveCameras>().cameras)
    if (Camera* c = r.get(); c && c->gameObject().tag == "MainCamera") found = c, ++candidates;
  if (candidates <= 1) return found;
  // Several main cameras on at once: the first in the scene's order, whatever order they came on in.
  found = nullptr;
  engine.FindObject(
      [&](GameObject& o) {
        if (o.tag != "MainCamera") return false;
        for (Camera* c : o.GetComponents<Camera>())
          if (c->enabled()) return (found = c) != nullptr;
        return false;
      },
      false);
  return found;
}

bool Camera::Sees(const Vec3& worldCentre, float radius, float viewAspect) const {
  // A sphere test against the view frustum, in the camera's own frame (+z ahead).
  Vec3 local = transform().rotation().Inverse() * (worldCentre - transform().position());
  if (local.z + radius < nearClipPlane || local.z - radius > farClipPlane) return false;
  float halfV = fieldOfView * 0.5f * kDeg2Rad;
  float halfH = std::atan(std::tan(halfV) * viewAspect);
  auto inside = [&](float lateral, float half) {
    // Distance from the frustum side plane, positive outside.
    float c = std::cos(half), s = std::sin(half);
    return std::fabs(lateral) * c - local.z * s <= radius;
  };
  return inside(local.x, halfH) && inside(local.y, halfV);
}

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("aspect", &Camera::aspect)
      .Field("cullingMask", &Camera::cullingMask);
}

void Light::Describe(TypeBuilder<Light>& t) {
  t.Field("lightType", &Light::lightType)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range);
}

void ParticleSystem::OnActiveAndEnabledChanged(bool on) {
  // Like a sound that plays on waking: an effect switched back on starts again.
  if (!on)
    Stop();
  else if (playOnAwake)
    Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  playedAt_ = engine().time().time;
}

void ParticleSystem::Stop() {
  playing_ = false;
}

// A one-shot runs out by the scaled clock alone, so an effect costs nothing per frame.
bool ParticleSystem::isPlaying() const {
  return playing_ && (loop || engine().time().time - playedAt_ < duration);
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
  t.Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("loop", &ParticleSystem::loop)
      .Field("duration", &ParticleSystem::duration)
      .ReadOnly("isPlaying", &ParticleSystem::isPlaying)
      .Operation("Play", &ParticleSystem::Play)
      .Operation("Stop", &ParticleSystem::Stop);
}

}  // namespace qh
