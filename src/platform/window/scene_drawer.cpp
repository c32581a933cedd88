#include "platform/window/scene_drawer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/kit/weapon_behavior.h"
#include "platform/render/render_state.h"
#include "platform/window/gl_math.h"
#include "platform/window/primitive_meshes.h"

namespace qh {
namespace {

constexpr int kMaxLights = 8;
constexpr int kFlecksPerSystem = 12;
constexpr GLuint kFirstInstanceAttribute = 2, kLastInstanceAttribute = 8;

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
// One renderer per instance: its model matrix by columns, its scale, its material.
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iScale;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec2 iOffset;
uniform mat4 uViewProj;
uniform int uDirectionalCount;  // the first lights of the list are directional
uniform vec4 uLightPos[8];      // w = 0: a direction the light travels, w = 1: a position
uniform vec4 uLightColor[8];    // rgb premultiplied by intensity, a = range
uniform vec3 uAmbient;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec3 vLit;
flat out vec4 vColor;
flat out vec2 vOffset;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPos, 1.0);
  vWorld = world.xyz;
  // The model matrix is a rotation times a scale, so this is its inverse transpose applied to the normal.
  vNormal = mat3(model) * (aNormal / max(iScale * iScale, vec3(1e-6)));
  vUv = aPos.xz + aPos.y;
  // Directional light depends on the normal alone, which is one per face of these meshes: lit here, per
  // corner, it is the same as per pixel and costs software GL a fraction.
  vec3 n = normalize(vNormal);
  vLit = uAmbient;
  for (int i = 0; i < uDirectionalCount; ++i)
    vLit += uLightColor[i].rgb * (dot(n, -normalize(uLightPos[i].xyz)) * 0.5 + 0.5);
  vColor = iColor;
  vOffset = iOffset;
  gl_Position = uViewProj * world;
}
)";

const char* kFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec3 vLit;
flat in vec4 vColor;
flat in vec2 vOffset;
uniform int uDirectionalCount;
uniform int uLightCount;
uniform vec4 uLightPos[8];
uniform vec4 uLightColor[8];
out vec4 fragColor;
void main() {
  vec3 light = vLit;
  if (uLightCount > uDirectionalCount) {
    vec3 n = normalize(vNormal);
    for (int i = uDirectionalCount; i < uLightCount; ++i) {
      vec3 d = uLightPos[i].xyz - vWorld;
      float dist = length(d);
      float fade = clamp(1.0 - dist / max(uLightColor[i].a, 1e-4), 0.0, 1.0);
      // Half-Lambert: surfaces turned away still read, which suits a dim building.
      float lit = dot(n, d / max(dist, 1e-4)) * 0.5 + 0.5;
      light += uLightColor[i].rgb * lit * fade * fade;
    }
  }
  // Without textures, a moved texture offset still shows as a faint band that slides with it.
  float band = 1.0;
  if (vOffset != vec2(0.0))
    band = 0.85 + 0.15 * step(0.5, fract((vUv.x + vOffset.x + vUv.y + vOffset.y) * 2.0));
  fragColor = vec4(vColor.rgb * min(light, vec3(1.5)) * band, vColor.a);
}
)";

using Instance = DrawInstance;
static_assert(sizeof(Instance) == 25 * sizeof(float));

struct Item {
  float distance = 0;  // from the camera, for the drawing order
  Instance instance;
  PrimitiveMesh mesh;
  // A closed box drawn without its far faces; a mirrored one (a negative scale) winds the other way, and a
  // plane or a round mesh is drawn from both sides.
  bool culled = false;
  bool SameRun(const Item& o) const { return mesh == o.mesh && culled == o.culled; }
};

bool Mirrored(const Vec3& s) {
  return s.x * s.y * s.z < 0;
}

// The squared distance from the eye to the nearest point of the renderer's box. A floor slab the player
// stands on is near even though its centre is far, and drawing it early spares shading what it hides.
float NearestDistance2(const Mat4& model, const Vec3& eye) {
  const Vec3 centre{model[12], model[13], model[14]};
  Vec3 half{};
  for (int axis = 0; axis < 3; ++axis) {
    const float* column = &model[axis * 4];
    half.x += 0.5f * std::fabs(column[0]);
    half.y += 0.5f * std::fabs(column[1]);
    half.z += 0.5f * std::fabs(column[2]);
  }
  auto gap = [](float e, float c, float h) { return std::max(0.f, std::fabs(e - c) - h); };
  const float dx = gap(eye.x, centre.x, half.x), dy = gap(eye.y, centre.y, half.y),
              dz = gap(eye.z, centre.z, half.z);
  return dx * dx + dy * dy + dz * dz;
}

bool Drawn(const Camera& camera, const GameObject& o) {
  return (camera.cullingMask & (1 << (o.layer & 31))) != 0;
}

void Collect(Engine& engine, const Camera& camera, float aspect, std::vector<Item>& opaque,
             std::vector<Item>& clear) {
  for (Renderer* r : engine.FindObjectsOfType<Renderer>()) {
    if (!r->isActiveAndEnabled() || r->mesh == PrimitiveMesh::None || !Drawn(camera, r->gameObject()))
      continue;
    const Transform& t = r->transform();
    Vec3 scale = Vec3::Scale(t.lossyScale(), r->boundsSize);
    // What no camera ray can reach costs software GL as much as what it can: leave it out here.
    const float radius = 0.5f * std::sqrt(scale.x * scale.x + scale.y * scale.y + scale.z * scale.z);
    if (!camera.Sees(t.position(), radius, aspect)) continue;
    const Material* m = r->shownMaterial();
    Mat4 model = ModelMatrix(t.position(), t.rotation(), scale);
    Item item{NearestDistance2(model, camera.transform().position()),
              {model, scale, m ? m->color : Color{1, 1, 1, 1}, m ? m->mainTextureOffset : Vec2{}},
              r->mesh};
    item.culled = r->mesh == PrimitiveMesh::Box && !Mirrored(scale);
    (item.instance.color.a < 1 ? clear : opaque).push_back(item);
  }
  const float now = static_cast<float>(engine.time().time);
  for (ParticleSystem* p : engine.FindObjectsOfType<ParticleSystem>()) {
    if (!p->isPlaying() || !Drawn(camera, p->gameObject())) continue;
    Vec3 origin = p->transform().position();
    for (int i = 0; i < kFlecksPerSystem; ++i) {
      // Each fleck rises and drifts on its own phase, so a playing system reads as moving.
      float phase = std::fmod(now * 0.7f + i * 0.618f, 1.f);
      float angle = i * 2.39996f;
      Vec3 at = origin + Vec3{std::cos(angle) * 0.3f * phase, phase * 0.8f, std::sin(angle) * 0.3f * phase};
      Vec3 size{0.06f, 0.06f, 0.06f};
      clear.push_back(
          {0,
           {ModelMatrix(at, camera.transform().rotation(), size), size, {1, 1, 1, 0.8f * (1 - phase)}, {}},
           PrimitiveMesh::Plane});
    }
  }
}

// The weapon in the player's hand, when the scene gives it no model of its own: a stick whose length follows
// its reach and whose thickness follows its blow, in a colour of its name, held low on the right and tipped
// forward through a swing. The empty hands (slot 0) and a weapon the game has put away show nothing.
void HeldWeapons(Engine& engine, const Camera& camera, std::vector<Item>& out) {
  const Transform& eye = camera.transform();
  for (WeaponBehavior* w : engine.FindObjectsOfType<WeaponBehavior>()) {
    if (!w->isActiveAndEnabled() || !w->haveWeapon || w->weaponNumber == 0) continue;
    std::vector<Renderer*> own;
    w->gameObject().GetComponentsInChildren(own);
    if (std::any_of(own.begin(), own.end(),
                    [](Renderer* r) { return r->isActiveAndEnabled() && r->mesh != PrimitiveMesh::None; }))
      continue;
    const float length = std::clamp(w->meleeRange * 0.18f, 0.15f, 0.45f);
    const float thick = std::clamp(0.02f + w->damage * 0.0004f, 0.025f, 0.055f);
    const size_t h = std::hash<std::string>{}(w->gameObject().name);
    const Color colour{0.35f + 0.6f * float(h % 7) / 6, 0.3f + 0.6f * float(h / 7 % 5) / 4,
                       0.25f + 0.6f * float(h / 35 % 3) / 2, 1};
    const float swing = w->attacking() ? 55.f : 0.f;
    const Quat held = eye.rotation() * Quat::Euler({50 + swing, -10, -25});
    const Vec3 grip = eye.position() + eye.rotation() * Vec3{0.3f, -0.32f, 0.6f};
    const Vec3 size{thick, length, thick};
    // The grip is the stick's lower end.
    const Vec3 centre = grip + held * Vec3{0, length / 2, 0};
    out.push_back({0, {ModelMatrix(centre, held, size), size, colour, {}}, PrimitiveMesh::Cylinder});
  }
}

}  // namespace

SceneDrawer::~SceneDrawer() {
  if (instances_) glDeleteBuffers(1, &instances_);
  for (Mesh& m : meshes_) {
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
  }
}

std::string SceneDrawer::Init() {
  if (std::string error = program_.Build(kVertex, kFragment); !error.empty()) return error;
  viewProj_ = program_.Uniform("uViewProj");
  lightCount_ = program_.Uniform("uLightCount");
  directionalCount_ = program_.Uniform("uDirectionalCount");
  lightPos_ = program_.Uniform("uLightPos");
  lightColor_ = program_.Uniform("uLightColor");
  ambient_ = program_.Uniform("uAmbient");
  glGenBuffers(1, &instances_);
  for (size_t k = 0; k < meshes_.size(); ++k) {
    std::vector<MeshVertex> v = BuildPrimitiveMesh(static_cast<PrimitiveMesh>(k));
    Mesh& m = meshes_[k];
    m.count = static_cast<GLsizei>(v.size());
    if (v.empty()) continue;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(MeshVertex)), v.data(),
                 GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    for (GLuint a = kFirstInstanceAttribute; a <= kLastInstanceAttribute; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
  }
  glBindVertexArray(0);
  return {};
}

void SceneDrawer::DrawInstanced(PrimitiveMesh kind, bool culled, size_t first, size_t count) {
  const Mesh& m = meshes_[static_cast<size_t>(kind)];
  if (!m.count || !count) return;
  glBindVertexArray(m.vao);
  // The instance attributes point at this run's stretch of the frame's one instance buffer.
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  const GLsizei stride = sizeof(Instance);
  const size_t base = first * sizeof(Instance);
  auto at = [&](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(kFirstInstanceAttribute + column, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Instance, model) + column * 4 * sizeof(float)));
  glVertexAttribPointer(6, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, scale)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
  glVertexAttribPointer(8, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, offset)));
  // A box is closed, so its far faces never show: leaving them out halves what software GL shades for it.
  // (The scene's frame is mirrored into GL's, so its outward faces wind clockwise there.)
  if (culled) {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
  } else {
    glDisable(GL_CULL_FACE);
  }
  glDrawArraysInstanced(GL_TRIANGLES, 0, m.count, static_cast<GLsizei>(count));
}

void SceneDrawer::Draw(Engine& engine, int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(0.04f, 0.05f, 0.09f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Camera* camera = Camera::Main(engine);
  if (!camera || width <= 0 || height <= 0) return;

  std::vector<Item> opaque, clear;
  const float aspect = float(width) / float(height);
  Collect(engine, *camera, aspect, opaque, clear);

  // Directional lights first: the vertex shader lights by them, the fragment shader by the rest.
  std::vector<float> lightPos, lightColor;
  int directional = 0;
  for (bool wantDirectional : {true, false})
    for (Light* l : engine.FindObjectsOfType<Light>()) {
      if (!l->isActiveAndEnabled() || !Drawn(*camera, l->gameObject())) continue;
      if ((l->lightType == LightType::Directional) != wantDirectional) continue;
      if (static_cast<int>(lightPos.size()) / 4 == kMaxLights) break;
      Vec3 v = wantDirectional ? l->transform().forward() : l->transform().position();
      lightPos.insert(lightPos.end(), {v.x, v.y, v.z, wantDirectional ? 0.f : 1.f});
      lightColor.insert(lightColor.end(), {l->color.r * l->intensity, l->color.g * l->intensity,
                                           l->color.b * l->intensity, l->range});
      directional += wantDirectional ? 1 : 0;
    }

  const Transform& eye = camera->transform();
  Mat4 viewProj =
      Multiply(PerspectiveMatrix(camera->fieldOfView, aspect, camera->nearClipPlane, camera->farClipPlane),
               ViewMatrix(eye.position(), eye.rotation()));
  glUseProgram(program_.id());
  glUniformMatrix4fv(viewProj_, 1, GL_FALSE, viewProj.data());
  const GLsizei lights = static_cast<GLsizei>(lightPos.size() / 4);
  glUniform1i(lightCount_, lights);
  glUniform1i(directionalCount_, directional);
  if (lights) {
    glUniform4fv(lightPos_, lights, lightPos.data());
    glUniform4fv(lightColor_, lights, lightColor.data());
  }
  // A scene with no lights of its own is still seen, evenly.
  float ambient = lights ? 0.35f : 1.f;
  glUniform3f(ambient_, ambient, ambient, ambient);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);

  // Opaque things by mesh, one instanced draw each, and nearest first within it: software GL then skips the
  // shading of most of what lies behind (walls of other flats). See-through things farthest first, so each
  // blends over what stands behind it; a run of one mesh is still one draw.
  std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
    if (!a.SameRun(b)) return a.mesh != b.mesh ? a.mesh < b.mesh : a.culled > b.culled;
    return a.distance < b.distance;
  });
  std::stable_sort(clear.begin(), clear.end(),
                   [](const Item& a, const Item& b) { return a.distance > b.distance; });
  frame_.clear();
  frame_.reserve(opaque.size() + clear.size());
  for (const auto* list : {&opaque, &clear})
    for (const Item& item : *list)
      frame_.push_back(item.instance);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame_.size() * sizeof(Instance)), frame_.data(),
               GL_STREAM_DRAW);
  auto drawRuns = [&](const std::vector<Item>& items, size_t first) {
    for (size_t i = 0; i < items.size();) {
      size_t end = i + 1;
      while (end < items.size() && items[end].SameRun(items[i]))
        ++end;
      DrawInstanced(items[i].mesh, items[i].culled, first + i, end - i);
      i = end;
    }
  };
  glDisable(GL_BLEND);
  drawRuns(opaque, 0);
  // See-through things last, without hiding each other, over what stands behind them.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  drawRuns(clear, opaque.size());
  glDepthMask(GL_TRUE);

  // The weapon in hand over everything, so it never sinks into a wall the player stands against, and with a
  // near plane of its own, so it is not cut off for being close.
  std::vector<Item> hand;
  HeldWeapons(engine, *camera, hand);
  if (!hand.empty()) {
    glDisable(GL_BLEND);
    glClear(GL_DEPTH_BUFFER_BIT);
    Mat4 handViewProj = Multiply(PerspectiveMatrix(camera->fieldOfView, aspect, 0.02f, 5),
                                 ViewMatrix(eye.position(), eye.rotation()));
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, handViewProj.data());
    frame_.clear();
    for (const Item& item : hand)
      frame_.push_back(item.instance);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame_.size() * sizeof(Instance)), frame_.data(),
                 GL_STREAM_DRAW);
    drawRuns(hand, 0);
  }
  glBindVertexArray(0);
}

}  // namespace qh
