// A Rigidbody moves the colliders on its children as one body, as level designers expect of the engines
// the scenes were made for.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>

#include "platform/core/test_support.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/scene_loader.h"

namespace qh::test {
namespace {

constexpr double kStep = 0.02;

// Journals the trigger calls its object receives: what was met, and by which of its colliders' objects.
class ContactJournal : public Behaviour {
  // Behaviour whose record the trigger test reads back; it must sit on the object that receives
  // the calls.
  QH_OBJECT(ContactJournal, Behaviour)
 public:
  // Entries are kept in order of arrival and nothing clears them, so a count covers the object's
  // whole life.
  std::vector<std::string> calls;
  static void Describe(TypeBuilder<ContactJournal>&) {}

 protected:
  // Writes down the object of the collider passed in, which is the one met. The receiver's own
  // collider is not named, so three colliders of one body entering "volume" leave three equal
  // "enter volume" entries.
  void OnTriggerEnter(Collider& c) override { calls.push_back("enter " + c.gameObject().name); }
  void OnTriggerExit(Collider& c) override { calls.push_back("exit " + c.gameObject().name); }
};

struct CompoundColliders : EngineFixture {
  CompoundColliders() { RegisterType<ContactJournal>(); }

  // The parent is set before the position, so `local` is measured from the parent; with no parent
  // it is the world position. `size` is the full edge length: a 0.2 m cube lying on a floor at 0
  // has its centre at 0.1.
  GameObject& Box(const std::string& name, GameObject* parent, Vec3 local, Vec3 size) {
    GameObject& o = engine.CreateObject(name);
    if (parent) o.SetParent(parent, false);
    o.transform().SetLocalPosition(local);
    o.AddComponent<BoxCollider>().size = size;
    return o;
  }
  // The slab is 1 m thick, so its centre goes half a metre below `topY`: for 0 it spans -1 to 0.
  GameObject& Floor(float topY = 0) { return Box("floor", nullptr, {0, topY - 0.5f, 0}, {20, 1, 20}); }
  // A bare object with a Rigidbody and two 0.2 m cubes on children a metre apart.
  GameObject& Bench(Vec3 at) {
    // The bench's own object has no collider, so its shape comes from the children alone. The
    // cubes span x from -0.6 to -0.4 and from 0.4 to 0.6, which leaves a gap at x = 0 that other
    // tests use.
    GameObject& bench = engine.CreateObject("bench");
    bench.transform().SetPosition(at);
    bench.AddComponent<Rigidbody>();
    Box("left", &bench, {-0.5f, 0, 0}, {0.2f, 0.2f, 0.2f});
    Box("right", &bench, {0.5f, 0, 0}, {0.2f, 0.2f, 0.2f});
    return bench;
  }
  // Triggers are ignored, so a hit means something solid. From y = 5 the ray reaches down to -15.
  std::optional<RaycastHit> Down(Vec3 from) {
    return Physics::Raycast(engine, from, {0, -1, 0}, 20, Physics::kAllLayers,
                            QueryTriggerInteraction::Ignore);
  }
  // Compares whole entries, so the verb and the object's name must both match.
  static int Count(const std::vector<std::string>& calls, const std::string& what) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), what));
  }
};

TEST_F(CompoundColliders, AParentBodyWithTwoChildBoxesFallsAsOneAndRestsOnBoth) {
  Floor();
  GameObject& bench = Bench({0, 2, 0});
  GameObject& left = *bench.FindChild("left");
  GameObject& right = *bench.FindChild("right");
  // Four seconds, for a drop of 1.9 m and then enough stillness for the body to fall asleep, which
  // is checked below.
  Frames(200, kStep);
  const physics::BodyId body = bench.GetComponent<Rigidbody>()->body();
  ASSERT_FALSE(body.IsNone());
  EXPECT_EQ(left.GetComponent<Collider>()->body(), body) << "the children's colliders are the parent's body";
  EXPECT_EQ(right.GetComponent<Collider>()->body(), body);
  // Bodies made for the cubes themselves would raise this count above two.
  EXPECT_EQ(PhysicsSystem::Of(engine).world().BodyCount(), 2u) << "the floor and the bench, nothing else";
  // Half the height of a 0.2 m cube above the floor's top at 0.
  EXPECT_NEAR(bench.transform().position().y, 0.1f, 0.02f) << "the parent moved";
  EXPECT_NEAR(left.transform().position().y, 0.1f, 0.02f) << "resting on the left cube";
  EXPECT_NEAR(right.transform().position().y, 0.1f, 0.02f) << "and on the right one";
  // Together with the parent's height this shows that the children were carried along, not moved
  // one by one.
  EXPECT_NEAR(left.transform().localPosition().x, -0.5f, 1e-6f) << "the children keep their places";
  EXPECT_FALSE(*PhysicsSystem::Of(engine).world().IsAwake(body)) << "at rest";
  auto hit = Down({0.5f, 5, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, right.GetComponent<Collider>()) << "a ray names the child collider it met";
}

// Runs each way of taking a collider out, and its reverse, on a fresh bench. A ray over the right
// cube must hit, miss and hit again, while one over the left cube shows that the rest of the body
// stays.
TEST_F(CompoundColliders, AChildColliderSwitchedOffDropsOutOfTheShapeAndComesBack) {
  struct Case {
    const char* name;
    std::function<void(GameObject&child)> off, on;
  };
  const std::vector<Case> cases{
      {"collider disabled", [](GameObject& c) { c.GetComponent<Collider>()->SetEnabled(false); },
       [](GameObject& c) { c.GetComponent<Collider>()->SetEnabled(true); }},
      {"child deactivated", [](GameObject& c) { c.SetActive(false); },
       [](GameObject& c) { c.SetActive(true); }},
      {"turned trigger", [](GameObject& c) { c.GetComponent<Collider>()->isTrigger = true; },
       [](GameObject& c) { c.GetComponent<Collider>()->isTrigger = false; }},
  };
  for (const Case& c : cases) {
    // Clears the bench of the case before, whose cubes would stand in the way of the same rays.
    engine.UnloadScene();
    GameObject& bench = Bench({0, 1, 0});
    // There is no floor here, so a kinematic body keeps the cubes under the rays for all the
    // steps.
    bench.GetComponent<Rigidbody>()->isKinematic = true;
    GameObject& right = *bench.FindChild("right");
    Frames(2, kStep);
    // Without a hit beforehand, the miss after `off` would prove nothing.
    ASSERT_TRUE(Down({0.5f, 5, 0})) << c.name;
    c.off(right);
    Frames(2, kStep);
    // In the trigger case the collider still exists; the ray misses it because `Down` ignores
    // triggers.
    EXPECT_FALSE(Down({0.5f, 5, 0})) << c.name << ": the right cube left the body";
    EXPECT_TRUE(Down({-0.5f, 5, 0})) << c.name << ": the left one is still in it";
    c.on(right);
    Frames(2, kStep);
    auto hit = Down({0.5f, 5, 0});
    ASSERT_TRUE(hit) << c.name << ": back in the body";
    EXPECT_EQ(hit->collider, right.GetComponent<Collider>()) << c.name;
  }
}

TEST_F(CompoundColliders, AColliderAddedUnderABodyJoinsItAndOneDestroyedLeavesIt) {
  Floor();
  GameObject& bench = Bench({0, 0.5f, 0});
  // Steps first, so that the next cube joins a body already in the world and is not part of its
  // first making.
  Frames(2, kStep);
  // Fills the gap between the two cubes, where a ray at x = 0 would otherwise go on to the floor.
  GameObject& middle = Box("middle", &bench, {0, 0, 0}, {0.2f, 0.2f, 0.2f});
  Frames(2, kStep);
  auto hit = Down({0, 5, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, middle.GetComponent<Collider>());
  EXPECT_EQ(middle.GetComponent<Collider>()->body(), bench.GetComponent<Rigidbody>()->body());
  // With both outer cubes gone, only the middle one can hold the bench up.
  engine.Destroy(bench.FindChild("left"));
  engine.Destroy(bench.FindChild("right"));
  Frames(100, kStep);
  EXPECT_NEAR(bench.transform().position().y, 0.1f, 0.02f) << "it fell on and rests on the one cube left";
  // The right cube stood here; the middle one reaches only to x = 0.1, so the ray passes beside
  // it.
  auto beside = Down({0.5f, 5, 0});
  ASSERT_TRUE(beside);
  EXPECT_EQ(beside->collider->gameObject().name, "floor") << "nothing of the destroyed cubes remains";
}

TEST_F(CompoundColliders, WithoutItsRigidbodyEachColliderIsAStaticBodyAgainWhereItStands) {
  struct Case {
    const char* name;
    // Takes the fixture too, since destroying the component goes through its engine.
    std::function<void(CompoundColliders&, Rigidbody&)> cut;
  };
  const std::vector<Case> cases{
      {"Rigidbody disabled", [](CompoundColliders&, Rigidbody& rb) { rb.SetEnabled(false); }},
      {"Rigidbody destroyed", [](CompoundColliders& t, Rigidbody& rb) { t.engine.Destroy(&rb); }},
  };
  for (const Case& c : cases) {
    engine.UnloadScene();
    Floor();
    GameObject& bench = Bench({0, 2, 0});
    // After 0.2 s the bench is in the air and moving, so a body that outlived the cut would show
    // as a change of height.
    Frames(10, kStep);  // falling
    c.cut(*this, *bench.GetComponent<Rigidbody>());
    // The cut gets two steps to take effect before the resting height is read.
    Frames(2, kStep);
    const float y = bench.transform().position().y;
    Frames(30, kStep);
    EXPECT_FLOAT_EQ(bench.transform().position().y, y) << c.name << ": nothing moves it any more";
    for (const char* child : {"left", "right"}) {
      Collider* collider = bench.FindChild(child)->GetComponent<Collider>();
      // The cubes no longer share the bench's body, so each must have one, and a static one.
      EXPECT_FALSE(collider->body().IsNone()) << c.name << ": " << child << " has a body of its own";
      EXPECT_EQ(PhysicsSystem::Of(engine).world().GetKind(collider->body()), physics::BodyKind::Static)
          << c.name;
    }
    auto hit = Down({0.5f, 5, 0});
    ASSERT_TRUE(hit) << c.name;
    EXPECT_EQ(hit->collider, bench.FindChild("right")->GetComponent<Collider>()) << c.name;
  }
}

// Nests one Rigidbody under another. The jar starts at y = 4 and x = 0, and being 0.2 m wide it
// drops through the shelf's gap from -0.4 to 0.4 without touching the shelf's cubes.
TEST_F(CompoundColliders, AChildWithItsOwnRigidbodyStaysASeparateBody) {
  Floor();
  GameObject& shelf = Bench({0, 3, 0});
  Rigidbody& shelfBody = *shelf.GetComponent<Rigidbody>();
  shelfBody.isKinematic = true;
  GameObject& jar = Box("jar", &shelf, {0, 1, 0}, {0.2f, 0.2f, 0.2f});
  jar.AddComponent<Rigidbody>();
  // Sits right on the jar: half the jar's height, 0.1, plus half the lid's, 0.05, makes 0.15.
  GameObject& lid = Box("lid", &jar, {0, 0.15f, 0}, {0.2f, 0.1f, 0.2f});
  Frames(150, kStep);
  EXPECT_NE(jar.GetComponent<Rigidbody>()->body(), shelfBody.body());
  EXPECT_EQ(lid.GetComponent<Collider>()->body(), jar.GetComponent<Rigidbody>()->body())
      << "the lid belongs to the nearest Rigidbody above it";
  EXPECT_FLOAT_EQ(shelf.transform().position().y, 3) << "the kinematic shelf stays";
  EXPECT_NEAR(jar.transform().position().y, 0.1f, 0.03f) << "the jar fell to the floor on its own";
  // The jar's centre at 0.1 plus the lid's offset of 0.15.
  EXPECT_NEAR(lid.transform().position().y, 0.25f, 0.03f) << "carrying its lid";
}

// Drops a bench with two solid cubes and a trigger sphere through a trigger box spanning y from
// -0.25 to 0.25, with journals on both sides. No floor is made, so everything can leave the box
// again.
TEST_F(CompoundColliders, ATriggerChildUnderAMovingBodyEntersATriggerVolume) {
  GameObject& volume = engine.CreateObject("volume");
  volume.transform().SetPosition({0, 0, 0});
  auto& box = volume.AddComponent<BoxCollider>();
  box.size = {2, 0.5f, 2};
  box.isTrigger = true;
  auto& volumeJournal = volume.AddComponent<ContactJournal>();

  GameObject& bench = Bench({0, 3, 0});
  auto& benchJournal = bench.AddComponent<ContactJournal>();
  GameObject& sensor = engine.CreateObject("sensor");
  sensor.SetParent(&bench, false);
  sensor.transform().SetLocalPosition({0, -0.2f, 0});
  auto& sphere = sensor.AddComponent<SphereCollider>();
  sphere.radius = 0.1f;
  sphere.isTrigger = true;
  Frames(60, kStep);  // falls through the volume and on below it

  // At this height the cubes' tops are below -0.9, clear of the box's underside at -0.25, so the
  // exits are due as well.
  EXPECT_LT(bench.transform().position().y, -1) << "a trigger volume stops nothing";
  EXPECT_EQ(Count(volumeJournal.calls, "enter sensor"), 1) << volumeJournal.calls.size();
  EXPECT_EQ(Count(volumeJournal.calls, "exit sensor"), 1);
  EXPECT_EQ(Count(volumeJournal.calls, "enter left"), 1) << "the solid children are met as themselves";
  EXPECT_EQ(Count(volumeJournal.calls, "enter right"), 1);
  // Left, right and sensor make three. The bench has no collider itself and hears these calls as
  // the object of the Rigidbody.
  EXPECT_EQ(Count(benchJournal.calls, "enter volume"), 3) << "the body's object hears each of its colliders";
  EXPECT_EQ(Count(benchJournal.calls, "exit volume"), 3);
}

TEST_F(CompoundColliders, AFlatChildColliderIsOneMessageNamingItAndTheBodyStaysOutUntilItIsMended) {
  GameObject& bench = Bench({0, 1, 0});
  bench.GetComponent<Rigidbody>()->isKinematic = true;
  auto* right = bench.FindChild("right")->GetComponent<BoxCollider>();
  // Flattened before the first step, so the body has never been made when the fault is met.
  right->size = {0.2f, 0, 0.2f};
  // Ten steps give a repeated message ten chances to appear.
  Frames(10, kStep);
  int complaints = 0;
  for (const LogLine& line : log.Lines())
    if (line.text.find("bench/right") != std::string::npos &&
        line.text.find("halfExtents.y") != std::string::npos)
      ++complaints;
  EXPECT_EQ(complaints, 1) << "once, naming the collider's object and the field, not at every step";
  // The left cube is sound, yet the whole body is held back while one part is flat.
  EXPECT_TRUE(bench.GetComponent<Rigidbody>()->body().IsNone());
  right->size = {0.2f, 0.2f, 0.2f};
  Frames(2, kStep);
  auto hit = Down({0.5f, 5, 0});
  ASSERT_TRUE(hit) << "mended, the body is made";
  EXPECT_EQ(hit->collider, right);
}

// A weapon copy as a drop makes it: a prefab whose handle and head are colliders on children of a Rigidbody.
struct DroppedWeapon : CompoundColliders {
  // Holds the scene and prefab files of one test and is deleted with the fixture.
  std::filesystem::path folder;
  DroppedWeapon() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qh-compound-XXXXXX").string();
    // mkdtemp replaces the X's in the string it is given, so `pattern` holds the real name
    // afterwards.
    if (::mkdtemp(pattern.data()) != nullptr) folder = pattern;
    // Must come before the write below, since an ofstream does not create directories.
    std::filesystem::create_directory(folder / "prefabs");
    // The handle runs along z from -0.3 to 0.3 and the head from 0.29 to 0.41, so the two overlap
    // by a centimetre.
    Write("prefabs/drop-mallet.json", R"({ "assets": {}, "object": {
      "name": "drop-mallet", "components": [ { "type": "Rigidbody", "mass": 1.5 } ],
      "children": [
        { "name": "handle", "components": [ { "type": "BoxCollider", "size": [0.05, 0.05, 0.6] } ] },
        { "name": "head", "position": [0, 0, 0.35],
          "components": [ { "type": "BoxCollider", "size": [0.3, 0.12, 0.12] } ] } ] } })");
  }
  ~DroppedWeapon() override {
    // The overload with an error code reports failure without throwing, which matters in a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  void Write(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(folder / name, std::ios::binary) << text;
  }
};

TEST_F(DroppedWeapon, SettlesOnTheFloorAndOnASlope) {
  struct Case {
    const char* name;
    float slopeDegrees;
  };
  // Gentle enough for the world's friction to hold a body on it.
  for (const Case& c : {Case{"floor", 0}, Case{"slope", 10}}) {
    // Overwrites the file for each case. The angle turns the ground about x, and to_string spells
    // it as a plain number such as 10.000000, which JSON accepts.
    Write("drop.json", std::string(R"({ "name": "drop", "assets": {}, "objects": [
      { "name": "ground", "rotation": [)") +
                           std::to_string(c.slopeDegrees) + R"(, 0, 0], "position": [0, -0.5, 0],
        "components": [ { "type": "BoxCollider", "size": [20, 1, 20] } ] },
      { "prefab": "drop-mallet", "name": "mallet", "position": [0, 1.5, 0], "rotation": [0, 30, 0] } ] })");
    auto loaded = LoadSceneFile(engine, folder / "drop.json", SceneLoadOptions{folder});
    // The message is evaluated only when the load failed, so a good load never indexes `errors`.
    ASSERT_TRUE(loaded.ok()) << loaded.errors[0];
    GameObject* mallet = engine.FindRootByName("mallet");
    ASSERT_NE(mallet, nullptr);
    Frames(400, kStep);
    const physics::BodyId body = mallet->GetComponent<Rigidbody>()->body();
    EXPECT_FALSE(*PhysicsSystem::Of(engine).world().IsAwake(body)) << c.name << ": came to rest";
    const Vec3 at = mallet->transform().position();
    EXPECT_LT(at.y, 0.5f) << c.name << ": it fell";
    // The 10 degree slope's lower edge is at about -1.74, so a mallet still lying on the ground is
    // well above this limit.
    EXPECT_GT(at.y, -3.0f) << c.name << ": and did not fall through";
    // Half a metre is more than the head's half diagonal of about 0.17, so the ray starts outside
    // the head however it lies.
    auto under = Down(mallet->FindChild("head")->transform().position() + Vec3{0, 0.5f, 0});
    ASSERT_TRUE(under) << c.name;
    EXPECT_EQ(under->collider, mallet->FindChild("head")->GetComponent<Collider>()) << c.name;
  }
}

}  // namespace
}  // namespace qh::test
