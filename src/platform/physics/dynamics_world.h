#pragma once

// Bullet's discrete dynamics world, but removing a moving body without searching for it. Bullet looks each
// one up in its list of moving bodies from the front, so unloading a scene of many crates with rigid bodies
// costs the square of their number; here each body carries its place in that list.
//
// And a step that walks only what can move. Bullet's step visits every object it holds several times (bounds,
// kinematic velocities, islands), though a level is hundreds of static bodies that sleep from the start and
// are re-bounded only when placed; here those passes visit the moving and kinematic bodies alone, and islands
// are not built while there is no simulated body to build them of.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace qh::physics {

class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;

  void updateAabbs() override;

 protected:
  void saveKinematicState(btScalar timeStep) override;
  void calculateSimulationIslands() override;
  void solveConstraints(btContactSolverInfo& solverInfo) override;

 private:
  bool NothingToSimulate() const { return m_nonStaticRigidBodies.size() == 0 && m_constraints.size() == 0; }
  // Bodies moved by their owners: Bullet gives them no mass, so they are not among its moving bodies.
  std::vector<btRigidBody*> kinematic_;

  // The place is kept in the body's second user index, which nothing else uses.
  void NoteIfAdded(btRigidBody* body, int sizeBefore);
};

}  // namespace qh::physics
