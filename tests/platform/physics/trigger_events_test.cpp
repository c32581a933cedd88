#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "physics_test_support.h"

namespace qh::physics {
namespace {

using namespace test;

// 0.02 s a step, so fifty steps make one second of simulated time.
constexpr float kDt = 1.0f / 50.0f;

// A mover teleported along X through a trigger at the origin. `reach` is how far from the origin, along X,
// the mover's shape centre and the trigger still touch, worked out from their dimensions.
struct PassCase {
  const char* name;
  ShapeDesc trigger;
  ShapeDesc mover;
  BodyKind moverKind;
  bool moverIsTrigger;
  // A box of half size 1 and a sphere of radius 0.5 give 1 + 0.5 = 1.5. An upright capsule adds
  // its radius and not its half height, so radius 0.45 gives 1.45.
  float reach;
};

void PrintTo(const PassCase& c, std::ostream* os) {
  *os << c.name << " (reach " << c.reach << (c.moverIsTrigger ? ", mover is a trigger)" : ")");
}

// The trigger sits at the origin, so the absolute value of this is the distance to compare with
// reach. With the shape offset by 0.5, a body at x = -1.875 has its shape at -1.375, already
// inside 1.5, while a body at 1.125 has it at 1.625 and is out again.
float ShapeCentreX(const PassCase& c, float bodyX) {
  return bodyX + c.mover.centre.x;
}

class TriggerPassTest : public ::testing::TestWithParam<PassCase> {};

// Works out the expected phase from geometry alone and compares it with the world at 24 positions.
// For a centred mover with a reach of 1.5, the first sample inside is x = -1.375 at i = 6 and must
// give Enter, the next eleven give Stay up to x = 1.375, and x = 1.625 at i = 18 gives Exit.
TEST_P(TriggerPassTest, OneEnterStaysWhileInsideOneExit) {
  const PassCase& c = GetParam();
  PhysicsWorld world;
  const BodyId trigger = MustCreate(world, Trigger(c.trigger, At(0, 0, 0)));
  BodyDesc moverDesc = Floating(c.moverKind, c.mover, At(-3, 0, 0), "mover");
  moverDesc.trigger = c.moverIsTrigger;
  moverDesc.userData = 77;
  const BodyId mover = MustCreate(world, moverDesc);

  // Samples sit at least 0.075 m from the touching distance so only a real fault can flip one.
  bool wasInside = false;
  int enters = 0;
  int exits = 0;
  for (int i = 0; i < 24; ++i) {
    // The extra 0.125 is half a stride and puts the samples at odd multiples of 0.125, from -2.875
    // to 2.875. A reach of 1.5 then lies midway between 1.375 and 1.625, and the tightest rows,
    // 1.45 and 1.3, lie 0.075 from 1.375.
    const float x = -3.0f + 0.125f + 0.25f * static_cast<float>(i);
    ASSERT_TRUE(world.Teleport(mover, At(x, 0, 0)));
    ASSERT_TRUE(world.Step(kDt));
    const bool inside = std::fabs(ShapeCentreX(c, x)) <= c.reach;
    const std::vector<ContactEvent> events = EventsFor(world.Contacts(), trigger, mover);
    // Stays empty when the mover is outside and was outside before, and then no event at all is
    // allowed for the pair.
    std::optional<ContactPhase> expected;
    if (inside) expected = wasInside ? ContactPhase::Stay : ContactPhase::Enter;
    if (!inside && wasInside) expected = ContactPhase::Exit;
    if (expected) {
      ASSERT_EQ(events.size(), 1u) << "x=" << x << ": " << Describe(world.Contacts());
      EXPECT_EQ(events[0].phase, *expected) << "x=" << x;
      // With two triggers either one could be named as the trigger, so the roles are checked only
      // when the mover is a plain body.
      if (!c.moverIsTrigger) {
        EXPECT_EQ(events[0].trigger, trigger);
        EXPECT_EQ(events[0].other, mover);
        EXPECT_EQ(events[0].otherUserData, 77u);
      }
    } else {
      EXPECT_TRUE(events.empty()) << "x=" << x << ": " << Describe(events);
    }
    // An empty optional compares unequal to a phase, so samples without an expected event add
    // nothing.
    enters += (expected == ContactPhase::Enter);
    exits += (expected == ContactPhase::Exit);
    wasInside = inside;
  }
  // The counters follow the expected phases, so these two lines prove that the row's own numbers
  // make the sweep go in once and come out once.
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);
  // A dynamic mover must not have been pushed by the trigger while passing.
  if (c.moverKind == BodyKind::Dynamic) {
    EXPECT_NEAR(Length(*world.GetVelocity(mover)), 0.0f, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerPassTest,
    ::testing::Values(
        PassCase{"BoxTriggerSphereStatic", ShapeDesc::Box({1, 1, 1}), ShapeDesc::Sphere(0.5f),
                 BodyKind::Static, false, 1.5f},
        PassCase{"BoxTriggerBoxKinematic", ShapeDesc::Box({1, 1, 1}), ShapeDesc::Box({0.5f, 0.5f, 0.5f}),
                 BodyKind::Kinematic, false, 1.5f},
        PassCase{"BoxTriggerCapsuleStatic", ShapeDesc::Box({1, 1, 1}), ShapeDesc::Capsule(0.45f, 1.8f),
                 BodyKind::Static, false, 1.45f},
        PassCase{"SphereTriggerBoxDynamic", ShapeDesc::Sphere(1), ShapeDesc::Box({0.5f, 0.5f, 0.5f}),
                 BodyKind::Dynamic, false, 1.5f},
        PassCase{"SphereTriggerCapsuleKinematic", ShapeDesc::Sphere(1), ShapeDesc::Capsule(0.3f, 1.6f),
                 BodyKind::Kinematic, false, 1.3f},
        PassCase{"CapsuleTriggerSphereStatic", ShapeDesc::Capsule(0.5f, 3.0f), ShapeDesc::Sphere(0.5f),
                 BodyKind::Static, false, 1.0f},
        // The offset puts the sphere 0.5 ahead of the body origin: it touches earlier and leaves earlier.
        PassCase{"BoxTriggerOffsetSphereStatic", ShapeDesc::Box({1, 1, 1}),
                 ShapeDesc::Sphere(0.5f, {0.5f, 0, 0}), BodyKind::Static, false, 1.5f},
        PassCase{"TriggerMeetsTrigger", ShapeDesc::Box({1, 1, 1}), ShapeDesc::Sphere(0.5f), BodyKind::Static,
                 true, 1.5f}),
    CaseName());

// Two placements must stay silent before one touches. The Enter at the end also backs up the
// earlier checks, because a pair already taken as touching would report Stay there.
TEST(TriggerEvents, ShapesMustTouchNotJustTheirBounds) {
  PhysicsWorld world;
  const BodyId trigger = MustCreate(world, Trigger(ShapeDesc::Sphere(1), At(0, 0, 0)));
  // Bounds overlap on the diagonal (|x|,|y| < 1.5) but the spheres are 1.70 apart, more than 1.5.
  const BodyId mover = MustCreate(world, Body(BodyKind::Static, ShapeDesc::Sphere(0.5f), At(1.2f, 1.2f, 0)));
  ASSERT_TRUE(world.Step(kDt));
  EXPECT_TRUE(EventsFor(world.Contacts(), trigger, mover).empty()) << Describe(world.Contacts());

  // A near miss inside Bullet's contact margin is still a miss.
  ASSERT_TRUE(world.Teleport(mover, At(1.51f, 0, 0)));
  ASSERT_TRUE(world.Step(kDt));
  EXPECT_TRUE(EventsFor(world.Contacts(), trigger, mover).empty()) << Describe(world.Contacts());

  ASSERT_TRUE(world.Teleport(mover, At(1.0f, 1.0f, 0)));  // 1.41 apart: touching
  ASSERT_TRUE(world.Step(kDt));
  const auto events = EventsFor(world.Contacts(), trigger, mover);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].phase, ContactPhase::Enter);
}

// The first step finds the box face at 0.5 and the sphere well beyond it, which fixes the pair as
// apart. The contact after scaling is therefore new and must be an Enter.
TEST(TriggerEvents, ScaleGrowsTheShape) {
  PhysicsWorld world;
  const BodyId trigger = MustCreate(world, Trigger(ShapeDesc::Box({0.5f, 0.5f, 0.5f}), At(0, 0, 0)));
  const BodyId mover = MustCreate(world, Body(BodyKind::Static, ShapeDesc::Sphere(0.5f), At(0, 0, 2.2f)));
  ASSERT_TRUE(world.Step(kDt));
  EXPECT_TRUE(world.Contacts().empty());
  // Box half depth 0.5 * 4 = 2 reaches the sphere's near side at 1.7.
  ASSERT_TRUE(world.SetScale(trigger, {1, 1, 4}));
  ASSERT_TRUE(world.Step(kDt));
  const auto events = EventsFor(world.Contacts(), trigger, mover);
  ASSERT_EQ(events.size(), 1u) << Describe(world.Contacts());
  EXPECT_EQ(events[0].phase, ContactPhase::Enter);
}

// Ways a touching pair can stop, each of which must end in exactly one Exit on the next step.
enum class Stop {
  DisableTrigger,
  DisableOther,
  RemoveTrigger,
  RemoveOther,
  ClearTriggerFlag,
  MatrixOff,
  NewLayer
};

struct StopCase {
  const char* name;
  Stop stop;
};

void PrintTo(const StopCase& c, std::ostream* os) {
  *os << c.name;
}

class TriggerStopTest : public ::testing::TestWithParam<StopCase> {};

// Brings a pair to Stay, cuts it in the way the row names, then asks for one Exit on the next step
// and silence on the one after.
TEST_P(TriggerStopTest, ExitsOnceOnTheNextStep) {
  PhysicsWorld world;
  BodyDesc triggerDesc = Trigger(ShapeDesc::Box({1, 1, 1}), At(0, 0, 0));
  triggerDesc.userData = 11;
  BodyDesc otherDesc = Body(BodyKind::Kinematic, ShapeDesc::Capsule(0.4f, 1.8f), At(0.5f, 0, 0), "player");
  otherDesc.userData = 22;
  const BodyId trigger = MustCreate(world, triggerDesc);
  const BodyId other = MustCreate(world, otherDesc);
  ASSERT_TRUE(world.Step(kDt));
  // The first step gives Enter and this one gives Stay, so the cut hits a contact that is already
  // under way.
  ASSERT_TRUE(world.Step(kDt));
  ASSERT_EQ(EventsFor(world.Contacts(), trigger, other).size(), 1u);
  ASSERT_EQ(world.Contacts()[0].phase, ContactPhase::Stay);

  // Set only by the RemoveTrigger row, where a second pair takes part in the next step.
  std::optional<BodyId> replacement;
  switch (GetParam().stop) {
    case Stop::DisableTrigger:
      ASSERT_TRUE(world.SetEnabled(trigger, false));
      break;
    case Stop::DisableOther:
      ASSERT_TRUE(world.SetEnabled(other, false));
      break;
    case Stop::RemoveTrigger:
      ASSERT_TRUE(world.RemoveBody(trigger));
      // The freed slot is taken at once by a new trigger in the same spot: it must be a fresh pair.
      replacement = MustCreate(world, triggerDesc);
      // The index is the same for both triggers, so the rest of the id has to tell them apart: the
      // checks below want the Exit under the old id and the Enter under the new one.
      EXPECT_EQ(replacement->index, trigger.index);
      break;
    case Stop::RemoveOther:
      ASSERT_TRUE(world.RemoveBody(other));
      break;
    case Stop::ClearTriggerFlag:
      ASSERT_TRUE(world.SetTrigger(trigger, false));
      break;
    case Stop::MatrixOff:
      // The trigger is given no layer, so this row and the next count on it being on layer 0. Here
      // the body changes layer first and the pair of layers is switched off afterwards; NewLayer
      // does the two in the opposite order.
      ASSERT_TRUE(world.SetLayer(other, 5));
      ASSERT_TRUE(world.SetLayersInteract(0, 5, false));
      break;
    case Stop::NewLayer:
      ASSERT_TRUE(world.SetLayersInteract(0, 7, false));
      ASSERT_TRUE(world.SetLayer(other, 7));
      break;
  }
  ASSERT_TRUE(world.Step(kDt));
  const auto exits = EventsFor(world.Contacts(), trigger, other);
  ASSERT_EQ(exits.size(), 1u) << Describe(world.Contacts());
  EXPECT_EQ(exits[0].phase, ContactPhase::Exit);
  EXPECT_EQ(exits[0].trigger, trigger);
  EXPECT_EQ(exits[0].other, other);
  // The user data of both sides must arrive even in the rows where one of the bodies is gone by
  // the time the Exit is reported.
  EXPECT_EQ(exits[0].triggerUserData, 11u);
  EXPECT_EQ(exits[0].otherUserData, 22u);
  if (replacement) {
    const auto enters = EventsFor(world.Contacts(), *replacement, other);
    ASSERT_EQ(enters.size(), 1u) << Describe(world.Contacts());
    EXPECT_EQ(enters[0].phase, ContactPhase::Enter);
    EXPECT_EQ(world.Contacts().size(), 2u);
  } else {
    EXPECT_EQ(world.Contacts().size(), 1u) << Describe(world.Contacts());
  }

  ASSERT_TRUE(world.Step(kDt));
  // Asks about the old pair only, since a replacement trigger is still in place and may go on
  // reporting.
  EXPECT_TRUE(EventsFor(world.Contacts(), trigger, other).empty()) << Describe(world.Contacts());
}

INSTANTIATE_TEST_SUITE_P(Causes, TriggerStopTest,
                         ::testing::Values(StopCase{"DisableTrigger", Stop::DisableTrigger},
                                           StopCase{"DisableOther", Stop::DisableOther},
                                           StopCase{"RemoveTrigger", Stop::RemoveTrigger},
                                           StopCase{"RemoveOther", Stop::RemoveOther},
                                           StopCase{"ClearTriggerFlag", Stop::ClearTriggerFlag},
                                           StopCase{"MatrixOff", Stop::MatrixOff},
                                           StopCase{"NewLayer", Stop::NewLayer}),
                         CaseName());

// Two static bodies cannot move by themselves, so the world keeps what it found of their pair until one is
// changed: each change below must still end the contact at the next step. Two balls 0.99 m apart touch;
// each change leaves their bounds overlapping, so only the exact test can tell they no longer do.
TEST(TriggerEvents, ATouchingPairOfStaticBodiesStaysUntilEitherChangesThenExitsOnce) {
  struct Case {
    const char* name;
    std::function<void(PhysicsWorld&, BodyId trigger, BodyId other)> change;
  };
  const std::vector<Case> cases{
      {"other moved a little away",
       [](PhysicsWorld& w, BodyId, BodyId o) { ASSERT_TRUE(w.Teleport(o, At(0.75f, 0.75f, 0))); }},
      {"trigger moved a little away",
       [](PhysicsWorld& w, BodyId t, BodyId) { ASSERT_TRUE(w.Teleport(t, At(-0.05f, -0.05f, 0))); }},
      {"other made smaller",
       [](PhysicsWorld& w, BodyId, BodyId o) { ASSERT_TRUE(w.SetShape(o, ShapeDesc::Sphere(0.4f))); }},
      {"trigger scaled down",
       [](PhysicsWorld& w, BodyId t, BodyId) {
         ASSERT_TRUE(w.SetScale(t, {0.8f, 0.8f, 0.8f}));
       }},
      {"trigger flag cleared",
       [](PhysicsWorld& w, BodyId t, BodyId) { ASSERT_TRUE(w.SetTrigger(t, false)); }},
      {"other on a layer that does not meet the trigger's",
       [](PhysicsWorld& w, BodyId, BodyId o) {
         ASSERT_TRUE(w.SetLayersInteract(0, 7, false));
         ASSERT_TRUE(w.SetLayer(o, 7));
       }},
      // The freed slot is taken at once by a body that does not touch: it must not inherit the contact.
      {"other replaced by one a little away",
       [](PhysicsWorld& w, BodyId, BodyId o) {
         ASSERT_TRUE(w.RemoveBody(o));
         const BodyDesc apart = Body(BodyKind::Static, ShapeDesc::Sphere(0.5f), At(0.75f, 0.75f, 0));
         ASSERT_EQ(MustCreate(w, apart).index, o.index);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    const BodyId trigger = MustCreate(world, Trigger(ShapeDesc::Sphere(0.5f), At(0, 0, 0)));
    const BodyId other =
        MustCreate(world, Body(BodyKind::Static, ShapeDesc::Sphere(0.5f), At(0.7f, 0.7f, 0)));
    for (int i = 0; i < 5; ++i) {
      ASSERT_TRUE(world.Step(kDt));
      const auto events = EventsFor(world.Contacts(), trigger, other);
      ASSERT_EQ(events.size(), 1u) << "step " << i << ": " << Describe(world.Contacts());
      EXPECT_EQ(events[0].phase, i == 0 ? ContactPhase::Enter : ContactPhase::Stay) << "step " << i;
    }
    c.change(world, trigger, other);
    ASSERT_TRUE(world.Step(kDt));
    ASSERT_EQ(world.Contacts().size(), 1u) << Describe(world.Contacts());
    EXPECT_EQ(world.Contacts()[0].phase, ContactPhase::Exit);
    ASSERT_TRUE(world.Step(kDt));
    EXPECT_TRUE(world.Contacts().empty()) << Describe(world.Contacts());
  }
}

// A body that stops inside a trigger keeps being reported as inside without moving, whether it is pushed to
// where it already is every step (as a character's limbs are), left alone, or asleep; the step that takes
// it out, by a push or by its own velocity, ends the contact once. The same two balls as above: 0.99 m
// apart they touch; one step later 1.06 m apart they do not, while their bounds still overlap.
TEST(TriggerEvents, ABodyThatStopsInsideATriggerStaysUntilItMovesOutThenExitsOnce) {
  struct Case {
    const char* name;
    BodyKind kind;
    bool moverIsTrigger;
    int restSteps;
    bool pushEachStep;  // SetPose to the pose it already has before every step of the rest
    bool leaveByVelocity;
  };
  const std::vector<Case> cases{
      {"kinematic pushed to where it is", BodyKind::Kinematic, false, 5, true, false},
      {"kinematic left alone", BodyKind::Kinematic, false, 5, false, false},
      {"kinematic trigger against a static body", BodyKind::Kinematic, true, 5, true, false},
      // Long enough for Bullet to put it to sleep; it wakes and leaves under its own velocity.
      {"dynamic asleep", BodyKind::Dynamic, false, 150, false, true},
      {"dynamic asleep, teleported out", BodyKind::Dynamic, false, 150, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    BodyDesc fixedDesc = Body(BodyKind::Static, ShapeDesc::Sphere(0.5f), At(0, 0, 0), "fixed");
    fixedDesc.trigger = !c.moverIsTrigger;
    const BodyId fixed = MustCreate(world, fixedDesc);
    BodyDesc moverDesc = Floating(c.kind, ShapeDesc::Sphere(0.5f), At(-1, 0.7f, 0), "mover");
    moverDesc.trigger = c.moverIsTrigger;
    const BodyId mover = MustCreate(world, moverDesc);
    ASSERT_TRUE(world.Step(kDt));
    EXPECT_TRUE(EventsFor(world.Contacts(), fixed, mover).empty()) << Describe(world.Contacts());

    ASSERT_TRUE(world.SetPose(mover, At(0.7f, 0.7f, 0)));
    for (int i = 0; i < c.restSteps; ++i) {
      if (c.pushEachStep && i > 0) {
        ASSERT_TRUE(world.SetPose(mover, At(0.7f, 0.7f, 0)));
      }
      ASSERT_TRUE(world.Step(kDt));
      if (c.kind == BodyKind::Dynamic && i == 0) {
        ASSERT_TRUE(world.SetVelocity(mover, {0, 0, 0}));
      }
      const auto events = EventsFor(world.Contacts(), fixed, mover);
      ASSERT_EQ(events.size(), 1u) << "step " << i << ": " << Describe(world.Contacts());
      EXPECT_EQ(events[0].phase, i == 0 ? ContactPhase::Enter : ContactPhase::Stay) << "step " << i;
    }
    if (c.kind == BodyKind::Dynamic) {
      std::vector<BodyId> awake;
      world.AwakeBodies(awake);
      ASSERT_TRUE(std::find(awake.begin(), awake.end(), mover) == awake.end()) << "the mover should sleep";
    }

    if (c.leaveByVelocity) {
      ASSERT_TRUE(world.SetVelocity(mover, {0.05f / kDt, 0, 0}));  // 0.05 m in the next step
    } else {
      ASSERT_TRUE(world.SetPose(mover, At(0.75f, 0.7f, 0)));
    }
    ASSERT_TRUE(world.Step(kDt));
    const auto events = EventsFor(world.Contacts(), fixed, mover);
    ASSERT_EQ(events.size(), 1u) << Describe(world.Contacts());
    EXPECT_EQ(events[0].phase, ContactPhase::Exit);
    if (c.leaveByVelocity) {
      ASSERT_TRUE(world.SetVelocity(mover, {0, 0, 0}));
    }
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(world.Step(kDt));
      EXPECT_TRUE(EventsFor(world.Contacts(), fixed, mover).empty()) << Describe(world.Contacts());
    }
  }
}

// An ended pair must be forgotten: the shapes overlap all along, yet being allowed again gives
// Enter and not Stay. The layers are passed as (3, 0) to forbid and as (0, 3) to allow, so the
// order of the two must not matter.
TEST(TriggerEvents, ReenablingOrReallowingStartsAFreshEnter) {
  PhysicsWorld world;
  const BodyId trigger = MustCreate(world, Trigger(ShapeDesc::Box({1, 1, 1}), At(0, 0, 0)));
  BodyDesc otherDesc = Body(BodyKind::Static, ShapeDesc::Sphere(0.5f), At(0, 0, 0));
  otherDesc.layer = 3;
  const BodyId other = MustCreate(world, otherDesc);
  ASSERT_TRUE(world.SetLayersInteract(3, 0, false));
  ASSERT_TRUE(world.Step(kDt));
  EXPECT_TRUE(world.Contacts().empty()) << "layers 0 and 3 were told not to interact";

  ASSERT_TRUE(world.SetLayersInteract(0, 3, true));
  ASSERT_TRUE(world.Step(kDt));
  auto events = EventsFor(world.Contacts(), trigger, other);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].phase, ContactPhase::Enter);

  ASSERT_TRUE(world.SetEnabled(trigger, false));
  // A step has to run while the trigger is off, so that the contact ends before the trigger comes
  // back.
  ASSERT_TRUE(world.Step(kDt));
  ASSERT_TRUE(world.SetEnabled(trigger, true));
  ASSERT_TRUE(world.Step(kDt));
  events = EventsFor(world.Contacts(), trigger, other);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].phase, ContactPhase::Enter);
}

// The pair touches within 0.5 + 0.1 = 0.6 of the origin, so an overlap judged at the starting
// point of x = -2 would find nothing.
TEST(TriggerEvents, ReportsWhereTheStepLeftAFastBody) {
  PhysicsWorld world;
  const BodyId sensor = MustCreate(world, Trigger(ShapeDesc::Box({0.5f, 0.5f, 0.5f}), At(0, 0, 0)));
  const BodyId bullet = MustCreate(world, Floating(BodyKind::Dynamic, ShapeDesc::Sphere(0.1f), At(-2, 0, 0)));
  ASSERT_TRUE(world.SetVelocity(bullet, {100, 0, 0}));  // 2 m per step: from well outside to the centre
  ASSERT_TRUE(world.Step(kDt));
  ASSERT_NEAR(world.GetPose(bullet)->position.x, 0.0f, 1e-3f);
  const auto events = EventsFor(world.Contacts(), sensor, bullet);
  ASSERT_EQ(events.size(), 1u) << "the overlap must be judged after the step moved the body";
  EXPECT_EQ(events[0].phase, ContactPhase::Enter);
}

// An Exit can name a body that no longer exists. Its id still tells which body it was, but SetPose
// and GetPose must refuse it.
TEST(TriggerEvents, RemovedBodyIdIsRejectedAfterItsExit) {
  PhysicsWorld world;
  const BodyId trigger = MustCreate(world, Trigger(ShapeDesc::Box({1, 1, 1}), At(0, 0, 0)));
  const BodyId other = MustCreate(world, Body(BodyKind::Static, ShapeDesc::Sphere(0.5f), At(0, 0, 0)));
  ASSERT_TRUE(world.Step(kDt));
  ASSERT_TRUE(world.RemoveBody(other));
  ASSERT_TRUE(world.Step(kDt));
  ASSERT_EQ(world.Contacts().size(), 1u);
  const BodyId reported = world.Contacts()[0].other;
  EXPECT_EQ(reported, other);
  EXPECT_FALSE(world.IsAlive(reported));
  EXPECT_FALSE(world.SetPose(reported, At(0, 0, 0)));
  EXPECT_FALSE(world.GetPose(reported).has_value());
  EXPECT_NE(world.LastError().find("no live body"), std::string::npos) << world.LastError();
  EXPECT_TRUE(world.IsAlive(trigger));
}

// The sensor spans y from 1.75 to 2.25, so a ball of radius 0.25 touches it while its centre is
// between 2.5 and 1.5. Events are added up over 150 steps, or 3 s, so a repeated Enter or Exit at
// any point would show in the totals.
TEST(TriggerEvents, DynamicBodyFallsThroughTriggerButRestsOnSolidFloor) {
  PhysicsWorld world;
  const BodyId sensor = MustCreate(world, Trigger(ShapeDesc::Box({5, 0.25f, 5}), At(0, 2, 0)));
  MustCreate(world, Body(BodyKind::Static, ShapeDesc::Box({5, 0.5f, 5}), At(0, -0.5f, 0), "floor"));
  const BodyId ball =
      MustCreate(world, Body(BodyKind::Dynamic, ShapeDesc::Sphere(0.25f), At(0, 4, 0), "ball"));
  int enters = 0;
  int exits = 0;
  for (int i = 0; i < 150; ++i) {
    ASSERT_TRUE(world.Step(kDt));
    for (const ContactEvent& e : EventsFor(world.Contacts(), sensor, ball)) {
      enters += e.phase == ContactPhase::Enter;
      exits += e.phase == ContactPhase::Exit;
    }
  }
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);
  // Resting on the floor's top face at y = 0.
  EXPECT_NEAR(world.GetPose(ball)->position.y, 0.25f, 0.03f);
}

}  // namespace
}  // namespace qh::physics
