// The pair cache that knows each proxy's partners and the world that knows each moving body's place must do
// exactly what Bullet's own do, only without searching: same pairs, nothing left over, moving bodies still
// simulated after others are taken out from any place in the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/pair_cache.h"
#include "platform/physics/physics_test_support.h"

namespace qh::physics {
namespace {

// A broadphase over either cache, with a row of touching unit boxes (each overlaps its neighbours).
struct Broadphase {
  explicit Broadphase(btOverlappingPairCache* cache) : tree(cache) {}
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase tree;
  std::vector<btBroadphaseProxy*> proxies;

  void AddGrid(int side) {
    for (int i = 0; i < side * side; ++i) {
      const btVector3 at(static_cast<float>(i % side), 0, static_cast<float>(i / side));
      proxies.push_back(tree.createProxy(
          at - btVector3(0.55f, 0.55f, 0.55f), at + btVector3(0.55f, 0.55f, 0.55f), BOX_SHAPE_PROXYTYPE,
          nullptr, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter, &dispatcher));
    }
  }
  void Remove(size_t i) {
    tree.destroyProxy(proxies[i], &dispatcher);
    removed.push_back(proxies[i]);
  }
  // The broadphase does not free the proxies it still has.
  ~Broadphase() {
    for (btBroadphaseProxy* p : proxies)
      if (std::find(removed.begin(), removed.end(), p) == removed.end()) tree.destroyProxy(p, &dispatcher);
  }
  std::vector<btBroadphaseProxy*> removed;
  int Pairs() { return tree.getOverlappingPairCache()->getNumOverlappingPairs(); }
};

TEST(PairCache, RemovingProxiesInAnyOrderLeavesTheSamePairsAsBulletsOwnCacheAndNoneAtTheEnd) {
  ProxyPairCache known;
  btHashedOverlappingPairCache bullets;
  Broadphase ours(&known), theirs(&bullets);
  constexpr int kSide = 12;
  ours.AddGrid(kSide);
  theirs.AddGrid(kSide);
  ASSERT_GT(ours.Pairs(), kSide * kSide) << "a grid of touching boxes has several pairs per box";
  ASSERT_EQ(ours.Pairs(), theirs.Pairs());

  std::vector<size_t> order(ours.proxies.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  for (size_t n = 0; n < order.size(); ++n) {
    const size_t i = order[n];
    // Cleaning keeps the pairs (a body whose filters changed); removing drops every pair of the proxy.
    known.cleanProxyFromPairs(ours.proxies[i], &ours.dispatcher);
    EXPECT_EQ(ours.Pairs(), theirs.Pairs());
    ours.Remove(i);
    theirs.Remove(i);
    ASSERT_EQ(ours.Pairs(), theirs.Pairs()) << "after removing " << n + 1 << " boxes";
  }
  EXPECT_EQ(ours.Pairs(), 0);
  for (btBroadphaseProxy* p : ours.proxies)
    EXPECT_EQ(known.PartnerCount(p), 0u);
}

TEST(PairCache, APartnerListFollowsPairsMadeAndDroppedByTheBroadphaseItself) {
  ProxyPairCache known;
  Broadphase bp(&known);
  bp.AddGrid(3);
  // The middle box of a 3x3 grid touches all eight others (corners overlap through the margins).
  EXPECT_EQ(known.PartnerCount(bp.proxies[4]), 8u);
  // Moved far away, its pairs go when the broadphase next looks.
  bp.tree.setAabb(bp.proxies[4], btVector3(100, 100, 100), btVector3(101, 101, 101), &bp.dispatcher);
  bp.tree.calculateOverlappingPairs(&bp.dispatcher);
  EXPECT_EQ(known.PartnerCount(bp.proxies[4]), 0u);
  EXPECT_EQ(known.PartnerCount(bp.proxies[0]), 2u) << "a corner keeps its two edge neighbours";
}

TEST(PairCache, MovingBodiesTakenOutFromAnyPlaceLeaveTheOthersSimulatedAndNoBodyBehind) {
  using namespace test;
  PhysicsWorld world;
  std::vector<BodyId> bodies;
  // Touching crates, every other one moving, so removal meets both lists and many pairs.
  for (int i = 0; i < 40; ++i) {
    const BodyKind kind = i % 2 ? BodyKind::Dynamic : BodyKind::Static;
    bodies.push_back(MustCreate(
        world, Body(kind, ShapeDesc::Box({0.5f, 0.5f, 0.5f}), At(float(i % 8), 0.5f, float(i / 8)))));
  }
  ASSERT_TRUE(world.Step(0.02f));
  std::vector<size_t> order(bodies.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(3));
  for (size_t n = 0; n < order.size(); ++n) {
    ASSERT_TRUE(world.RemoveBody(bodies[order[n]])) << world.LastError();
    // Every moving body still there is still simulated: it falls with nothing under it.
    for (size_t m = n + 1; m < order.size(); ++m) {
      const BodyId b = bodies[order[m]];
      if (*world.GetKind(b) != BodyKind::Dynamic) continue;
      ASSERT_TRUE(world.Teleport(b, At(100.f + float(m) * 3, 50, 0)));
      ASSERT_TRUE(world.SetVelocity(b, {0, 0, 0}));
    }
    ASSERT_TRUE(world.Step(0.02f));
    for (size_t m = n + 1; m < order.size(); ++m) {
      const BodyId b = bodies[order[m]];
      if (*world.GetKind(b) == BodyKind::Dynamic) {
        EXPECT_LT(world.GetPose(b)->position.y, 50.f) << "body " << m;
      }
    }
    EXPECT_EQ(world.BodyCount(), order.size() - n - 1);
  }
  EXPECT_EQ(world.BodyCount(), 0u);
}

}  // namespace
}  // namespace qh::physics
