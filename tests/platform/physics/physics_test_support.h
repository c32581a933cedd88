/*
 * Builders and readers shared by the physics tests. A test starts from one of the description
 * builders, changes the fields it cares about, and passes the result to the world for an id. After
 * a step it narrows the world's contacts to one pair of ids and prints them if an expectation
 * fails. The helpers keep no state and are inline, so several test sources can include them.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "case_names.h"
#include "platform/physics/physics_world.h"

namespace qh::physics {

// Vectors in GoogleTest's messages as (x, y, z), for the cases below and every EXPECT on one.
inline void PrintTo(PVec3 v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

}  // namespace qh::physics

namespace qh::physics::test {

inline Pose At(float x, float y, float z) {
  return {{x, y, z}, {}};
}

inline BodyDesc Body(BodyKind kind, ShapeDesc shape, Pose pose, std::string name = "body") {
  BodyDesc d;
  d.name = std::move(name);
  d.kind = kind;
  d.shape = shape;
  d.pose = pose;
  return d;
}

inline BodyDesc Trigger(ShapeDesc shape, Pose pose, std::string name = "trigger") {
  BodyDesc d = Body(BodyKind::Static, shape, pose, std::move(name));
  d.trigger = true;
  return d;
}

// Without gravity or angular drag, a body that starts at rest stays where the test put it.
inline BodyDesc Floating(BodyKind kind, ShapeDesc shape, Pose pose, std::string name = "floating") {
  BodyDesc d = Body(kind, shape, pose, std::move(name));
  d.useGravity = false;
  d.angularDrag = 0.0f;
  return d;
}

// Creates a body and fails the test at once if the world refused it.
inline BodyId MustCreate(PhysicsWorld& world, const BodyDesc& desc) {
  const BodyId id = world.CreateBody(desc);
  // ASSERT cannot be used in a function that returns a value, so a refusal is recorded and the
  // none id still goes back to the caller.
  EXPECT_FALSE(id.IsNone()) << world.LastError();
  return id;
}

// The pair matches either way round, so the caller need not know which body is reported as the
// trigger. The order of events is kept.
inline std::vector<ContactEvent> EventsFor(const std::vector<ContactEvent>& all, BodyId a, BodyId b) {
  std::vector<ContactEvent> out;
  for (const ContactEvent& e : all) {
    if ((e.trigger == a && e.other == b) || (e.trigger == b && e.other == a)) out.push_back(e);
  }
  return out;
}

inline const char* PhaseName(ContactPhase p) {
  switch (p) {
    case ContactPhase::Enter:
      return "Enter";
    case ContactPhase::Stay:
      return "Stay";
    case ContactPhase::Exit:
      return "Exit";
  }
  return "?";
}

// One Enter between indices 0 and 1 prints as "Enter(0,1) ".
inline std::string Describe(const std::vector<ContactEvent>& events) {
  std::string out;
  for (const ContactEvent& e : events) {
    out += std::string(PhaseName(e.phase)) + "(" + std::to_string(e.trigger.index) + "," +
           std::to_string(e.other.index) + ") ";
  }
  return out.empty() ? "none" : out;
}

using qh::test::CaseName;

inline float Length(PVec3 v) {
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

}  // namespace qh::physics::test
