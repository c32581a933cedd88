#pragma once

// Bullet's hashed pair cache, but knowing each proxy's partners. Bullet finds the pairs of a proxy being
// removed by walking every pair in the world, so taking a scene of touching crates apart one body at a time
// costs the square of its size; here it costs the pairs of that body alone.

#include <btBulletCollisionCommon.h>

#include <unordered_map>
#include <vector>

namespace qh::physics {

class ProxyPairCache : public btHashedOverlappingPairCache {
 public:
  ProxyPairCache();
  ProxyPairCache(const ProxyPairCache&) = delete;
  ProxyPairCache& operator=(const ProxyPairCache&) = delete;

  void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  // Bullet's ghost objects hear of pairs through this; they still do, after the cache's own bookkeeping.
  void setInternalGhostPairCallback(btOverlappingPairCallback* ghostPairCallback) override;

  // How many partners the cache knows `proxy` to have (for tests of its bookkeeping).
  size_t PartnerCount(const btBroadphaseProxy* proxy) const;

 private:
  // Told by the base class of every pair it really makes or drops, whichever path did it (the broadphase,
  // a sort, a removal), which keeps the partner lists exact.
  class Listener : public btOverlappingPairCallback {
   public:
    explicit Listener(ProxyPairCache& cache) : cache_(cache) {}
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}

   private:
    ProxyPairCache& cache_;
  };

  void Forget(btBroadphaseProxy* proxy, btBroadphaseProxy* partner);

  Listener listener_{*this};
  btOverlappingPairCallback* ghostCallback_ = nullptr;
  std::unordered_map<const btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> partners_;
};

}  // namespace qh::physics
