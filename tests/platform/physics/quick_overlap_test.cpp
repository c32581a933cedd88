// The trigger pass answers box-box, sphere-box and capsule-box pairs itself. Over many placements and turns
// it must say what Bullet's contact test says, but for pairs at the very edge of touching.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "case_names.h"
#include "platform/physics/body_record.h"
#include "platform/physics/body_shape.h"
#include "platform/physics/quick_overlap.h"

namespace qh::physics {
namespace {

// A body as the world keeps it, without a world: its built shape and a Bullet object at `pose`.
std::unique_ptr<BodyRecord> Record(const ShapeDesc& shape, const btTransform& pose) {
  auto r = std::make_unique<BodyRecord>();
  r->desc.shape = shape;
  r->shape = BuildShape(shape, {1, 1, 1});
  r->object = std::make_unique<btCollisionObject>();
  r->object->setCollisionShape(r->shape.Root());
  r->object->setWorldTransform(pose);
  r->object->setUserPointer(r.get());
  return r;
}

class Touching : public btCollisionWorld::ContactResultCallback {
 public:
  bool touching = false;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (point.getDistance() <= 0) touching = true;
    return 0;
  }
};

struct Bullet {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};

  bool Touch(BodyRecord& a, BodyRecord& b) {
    Touching result;
    world.contactPairTest(a.object.get(), b.object.get(), result);
    return result.touching;
  }
};

// The same shape grown by `by` on every side (shrunk for a negative one).
ShapeDesc Grown(ShapeDesc shape, float by) {
  shape.halfExtents = {shape.halfExtents.x + by, shape.halfExtents.y + by, shape.halfExtents.z + by};
  shape.radius += by;
  shape.height += 2 * by;
  return shape;
}

// Deterministic placements: the same cases on every run.
struct Numbers {
  uint32_t state;
  float Next(float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
  btTransform Pose(float spread) {
    btQuaternion turn(btVector3(Next(-1, 1), Next(-1, 1), Next(-1, 1) + 0.01f), Next(0, 3.14159f));
    return btTransform(turn, btVector3(Next(-spread, spread), Next(-spread, spread), Next(-spread, spread)));
  }
};

struct PairCase {
  const char* name;
  ShapeDesc other;
  // How near touching the two may still disagree. Bullet's box pair test misses edges that cross by less
  // than about two centimetres, which the separating-axis test sees.
  float edge;
};

void PrintTo(const PairCase& c, std::ostream* os) {
  *os << c.name;
}

class QuickOverlap : public ::testing::TestWithParam<PairCase> {};

TEST_P(QuickOverlap, SaysWhatBulletsContactTestSaysButAtTheVeryEdge) {
  const PairCase& c = GetParam();
  Bullet bullet;
  Numbers numbers{12345u};
  int decided = 0, touching = 0;
  for (int i = 0; i < 400; ++i) {
    const btTransform boxPose = numbers.Pose(0.2f);
    const btTransform otherPose = numbers.Pose(1.6f);
    auto box = Record(ShapeDesc::Box({numbers.Next(0.1f, 1), numbers.Next(0.1f, 1), numbers.Next(0.1f, 1)}),
                      boxPose);
    auto other = Record(c.other, otherPose);
    const std::optional<bool> quick = QuickTouching(*box, *other);
    ASSERT_TRUE(quick.has_value()) << "case " << i;
    ASSERT_EQ(QuickTouching(*other, *box), quick) << "case " << i << ": either way round";
    const bool exact = bullet.Touch(*box, *other);
    if (*quick != exact) {
      // Only a pair at the edge of touching may differ: a little thinner the other shape does not touch for
      // Bullet, a little thicker it does.
      auto thinner = Record(Grown(c.other, -c.edge), otherPose),
           thicker = Record(Grown(c.other, c.edge), otherPose);
      EXPECT_TRUE(!bullet.Touch(*box, *thinner) && bullet.Touch(*box, *thicker))
          << "case " << i << ": quick says " << *quick << ", Bullet " << exact << ", and not at the edge";
      continue;
    }
    ++decided;
    touching += exact;
  }
  EXPECT_GT(touching, 40) << "the placements must try touching pairs";
  EXPECT_GT(decided - touching, 40) << "and pairs apart";
}

INSTANTIATE_TEST_SUITE_P(Shapes, QuickOverlap,
                         ::testing::Values(PairCase{"BoxAndBox", ShapeDesc::Box({0.4f, 0.2f, 0.7f}), 0.025f},
                                           PairCase{"BoxAndSphere", ShapeDesc::Sphere(0.35f), 0.003f},
                                           PairCase{"BoxAndCapsule", ShapeDesc::Capsule(0.3f, 1.8f), 0.003f},
                                           PairCase{"BoxAndOffsetCapsule",
                                                    ShapeDesc::Capsule(0.3f, 1.8f, {0, 0.9f, 0}), 0.003f}),
                         test::CaseName());

TEST(QuickOverlapShapes, PairsWithoutABoxOrOfPartsAreLeftToBullet) {
  const btTransform here = btTransform::getIdentity();
  auto sphere = Record(ShapeDesc::Sphere(0.5f), here);
  auto capsule = Record(ShapeDesc::Capsule(0.3f, 1.8f), here);
  auto box = Record(ShapeDesc::Box({1, 1, 1}), here);
  EXPECT_FALSE(QuickTouching(*sphere, *capsule).has_value());
  PartDesc part;
  part.shape = ShapeDesc::Box({0.2f, 0.2f, 0.2f});
  auto parts = std::make_unique<BodyRecord>();
  parts->shape = BuildParts({part});
  parts->object = std::make_unique<btCollisionObject>();
  parts->object->setCollisionShape(parts->shape.Root());
  EXPECT_FALSE(QuickTouching(*box, *parts).has_value());
}

}  // namespace
}  // namespace qh::physics
