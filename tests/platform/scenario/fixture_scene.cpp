/*
 * Builds a scene from a JSON file for tests. Objects are created depth first with their components
 * and plain fields, while references between objects are only noted down, because a path may lead
 * to something further on in the file. Once the whole tree stands, the references are resolved
 * against the ids the file declared, and only then is the scene committed and its ids registered
 * with the engine. The first failure ends the load, and the roots made so far are destroyed.
 */
#include "platform/scenario/fixture_scene.h"

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/core/describe.h"
#include "platform/core/transform.h"
#include "platform/scene/reference_path.h"

namespace qh::test {

namespace {

using nlohmann::json;

// A reference field waiting for the second pass. The path is a copy, so it does not depend on the
// parsed JSON.
struct PendingRef {
  Object* target;
  const FieldInfo* field;
  std::string path;
};

class FixtureBuilder {
 public:
  FixtureBuilder(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

  // Returns false at the first failure. A missing name falls back to the id and then to "Object",
  // and if an id occurs twice the later object takes it.
  bool Object(const json& j, GameObject* parent, std::vector<GameObject*>& roots) {
    std::string id = j.value("id", "");
    std::string name = j.value("name", id.empty() ? std::string("Object") : id);
    GameObject& o = parent ? engine_.CreateObject(name, parent) : engine_.CreateTemplate(name);
    // Listed before anything below can fail, so the caller can also destroy a half-built root.
    if (!parent) roots.push_back(&o);
    if (!id.empty()) ids_[id] = &o;
    o.tag = j.value("tag", "Untagged");
    o.layer = j.value("layer", 0);
    if (j.contains("position")) o.transform().SetLocalPosition(Vec(j["position"]));
    if (j.contains("rotation")) o.transform().SetLocalEulerAngles(Vec(j["rotation"]));
    if (j.contains("scale")) o.transform().SetLocalScale(Vec(j["scale"]));
    // Comes before the components and children are added, so they join an object that is already
    // switched off.
    if (!j.value("active", true)) o.SetActive(false);
    for (auto& c : j.value("components", json::array()))
      if (!Component(c, o)) return false;
    for (auto& child : j.value("children", json::array()))
      if (!Object(child, &o, roots)) return false;
    return true;
  }

  bool ResolveRefs() {
    for (auto& p : refs_) {
      std::string why;
      auto path = ParseRefPath(p.path, why);
      if (!path) return Fail(why);
      // Ids are looked up in this file's own table, as the engine is not told about them until
      // after the commit.
      ResolvedRef r = ResolveRefPath(engine_, *path, [this](std::string_view id) -> GameObject* {
        auto it = ids_.find(std::string(id));
        return it == ids_.end() ? nullptr : it->second;
      });
      if (!r.ok()) return Fail(r.error);
      // A path can resolve without an error and still have no target; the field then gets an empty
      // id.
      std::string err = p.field->set(p.target, Value(RefValue{r.target ? r.target->id() : ObjectId{}}));
      if (!err.empty()) return Fail(p.field->name + ": " + err);
    }
    return true;
  }

  void Keep(std::map<std::string, GameObject*>& ids) { ids = ids_; }
  std::vector<std::string> errors;

 private:
  static Vec3 Vec(const json& a) {
    return {a.at(0).get<float>(), a.at(1).get<float>(), a.at(2).get<float>()};
  }

  // Returns false so that callers can report and leave in one statement. They all stop there, so a
  // failed load carries one error.
  bool Fail(std::string why) {
    errors.push_back(file_ + ": " + std::move(why));
    return false;
  }

  bool Component(const json& j, GameObject& o) {
    std::string typeName = j.value("type", "");
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type || !type->create) return Fail("unknown class \"" + typeName + "\"");
    // The object already has its Transform, so a listed one sets fields on that instead of adding
    // another. Inside this class, Component and Object name the methods, so the types need the
    // qh:: prefix.
    qh::Component* c =
        type == &Transform::StaticType() ? static_cast<qh::Component*>(&o.transform()) : nullptr;
    if (!c) {
      std::unique_ptr<qh::Object> made = type->create();
      // Ownership leaves the base-class pointer here and is handed to the object on the next line;
      // c stays as a plain pointer for setting fields.
      c = static_cast<qh::Component*>(made.release());
      o.AddComponent(std::unique_ptr<qh::Component>(c));
    }
    // The JSON library keeps object keys sorted, so fields are set in key order and not in file
    // order.
    for (auto& [key, value] : j.items()) {
      if (key == "type") continue;
      const FieldInfo* f = type->FindField(key);
      if (!f) return Fail(o.name + ": unknown field \"" + key + "\" of " + typeName);
      if (f->desc.kind == Kind::Ref) {
        // A null reference is skipped and leaves the field at its default.
        if (!value.is_null()) refs_.push_back({c, f, value.get<std::string>()});
        continue;
      }
      std::string err = f->set(static_cast<qh::Object*>(c), ToValue(value, f->desc));
      if (!err.empty()) return Fail(o.name + ": " + key + ": " + err);
    }
    return true;
  }

  // Picks the value type from the JSON and from the kind of field. A 3 becomes a float for a Float
  // field and an int otherwise. [1, 2, 3] becomes a Vec3 for a Vec3 field, but [1, 2] for that
  // field falls through to a list, which the setter then accepts or refuses. Null and nested
  // objects give an empty value.
  static Value ToValue(const json& v, const TypeDesc& d) {
    if (v.is_boolean()) return Value(v.get<bool>());
    if (v.is_number_integer() && d.kind != Kind::Float) return Value(v.get<int>());
    if (v.is_number()) return Value(v.get<float>());
    if (v.is_string()) return Value(v.get<std::string>());
    if (v.is_array()) {
      std::vector<float> f;
      bool numbers = true;
      for (auto& e : v)
        numbers = numbers && e.is_number();
      if (numbers) {
        for (auto& e : v)
          f.push_back(e.get<float>());
        if (d.kind == Kind::Vec2 && f.size() == 2) return Value(Vec2{f[0], f[1]});
        if (d.kind == Kind::Vec3 && f.size() == 3) return Value(Vec3{f[0], f[1], f[2]});
        if (d.kind == Kind::Vec4 && f.size() == 4) return Value(Vec4{f[0], f[1], f[2], f[3]});
        if (d.kind == Kind::Color && f.size() == 4) return Value(Color{f[0], f[1], f[2], f[3]});
      }
      ValueList list;
      for (auto& e : v)
        list.push_back(ToValue(e, d.element ? *d.element : TypeDesc{}));
      return Value(std::move(list));
    }
    return Value();
  }

  Engine& engine_;
  std::string file_;
  std::map<std::string, GameObject*> ids_;
  std::vector<PendingRef> refs_;
};

}  // namespace

SceneLoadResult LoadFixtureScene(Engine& engine, const std::filesystem::path& file) {
  SceneLoadResult result;
  std::ifstream in(file);
  if (!in) {
    result.errors.push_back(file.string() + ": cannot open the scene file");
    return result;
  }
  // The last argument turns exceptions off, so bad syntax comes back as a discarded value.
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    result.errors.push_back(file.string() + ": malformed JSON");
    return result;
  }
  FixtureBuilder b(engine, file.string());
  std::vector<GameObject*> roots;
  bool ok = true;
  // Stops at the first object that fails, and ok keeps that result. A file without objects loads
  // as an empty scene.
  for (auto& o : j.value("objects", json::array()))
    if (!(ok = b.Object(o, nullptr, roots))) break;
  if (ok) ok = b.ResolveRefs();
  if (!ok) {
    for (GameObject* r : roots)
      engine.Destroy(r);
    result.errors = b.errors;
    return result;
  }
  std::map<std::string, GameObject*> ids;
  b.Keep(ids);
  result.sceneName = j.value("name", file.stem().string());
  engine.CommitScene(result.sceneName, roots, {});
  for (auto& [id, o] : ids)
    engine.SetSceneId(id, *o);
  return result;
}

SceneFiles FixtureSceneFiles() {
  SceneFiles f;
  f.load = [](Engine& e, const std::filesystem::path& file, const SceneLoadOptions&) {
    return LoadFixtureScene(e, file);
  };
  f.folderBuilder = [](std::filesystem::path dir) -> Engine::SceneBuilder {
    // The folder is captured by value because the builder is called after this function has
    // returned. An empty string means success; otherwise the first error is passed on.
    return [dir](Engine& e, const std::string& name) {
      SceneLoadResult r = LoadFixtureScene(e, dir / (name + ".json"));
      return r.ok() ? std::string() : r.errors.front();
    };
  };
  return f;
}

}  // namespace qh::test
