#include "platform/window/scene_drawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/render_state.h"
#include "platform/window/gl_math.h"
#include "platform/window/primitive_meshes.h"

namespace qh {
namespace {

constexpr int kMaxLights = 8;
constexpr int kFlecksPerSystem = 12;

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform vec3 uScale;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  // The model matrix is a rotation times a scale, so this is its inverse transpose applied to the normal.
  vNormal = mat3(uModel) * (aNormal / max(uScale * uScale, vec3(1e-6)));
  vUv = aPos.xz + aPos.y;
  gl_Position = uViewProj * world;
}
)";

const char* kFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec2 uOffset;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // w = 0: a direction the light travels, w = 1: a position
uniform vec4 uLightColor[8];  // rgb premultiplied by intensity, a = range
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  vec3 light = uAmbient;
  for (int i = 0; i < uLightCount; ++i) {
    vec3 toLight;
    float fade = 1.0;
    if (uLightPos[i].w == 0.0) {
      toLight = -normalize(uLightPos[i].xyz);
    } else {
      vec3 d = uLightPos[i].xyz - vWorld;
      float dist = length(d);
      toLight = d / max(dist, 1e-4);
      fade = clamp(1.0 - dist / max(uLightColor[i].a, 1e-4), 0.0, 1.0);
      fade *= fade;
    }
    // Half-Lambert: surfaces turned away still read, which suits a dim building.
    float lit = dot(n, toLight) * 0.5 + 0.5;
    light += uLightColor[i].rgb * lit * fade;
  }
  // Without textures, a moved texture offset still shows as a faint band that slides with it.
  float band = (uOffset == vec2(0.0)) ? 1.0 : 0.85 + 0.15 * step(0.5, fract((vUv.x + uOffset.x + vUv.y + uOffset.y) * 2.0));
  fragColor = vec4(uColor.rgb * min(light, vec3(1.5)) * band, uColor.a);
}
)";

struct Item {
  float distance = 0;  // from the camera, for the drawing order
  Mat4 model;
  Vec3 scale;
  Color color;
  Vec2 offset;
  PrimitiveMesh mesh;
};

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
    Vec3 away = t.position() - camera.transform().position();
    Item item{away.x * away.x + away.y * away.y + away.z * away.z,
              ModelMatrix(t.position(), t.rotation(), scale),
              scale,
              m ? m->color : Color{1, 1, 1, 1},
              m ? m->mainTextureOffset : Vec2{},
              r->mesh};
    (item.color.a < 1 ? clear : opaque).push_back(item);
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
      clear.push_back({0,
                       ModelMatrix(at, camera.transform().rotation(), size),
                       size,
                       {1, 1, 1, 0.8f * (1 - phase)},
                       {},
                       PrimitiveMesh::Plane});
    }
  }
}

}  // namespace

SceneDrawer::~SceneDrawer() {
  for (Mesh& m : meshes_) {
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
  }
}

std::string SceneDrawer::Init() {
  if (std::string error = program_.Build(kVertex, kFragment); !error.empty()) return error;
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
  }
  glBindVertexArray(0);
  return {};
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

  std::vector<float> lightPos, lightColor;
  for (Light* l : engine.FindObjectsOfType<Light>()) {
    if (!l->isActiveAndEnabled() || !Drawn(*camera, l->gameObject())) continue;
    if (static_cast<int>(lightPos.size()) / 4 == kMaxLights) break;
    bool directional = l->lightType == LightType::Directional;
    Vec3 v = directional ? l->transform().forward() : l->transform().position();
    lightPos.insert(lightPos.end(), {v.x, v.y, v.z, directional ? 0.f : 1.f});
    lightColor.insert(lightColor.end(), {l->color.r * l->intensity, l->color.g * l->intensity,
                                         l->color.b * l->intensity, l->range});
  }

  const Transform& eye = camera->transform();
  Mat4 viewProj =
      Multiply(PerspectiveMatrix(camera->fieldOfView, aspect, camera->nearClipPlane, camera->farClipPlane),
               ViewMatrix(eye.position(), eye.rotation()));
  glUseProgram(program_.id());
  glUniformMatrix4fv(program_.Uniform("uViewProj"), 1, GL_FALSE, viewProj.data());
  const GLsizei lights = static_cast<GLsizei>(lightPos.size() / 4);
  glUniform1i(program_.Uniform("uLightCount"), lights);
  if (lights) {
    glUniform4fv(program_.Uniform("uLightPos"), lights, lightPos.data());
    glUniform4fv(program_.Uniform("uLightColor"), lights, lightColor.data());
  }
  // A scene with no lights of its own is still seen, evenly.
  float ambient = lights ? 0.35f : 1.f;
  glUniform3f(program_.Uniform("uAmbient"), ambient, ambient, ambient);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);

  auto draw = [&](const Item& item) {
    const Mesh& m = meshes_[static_cast<size_t>(item.mesh)];
    if (!m.count) return;
    glUniformMatrix4fv(program_.Uniform("uModel"), 1, GL_FALSE, item.model.data());
    glUniform3f(program_.Uniform("uScale"), item.scale.x, item.scale.y, item.scale.z);
    glUniform4f(program_.Uniform("uColor"), item.color.r, item.color.g, item.color.b, item.color.a);
    glUniform2f(program_.Uniform("uOffset"), item.offset.x, item.offset.y);
    glBindVertexArray(m.vao);
    glDrawArrays(GL_TRIANGLES, 0, m.count);
  };
  // Nearest first: software GL then skips the shading of most of what lies behind (walls of other flats).
  std::sort(opaque.begin(), opaque.end(),
            [](const Item& a, const Item& b) { return a.distance < b.distance; });
  glDisable(GL_BLEND);
  for (const Item& item : opaque)
    draw(item);
  // See-through things last, without hiding each other, over what stands behind them.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const Item& item : clear)
    draw(item);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace qh
