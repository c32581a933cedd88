/*
 * Keeps, beside Bullet's hashed pairs, a list of partners for each proxy, so that cleaning or
 * removing one proxy touches its own pairs alone. The base class reports pairs made and dropped to
 * the listener, which updates both proxies' lists and then passes the news on to the outside ghost
 * callback.
 */
#include "platform/physics/pair_cache.h"

#include <algorithm>

namespace qh::physics {

ProxyPairCache::ProxyPairCache() {
  m_ghostPairCallback = &listener_;
}

// Stored aside rather than handed to the base class, whose slot holds the listener; replacing it
// there would stop the partner lists from being updated.
void ProxyPairCache::setInternalGhostPairCallback(btOverlappingPairCallback* ghostPairCallback) {
  ghostCallback_ = ghostPairCallback;
}

btBroadphasePair* ProxyPairCache::Listener::addOverlappingPair(btBroadphaseProxy* proxy0,
                                                               btBroadphaseProxy* proxy1) {
  cache_.partners_[proxy0].push_back(proxy1);
  cache_.partners_[proxy1].push_back(proxy0);
  if (cache_.ghostCallback_) cache_.ghostCallback_->addOverlappingPair(proxy0, proxy1);
  return nullptr;
}

void* ProxyPairCache::Listener::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                                      btDispatcher* dispatcher) {
  cache_.Forget(proxy0, proxy1);
  cache_.Forget(proxy1, proxy0);
  if (cache_.ghostCallback_) cache_.ghostCallback_->removeOverlappingPair(proxy0, proxy1, dispatcher);
  return nullptr;
}

// Drops one direction only, so the listener calls it twice. The last partner fills the gap, so
// list order is not kept. An emptied list goes with its key, leaving no entry for a proxy without
// pairs.
void ProxyPairCache::Forget(btBroadphaseProxy* proxy, btBroadphaseProxy* partner) {
  auto it = partners_.find(proxy);
  if (it == partners_.end()) return;
  std::vector<btBroadphaseProxy*>& list = it->second;
  if (auto p = std::find(list.begin(), list.end(), partner); p != list.end()) {
    *p = list.back();
    list.pop_back();
  }
  if (list.empty()) partners_.erase(it);
}

void ProxyPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  auto it = partners_.find(proxy);
  if (it == partners_.end()) return;
  // Cleaning frees a pair's contact algorithm but keeps the pair: the list does not change meanwhile.
  for (btBroadphaseProxy* partner : it->second)
    if (btBroadphasePair* pair = findPair(proxy, partner)) cleanOverlappingPair(*pair, dispatcher);
}

void ProxyPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                                           btDispatcher* dispatcher) {
  auto it = partners_.find(proxy);
  if (it == partners_.end()) return;
  // Each removal edits the lists; work from a copy.
  const std::vector<btBroadphaseProxy*> partners = it->second;
  // Each call comes back through the listener into Forget, and the last one erases this proxy's
  // entry, so `it` must not be used from here on.
  for (btBroadphaseProxy* partner : partners)
    removeOverlappingPair(proxy, partner, dispatcher);
}

size_t ProxyPairCache::PartnerCount(const btBroadphaseProxy* proxy) const {
  auto it = partners_.find(proxy);
  return it == partners_.end() ? 0 : it->second.size();
}

}  // namespace qh::physics
