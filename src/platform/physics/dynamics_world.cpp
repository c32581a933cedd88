#include "platform/physics/dynamics_world.h"

#include <algorithm>

namespace qh::physics {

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

void DynamicsWorld::NoteIfAdded(btRigidBody* body, int sizeBefore) {
  if (m_nonStaticRigidBodies.size() == sizeBefore + 1 && m_nonStaticRigidBodies[sizeBefore] == body)
    body->setUserIndex2(sizeBefore);
  else if (body->isKinematicObject() && body->getBroadphaseHandle())
    kinematic_.push_back(body);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
  // A few doors and the player: a search is cheap.
  if (auto k = std::find(kinematic_.begin(), kinematic_.end(), body); k != kinematic_.end()) {
    *k = kinematic_.back();
    kinematic_.pop_back();
  }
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

void DynamicsWorld::updateAabbs() {
  // Static bodies sleep from the moment they join and are re-bounded by whoever places them; so are those
  // Bullet would skip here as asleep. Only the awake moving bodies and the kinematic ones remain.
  if (getForceUpdateAllAabbs()) return btDiscreteDynamicsWorld::updateAabbs();
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    if (m_nonStaticRigidBodies[i]->isActive()) updateSingleAabb(m_nonStaticRigidBodies[i]);
  for (btRigidBody* body : kinematic_)
    if (body->isActive()) updateSingleAabb(body);
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
  // Bullet asks every object whether it is an awake kinematic body; these are all there are.
  for (btRigidBody* body : kinematic_)
    if (body->getActivationState() != ISLAND_SLEEPING) body->saveKinematicState(timeStep);
}

void DynamicsWorld::calculateSimulationIslands() {
  if (!NothingToSimulate()) btDiscreteDynamicsWorld::calculateSimulationIslands();
}

void DynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
  // With no simulated body there is no contact to solve, nor a sleeping body a kinematic one could wake.
  if (!NothingToSimulate()) btDiscreteDynamicsWorld::solveConstraints(solverInfo);
}

}  // namespace qh::physics
