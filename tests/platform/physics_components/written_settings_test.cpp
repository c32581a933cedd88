// The physics world holds copies of collider and Rigidbody settings and of object layers, brought up to date
// only when they are written: every way of writing one (a script's assignment, a scene file or scenario line
// by name) must reach the world at the next step, and a change under a Rigidbody must reshape its body.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/test_support.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"

namespace qh::test {
namespace {

constexpr double kStep = 0.02;

// Writes a field as a scene file or a scenario's `set` line does: through the reflection registry by name.
template <class T>
void SetByName(Object& target, const std::string& field, const T& value) {
  const FieldInfo* f = target.type().FindField(field);
  ASSERT_NE(f, nullptr) << field;
  ASSERT_EQ(f->set(&target, Value(value)), "") << field;
}

enum class Writer { Code, ByName };

// Writes `value` into `field` of `owner` as `w` says: the assignment a script makes, or by `name`.
template <class T, class Owner>
void Write(Noted<T, Owner>& field, Object& owner, const std::string& name, const T& value, Writer w) {
  if (w == Writer::Code)
    field = value;
  else
    SetByName(owner, name, value);
}

struct WrittenSettings : EngineFixture {
  // A ray along +z from the origin's plane, offset sideways by `x` and up by `y`.
  std::optional<RaycastHit> Ray(float x, float y = 0, int mask = Physics::kAllLayers,
                                QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) {
    return Physics::Raycast(engine, {x, y, 0}, {0, 0, 1}, 20, mask, triggers);
  }
  GameObject& Object(const std::string& name, Vec3 at, GameObject* parent = nullptr) {
    GameObject& o = engine.CreateObject(name);
    if (parent) o.SetParent(parent, false);
    o.transform().SetLocalPosition(at);
    return o;
  }
  // A kinematic body at z = 6 with a 1 m cube on a child (so the cube is a part of the body).
  BoxCollider& CubeUnderABody() {
    GameObject& body = Object("body", {0, 0, 6});
    body.AddComponent<Rigidbody>().isKinematic = true;
    GameObject& cube = Object("cube", {}, &body);
    return cube.AddComponent<BoxCollider>();
  }
};

TEST_F(WrittenSettings, AColliderSettingWrittenAfterStartIsInTheWorldAfterTheNextStep) {
  // Each case: a collider standing 6 m ahead, a write, and a ray that misses before it and hits after (or
  // the other way round). Rays see the world of the last step.
  struct Case {
    const char* name;
    std::function<Collider&(WrittenSettings&)> make;
    std::function<void(Collider&, Writer)> write;
    std::function<bool(WrittenSettings&)> hits;
    bool hitsBefore;
  };
  auto box = [](WrittenSettings& f) -> Collider& {
    return f.Object("box", {0, 0, 6}).AddComponent<BoxCollider>();
  };
  const std::vector<Case> cases{
      {"box size", box,
       [](Collider& c, Writer w) {
         Write(static_cast<BoxCollider&>(c).size, c, "size", Vec3{4, 1, 1}, w);
       },
       [](WrittenSettings& f) { return f.Ray(1.5f).has_value(); }, false},
      {"centre", box,
       [](Collider& c, Writer w) {
         Write(c.center, c, "center", Vec3{1.5f, 0, 0}, w);
       },
       [](WrittenSettings& f) { return f.Ray(1.5f).has_value(); }, false},
      {"trigger flag", box, [](Collider& c, Writer w) { Write(c.isTrigger, c, "isTrigger", true, w); },
       [](WrittenSettings& f) {
         return f.Ray(0, 0, Physics::kAllLayers, QueryTriggerInteraction::Ignore).has_value();
       },
       true},
      {"object layer", box,
       [](Collider& c, Writer w) { Write(c.gameObject().layer, c.gameObject(), "layer", 5, w); },
       [](WrittenSettings& f) { return f.Ray(0, 0, 1 << 0).has_value(); }, true},
      {"sphere radius",
       [](WrittenSettings& f) -> Collider& {
         return f.Object("ball", {0, 0, 6}).AddComponent<SphereCollider>();
       },
       [](Collider& c, Writer w) { Write(static_cast<SphereCollider&>(c).radius, c, "radius", 2.f, w); },
       [](WrittenSettings& f) { return f.Ray(1.5f).has_value(); }, false},
      {"capsule height",
       [](WrittenSettings& f) -> Collider& {
         auto& capsule = f.Object("pillar", {0, 0, 6}).AddComponent<CapsuleCollider>();
         capsule.radius = 0.3f;
         capsule.height = 1;
         return capsule;
       },
       [](Collider& c, Writer w) { Write(static_cast<CapsuleCollider&>(c).height, c, "height", 4.f, w); },
       [](WrittenSettings& f) { return f.Ray(0, 1.5f).has_value(); }, false},
      {"part of a body: size", [](WrittenSettings& f) -> Collider& { return f.CubeUnderABody(); },
       [](Collider& c, Writer w) {
         Write(static_cast<BoxCollider&>(c).size, c, "size", Vec3{4, 1, 1}, w);
       },
       [](WrittenSettings& f) { return f.Ray(1.5f).has_value(); }, false},
      {"part of a body: turned trigger", [](WrittenSettings& f) -> Collider& { return f.CubeUnderABody(); },
       [](Collider& c, Writer w) { Write(c.isTrigger, c, "isTrigger", true, w); },
       [](WrittenSettings& f) {
         return f.Ray(0, 0, Physics::kAllLayers, QueryTriggerInteraction::Ignore).has_value();
       },
       true},
      {"body's layer", [](WrittenSettings& f) -> Collider& { return f.CubeUnderABody(); },
       [](Collider& c, Writer w) {
         GameObject& body = *c.gameObject().parent();
         Write(body.layer, body, "layer", 5, w);
       },
       [](WrittenSettings& f) { return f.Ray(0, 0, 1 << 0).has_value(); }, true},
  };
  for (const Case& c : cases)
    for (Writer w : {Writer::Code, Writer::ByName}) {
      SCOPED_TRACE(std::string(c.name) + (w == Writer::Code ? ", in code" : ", by name"));
      engine.UnloadScene();
      Collider& collider = c.make(*this);
      Frames(3, kStep);  // long since started: the write below is not part of its first sync
      ASSERT_EQ(c.hits(*this), c.hitsBefore);
      c.write(collider, w);
      Frames(1, kStep);
      EXPECT_EQ(c.hits(*this), !c.hitsBefore);
    }
}

TEST_F(WrittenSettings, ARigidbodySettingWrittenAfterStartChangesHowItMoves) {
  struct Case {
    const char* name;
    bool kinematic, gravity;  // as it starts
    std::function<void(Rigidbody&, Writer)> write;
    bool fallsAfter;
  };
  const std::vector<Case> cases{
      {"kinematic turned off", true, true,
       [](Rigidbody& rb, Writer w) { Write(rb.isKinematic, rb, "isKinematic", false, w); }, true},
      {"gravity turned off", false, true,
       [](Rigidbody& rb, Writer w) { Write(rb.useGravity, rb, "useGravity", false, w); }, false},
      // Left until it sleeps: nothing but the write can wake it.
      {"gravity turned on", false, false,
       [](Rigidbody& rb, Writer w) { Write(rb.useGravity, rb, "useGravity", true, w); }, true},
  };
  for (const Case& c : cases)
    for (Writer w : {Writer::Code, Writer::ByName}) {
      SCOPED_TRACE(std::string(c.name) + (w == Writer::Code ? ", in code" : ", by name"));
      engine.UnloadScene();
      GameObject& crate = Object("crate", {0, 10, 0});
      crate.AddComponent<BoxCollider>();
      auto& rb = crate.AddComponent<Rigidbody>();
      rb.isKinematic = c.kinematic;
      rb.useGravity = c.gravity;
      Frames(c.gravity ? 3 : 150, kStep);
      if (!c.gravity) {
        ASSERT_FALSE(*PhysicsSystem::Of(engine).world().IsAwake(rb.body())) << "asleep";
      }
      const float before = crate.transform().position().y;
      c.write(rb, w);
      Frames(25, kStep);  // half a second: a fall of over a metre
      EXPECT_EQ(crate.transform().position().y < before - 0.5f, c.fallsAfter)
          << "from " << before << " to " << crate.transform().position().y;
    }
}

TEST_F(WrittenSettings, ACubeMovedFromOneBodyToAnotherIsAPartOfTheSecondOnly) {
  // Two kinematic bodies side by side; the cube starts on the first and moves, keeping its place under its
  // parent, to the second.
  GameObject& first = Object("first", {0, 0, 6});
  first.AddComponent<Rigidbody>().isKinematic = true;
  Object("anchor", {0, 5, 0}, &first).AddComponent<BoxCollider>();  // so the first body stays
  GameObject& second = Object("second", {3, 0, 6});
  second.AddComponent<Rigidbody>().isKinematic = true;
  GameObject& cube = Object("cube", {}, &first);
  auto& box = cube.AddComponent<BoxCollider>();
  Frames(2, kStep);
  ASSERT_EQ(box.body(), first.GetComponent<Rigidbody>()->body());
  cube.SetParent(&second, false);
  Frames(1, kStep);
  EXPECT_EQ(box.body(), second.GetComponent<Rigidbody>()->body());
  EXPECT_FALSE(Ray(0)) << "nothing left of it in the first body";
  auto hit = Ray(3);
  ASSERT_TRUE(hit) << "it is where the second body holds it";
  EXPECT_EQ(hit->collider, &box);
  // Moving the bodies moves only what each holds now.
  first.transform().SetPosition({0, 0, 9});
  second.transform().SetPosition({3, 0, 8});
  Frames(1, kStep);
  hit = Ray(3);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 7.5f, 0.05f);
}

TEST_F(WrittenSettings, APartMovedOrScaledUnderItsBodyReshapesTheBody) {
  struct Case {
    const char* name;
    std::function<void(GameObject& body, GameObject& cube)> change;
    float x;  // where a ray along z meets the cube after the change
  };
  const std::vector<Case> cases{
      {"the cube moved under its body",
       [](GameObject&, GameObject& cube) {
         cube.transform().SetLocalPosition({2, 0, 0});
       },
       2},
      {"the cube scaled",
       [](GameObject&, GameObject& cube) {
         cube.transform().SetLocalScale({5, 1, 1});
       },
       2},
      {"the body scaled",
       [](GameObject& body, GameObject&) {
         body.transform().SetLocalScale({5, 1, 1});
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.UnloadScene();
    BoxCollider& box = CubeUnderABody();
    GameObject& cube = box.gameObject();
    Frames(2, kStep);
    ASSERT_FALSE(Ray(c.x));
    c.change(*cube.parent(), cube);
    Frames(1, kStep);
    auto hit = Ray(c.x);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &box);
  }
}

}  // namespace
}  // namespace qh::test
