#include "platform/physics/dynamics_world.h"

namespace qh::physics {

void DynamicsWorld::NoteIfAdded(btRigidBody* body, int sizeBefore) {
  if (m_nonStaticRigidBodies.size() == sizeBefore + 1 && m_nonStaticRigidBodies[sizeBefore] == body)
    body->setUserIndex2(sizeBefore);
}

void DynamicsWorld::addRigidBody(btRigidBody* body) {
  const int before = m_nonStaticRigidBodies.size();
  btDiscreteDynamicsWorld::addRigidBody(body);
  NoteIfAdded(body, before);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  const int before = m_nonStaticRigidBodies.size();
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
  NoteIfAdded(body, before);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
  const int at = body->getUserIndex2();
  const int last = m_nonStaticRigidBodies.size() - 1;
  if (at < 0 || at > last || m_nonStaticRigidBodies[at] != body) {
    // Not where it was noted (not a moving body, or added some other way): Bullet's own search.
    btDiscreteDynamicsWorld::removeRigidBody(body);
    return;
  }
  // What Bullet does once it has found the body: the last one takes its place.
  m_nonStaticRigidBodies[at] = m_nonStaticRigidBodies[last];
  m_nonStaticRigidBodies[at]->setUserIndex2(at);
  m_nonStaticRigidBodies.pop_back();
  body->setUserIndex2(-1);
  btCollisionWorld::removeCollisionObject(body);
}

}  // namespace qh::physics
