/*
 * Checks when a static trigger reports another static body. Two settings decide it: the world's
 * switch for static pairs and a body's own meetsStatic flag, either of which is enough to let the
 * pair through. The tests place a body inside a trigger, step the world and read the events for
 * that pair. Contacts are read after each step, since a changed setting shows up as an event in
 * the step that follows it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "physics_test_support.h"

namespace qh::physics {
namespace {

using namespace test;

constexpr float kDt = 1.0f / 50.0f;

// A static box trigger and something resting inside it, with the world leaving static pairs out.
struct PairCase {
  const char* name;
  BodyKind otherKind;
  bool otherIsTrigger;
  bool otherMeetsStatic;
  bool reported;
};

void PrintTo(const PairCase& c, std::ostream* os) {
  *os << c.name;
}

class StaticPairsOff : public ::testing::TestWithParam<PairCase> {};

// Each case runs three steps, so a reported pair must enter once and then stay, and a pair left
// out must remain silent throughout.
TEST_P(StaticPairsOff, OnlyPairsWithAMovingBodyOrOneThatMeetsStaticOnesAreReported) {
  const PairCase& c = GetParam();
  PhysicsWorld world;
  world.SetStaticPairs(false);
  const BodyId trigger = MustCreate(world, Trigger(ShapeDesc::Box({2, 2, 2}), At(0, 0, 0)));
  // The sphere reaches from x = -0.1 to 0.5, well inside the trigger's half extent of 2. Floating
  // keeps a dynamic one there for all three steps, so no Exit can come from it falling out.
  BodyDesc other = Floating(c.otherKind, ShapeDesc::Sphere(0.3f), At(0.2f, 0, 0), "other");
  other.trigger = c.otherIsTrigger;
  other.meetsStatic = c.otherMeetsStatic;
  const BodyId inside = MustCreate(world, other);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(world.Step(kDt));
    const std::vector<ContactEvent> events = EventsFor(world.Contacts(), trigger, inside);
    if (!c.reported) {
      EXPECT_TRUE(events.empty()) << "step " << i << ": " << Describe(events);
      continue;
    }
    // Exactly one event per step also catches a pair reported twice, once from each side, which
    // matters when both bodies are triggers.
    ASSERT_EQ(events.size(), 1u) << "step " << i << ": " << Describe(world.Contacts());
    EXPECT_EQ(events[0].phase, i == 0 ? ContactPhase::Enter : ContactPhase::Stay);
  }
}

// The first and third rows differ only in meetsStatic, which alone turns the result round. The
// kinematic body is reported though it does not move here: its kind counts, not its motion.
INSTANTIATE_TEST_SUITE_P(Kinds, StaticPairsOff,
                         ::testing::Values(PairCase{"StaticBody", BodyKind::Static, false, false, false},
                                           PairCase{"StaticTrigger", BodyKind::Static, true, false, false},
                                           PairCase{"StaticBodyThatMeetsStaticOnes", BodyKind::Static, false,
                                                    true, true},
                                           PairCase{"KinematicBody", BodyKind::Kinematic, false, false, true},
                                           PairCase{"DynamicBody", BodyKind::Dynamic, false, false, true}),
                         CaseName());

TEST(StaticPairs, SwitchingThemOrABodysWishLeavesAndFindsTouchingPairsAgain) {
  // Turned off, a static pair that touches ends with one Exit; turned on, it is entered again, though
  // neither body moved. The same for one body's meetsStatic.
  struct Switch {
    const char* name;
    bool staticPairsAtFirst;  // the world's, before the switch
    // ASSERT_TRUE needs a function returning void, which these are. A failure inside one leaves
    // only that lambda, and the test carries on to its next step.
    std::function<void(PhysicsWorld&, BodyId)> off, on;
  };
  const std::vector<Switch> switches{
      {"the world's static pairs", true, [](PhysicsWorld& w, BodyId) { w.SetStaticPairs(false); },
       [](PhysicsWorld& w, BodyId) { w.SetStaticPairs(true); }},
      {"the body's meetsStatic", false,
       [](PhysicsWorld& w, BodyId b) { ASSERT_TRUE(w.SetMeetsStatic(b, false)); },
       [](PhysicsWorld& w, BodyId b) { ASSERT_TRUE(w.SetMeetsStatic(b, true)); }},
  };
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.name);
    PhysicsWorld world;
    world.SetStaticPairs(s.staticPairsAtFirst);
    const BodyId trigger = MustCreate(world, Trigger(ShapeDesc::Box({2, 2, 2}), At(0, 0, 0)));
    BodyDesc wallDesc = Body(BodyKind::Static, ShapeDesc::Box({0.2f, 3, 3}), At(0.5f, 0, 0), "wall");
    // Just one of the two settings allows the pair at first. With the world's switch on, the
    // wall's flag is off, and the other way round, so the setting under test decides the result by
    // itself.
    wallDesc.meetsStatic = !s.staticPairsAtFirst;
    const BodyId wall = MustCreate(world, wallDesc);
    ASSERT_TRUE(world.Step(kDt));
    // The pair has to be touching before the switch, or there would be nothing for the next step
    // to end.
    ASSERT_EQ(EventsFor(world.Contacts(), trigger, wall).size(), 1u) << Describe(world.Contacts());

    s.off(world, wall);
    ASSERT_TRUE(world.Step(kDt));
    std::vector<ContactEvent> events = EventsFor(world.Contacts(), trigger, wall);
    ASSERT_EQ(events.size(), 1u) << Describe(world.Contacts());
    EXPECT_EQ(events[0].phase, ContactPhase::Exit);
    // A second step with the setting still off shows that the Exit is not repeated.
    ASSERT_TRUE(world.Step(kDt));
    EXPECT_TRUE(EventsFor(world.Contacts(), trigger, wall).empty()) << Describe(world.Contacts());

    s.on(world, wall);
    ASSERT_TRUE(world.Step(kDt));
    events = EventsFor(world.Contacts(), trigger, wall);
    ASSERT_EQ(events.size(), 1u) << Describe(world.Contacts());
    // Enter and not Stay: the Exit closed the earlier contact, so the pair begins anew although
    // both bodies have been in place all along.
    EXPECT_EQ(events[0].phase, ContactPhase::Enter);
  }
}

TEST(StaticPairs, AStaticBodyTeleportedIntoAStaticTriggerIsNoPairWhileTheyAreLeftOut) {
  PhysicsWorld world;
  world.SetStaticPairs(false);
  const BodyId trigger = MustCreate(world, Trigger(ShapeDesc::Box({2, 2, 2}), At(0, 0, 0)));
  const BodyId crate =
      MustCreate(world, Body(BodyKind::Static, ShapeDesc::Box({0.5f, 0.5f, 0.5f}), At(9, 0, 0)));
  // The crate starts at x = 9, well clear of the trigger's side at 2, so the teleport is what
  // brings the two together. This checks that moving a static body does not let the pair in by
  // another way.
  ASSERT_TRUE(world.Teleport(crate, At(0, 0, 0)));
  ASSERT_TRUE(world.Step(kDt));
  EXPECT_TRUE(EventsFor(world.Contacts(), trigger, crate).empty()) << Describe(world.Contacts());
  // Once it may meet static bodies, the same crate is in the trigger without moving.
  ASSERT_TRUE(world.SetMeetsStatic(crate, true));
  ASSERT_TRUE(world.Step(kDt));
  ASSERT_EQ(EventsFor(world.Contacts(), trigger, crate).size(), 1u) << Describe(world.Contacts());
  EXPECT_FALSE(world.SetMeetsStatic(BodyId{}, true)) << "a none id names no body";
}

}  // namespace
}  // namespace qh::physics
