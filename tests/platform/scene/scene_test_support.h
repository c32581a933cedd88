/*
 * Bell and Gadget list their fields and operations in Describe, which is what lets a scene file
 * reach them by name. SceneFixture registers these types when it is built, so they are known
 * before its first Load, and then finds loaded objects and components by scene id. Bell reports
 * what happens to it through the shared test journal, its live count and the two fields it fills
 * in Awake.
 */
#pragma once
// Small component classes with a field of every kind a scene file can set, and a fixture that loads the files
// under tests/data/scenes.
#include <filesystem>
#include <string>

#include "platform/core/describe.h"
#include "platform/core/test_support.h"
#include "platform/scene/assets.h"
#include "platform/scene/scene_loader.h"

namespace qh::scene_test {

// The values skip 1, so a number cannot pass for a position in the list: Angry is second but its
// value is 2.
enum class Mood { Calm = 0, Angry = 2 };

struct Spot {
  QH_RECORD(Spot)
  int weight = 0;
  Vec3 offset{};
  Ref<GameObject> marker;
  static void Describe(TypeBuilder<Spot>& t) {
    t.Field("weight", &Spot::weight).Field("offset", &Spot::offset).Field("marker", &Spot::marker);
  }
};

// Journals its creation and start; remembers what it could see when it woke.
class Bell : public Behaviour {
  QH_OBJECT(Bell, Behaviour)
 public:
  Bell() { ++Live(); }
  ~Bell() override { --Live(); }
  // One counter for the whole process, which nothing here resets between tests.
  static int& Live() {
    static int n = 0;
    return n;
  }

  std::string label = "bell";
  int rung = 0;
  Ref<Bell> next;
  std::string nextSeenOnAwake;
  bool clipSeenOnAwake = false;

  void Ring(int times) { rung += times; }
  void Hush() { rung = 0; }

  static void Describe(TypeBuilder<Bell>& t) {
    t.Field("label", &Bell::label)
        .Field("rung", &Bell::rung)
        .Field("next", &Bell::next)
        .Operation("Ring", &Bell::Ring)
        .Operation("Hush", &Bell::Hush);
  }

 protected:
  void Awake() override {
    test::Journal().push_back(label + ".Awake");
    // Reads the other bell's label at this very moment, so a test can tell whether references and
    // fields were already filled in when Awake ran.
    nextSeenOnAwake = next ? next->label : "none";
    clipSeenOnAwake = AssetStore::Of(engine()).Find("clip", "yell1") != nullptr;
  }
  void Start() override { test::Journal().push_back(label + ".Start"); }
};

class Gadget : public Behaviour {
  QH_OBJECT(Gadget, Behaviour)
 public:
  int count = 1;
  float speed = 0.5f;
  bool loud = false;
  std::string title = "untitled";
  Vec3 offset{};
  Vec2 uv{};
  Vec4 corner{};
  Color tint{1, 1, 1, 1};
  Color32 shade{255, 255, 255, 0};
  Mood mood = Mood::Calm;
  Ref<GameObject> other;
  Ref<Bell> bell;
  Ref<AudioClip> clip;
  Ref<Material> material;
  Ref<GameObject> spawn;
  std::vector<Ref<GameObject>> others;
  std::vector<int> numbers;
  Spot spot;
  AnimationCurve ramp;
  Event onDone;
  // Shared by all gadgets and not reset here, so a value one test sets is still there for the next
  // one in the same process.
  static int shared;
  int twice() const { return count * 2; }

  static void Describe(TypeBuilder<Gadget>& t) {
    t.Field("count", &Gadget::count)
        .Field("speed", &Gadget::speed)
        .Field("loud", &Gadget::loud)
        .Field("title", &Gadget::title)
        .Field("offset", &Gadget::offset)
        .Field("uv", &Gadget::uv)
        .Field("corner", &Gadget::corner)
        .Field("tint", &Gadget::tint)
        .Field("shade", &Gadget::shade)
        .Field("mood", &Gadget::mood)
        .Field("other", &Gadget::other)
        .Field("bell", &Gadget::bell)
        .Field("clip", &Gadget::clip)
        .Field("material", &Gadget::material)
        .Field("spawn", &Gadget::spawn)
        .Field("others", &Gadget::others)
        .Field("numbers", &Gadget::numbers)
        .Field("spot", &Gadget::spot)
        .Field("ramp", &Gadget::ramp)
        .Field("onDone", &Gadget::onDone)
        .StaticField("shared", &Gadget::shared)
        .ReadOnly("twice", &Gadget::twice);
  }
};
inline int Gadget::shared = 0;

inline void RegisterSceneTestTypes() {
  // Once: an enumeration's description is cached by the classes that use it.
  static bool done = [] {
    // The names and numbers repeat the enum by hand and must change together with it.
    RegisterEnum<Mood>("Mood", {{"Calm", 0}, {"Angry", 2}});
    RegisterType<Spot>();
    RegisterType<Bell>();
    RegisterType<Gadget>();
    return true;
  }();
  (void)done;
}

// With no name this gives the scenes folder itself, which Load passes on as its list of folders.
inline std::filesystem::path SceneData(const std::string& name = "") {
  return std::filesystem::path(QH_TEST_DATA) / "scenes" / name;
}

struct SceneFixture : test::EngineFixture {
  SceneFixture() { RegisterSceneTestTypes(); }

  SceneLoadResult Load(const std::filesystem::path& file) {
    return LoadSceneFile(engine, file, {SceneData()});
  }
  // Loads a file of tests/data/scenes that must load.
  void LoadOk(const std::string& name) {
    // A failed ASSERT leaves only LoadOk; the calling test carries on after it.
    SceneLoadResult r = Load(SceneData(name));
    ASSERT_TRUE(r.ok()) << r.errors.front();
  }
  // Throws instead of returning null, so a wrong id fails the test with its name in the message.
  GameObject& Id(const std::string& id) {
    GameObject* o = engine.FindSceneId(id);
    if (!o) throw std::runtime_error("no scene id " + id);
    return *o;
  }
  template <class T>
  T& Get(const std::string& id) {
    T* c = Id(id).GetComponent<T>();
    if (!c) throw std::runtime_error("no component on " + id);
    return *c;
  }
};

}  // namespace qh::scene_test
