#pragma once

// Bullet's discrete dynamics world, but removing a moving body without searching for it. Bullet looks each
// one up in its list of moving bodies from the front, so unloading a scene of many crates with rigid bodies
// costs the square of their number; here each body carries its place in that list.

#include <btBulletDynamicsCommon.h>

namespace qh::physics {

class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;

 private:
  // The place is kept in the body's second user index, which nothing else uses.
  void NoteIfAdded(btRigidBody* body, int sizeBefore);
};

}  // namespace qh::physics
