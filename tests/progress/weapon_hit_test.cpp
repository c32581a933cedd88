#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "neighbours/cat.h"
#include "neighbours/dogs.h"
#include "platform/breakable/breakable_object.h"
#include "platform/core/by_name.h"
#include "platform/render/render_state.h"
#include "progress/progress_fixture.h"
#include "progress/weapon_hit.h"

namespace qh::test {
namespace {

// Stand-ins for the receivers the kit's hits reach by name; each counts its calls.
class StandInDog : public Behaviour {
  QH_OBJECT(StandInDog, Behaviour)
 public:
  int calls = 0;
  void Death() { ++calls; }
  // The string given here is what the table's operation name is matched against; without this
  // entry the class would be found but the call would fail, as with Mislabelled.
  static void Describe(TypeBuilder<StandInDog>& t) { t.Operation("Death", &StandInDog::Death); }
};
class StandInCat : public Behaviour {
  QH_OBJECT(StandInCat, Behaviour)
 public:
  int calls = 0;
  void Hit() { ++calls; }
  static void Describe(TypeBuilder<StandInCat>& t) { t.Operation("Hit", &StandInCat::Hit); }
};
class StandInWeed : public Behaviour {
  QH_OBJECT(StandInWeed, Behaviour)
 public:
  int calls = 0;
  void HitWeed() { ++calls; }
  static void Describe(TypeBuilder<StandInWeed>& t) { t.Operation("HitWeed", &StandInWeed::HitWeed); }
};
// A class whose operation has another name than the one the hit calls.
class Mislabelled : public Behaviour {
  QH_OBJECT(Mislabelled, Behaviour)
 public:
  // The class is registered but lists no operations, so looking it up succeeds and calling "Death"
  // on it fails.
  static void Describe(TypeBuilder<Mislabelled>&) {}
};

// Counts the Broke calls that a breakable makes by name on its own object, so a test can see how
// often the prop broke.
class BrokeCounter : public Behaviour {
  QH_OBJECT(BrokeCounter, Behaviour)
 public:
  int broke = 0;
  void Broke() { ++broke; }
  static void Describe(TypeBuilder<BrokeCounter>& t) { t.Operation("Broke", &BrokeCounter::Broke); }
};

// The order of the rows is the order of dispatch. The unregistered name stands before StandInWeed,
// so a hit can reach the weed only if the dispatch steps over a class it cannot find.
constexpr WeaponHitReceiver kStandIns[] = {{"StandInDog", "Death"},
                                           {"StandInCat", "Hit"},
                                           {"NotRegistered", "Anything"},
                                           {"StandInWeed", "HitWeed"}};

struct WeaponHitTest : ProgressFixture {
  WeaponHitTest() {
    RegisterType<StandInDog>();
    RegisterType<StandInCat>();
    RegisterType<StandInWeed>();
    RegisterType<Mislabelled>();
    RegisterType<BrokeCounter>();
  }
};

// One row: the components the target carries and the name the dispatch must return, empty when
// nothing takes the hit.
struct DispatchCase {
  bool breakable, dog, cat, weed;
  std::string_view receiver;
};

TEST_F(WeaponHitTest, TheFirstReceiverInOrderTakesTheHit) {
  const DispatchCase cases[] = {
      {true, true, true, true, "BreakableObject"},
      {false, true, true, true, "StandInDog"},
      {false, false, true, true, "StandInCat"},
      {false, false, false, true, "StandInWeed"},
      {false, false, false, false, ""},
  };
  Load();
  // Each row drops the receiver that won the row before, so the next in order must win. Every row
  // needs a fresh object, since components left from an earlier row would still take the hit.
  for (const DispatchCase& k : cases) {
    GameObject& o = Object("target");
    if (k.breakable) o.AddComponent<BreakableObject>();
    // Added in reverse of the dispatch order, so the order found is the dispatch's and not the object's.
    StandInWeed* weed = k.weed ? &o.AddComponent<StandInWeed>() : nullptr;
    StandInCat* cat = k.cat ? &o.AddComponent<StandInCat>() : nullptr;
    StandInDog* dog = k.dog ? &o.AddComponent<StandInDog>() : nullptr;
    SCOPED_TRACE(std::string("expected ") + std::string(k.receiver));
    EXPECT_EQ(DispatchWeaponHit(o, 10, {}, nullptr, kStandIns), k.receiver);
    // A receiver that was not added counts as 0 calls. Checking all three counters shows that the
    // hit stopped at the winner and did not run on to the ones behind it.
    EXPECT_EQ(dog ? dog->calls : 0, k.receiver == "StandInDog" ? 1 : 0);
    EXPECT_EQ(cat ? cat->calls : 0, k.receiver == "StandInCat" ? 1 : 0);
    EXPECT_EQ(weed ? weed->calls : 0, k.receiver == "StandInWeed" ? 1 : 0);
  }
  EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(WeaponHitTest, ABreakableGoesFirstThenADogsDeathThenTheCatsHitThenTheTable) {
  GameObject& both = Object("breakable dog");
  both.AddComponent<BreakableObject>();
  Dogs& dogOnProp = both.AddComponent<Dogs>();
  // CatHit is added before Dogs here, so the dog's win below comes from the dispatch order and not
  // from the order of the components.
  GameObject& dogAndCat = Object("dog and cat");
  dogAndCat.AddComponent<CatHit>();
  Dogs& dog = dogAndCat.AddComponent<Dogs>();
  GameObject& catCollider = Object("cat collider");
  catCollider.AddComponent<StandInDog>();
  catCollider.AddComponent<CatHit>();
  Load();
  GameObject& catParent = Object("cat");
  Cat& cat = catParent.AddComponent<Cat>();
  // The collider and the cat are separate objects joined by this pointer. A hit on the collider is
  // seen as `run` on the Cat of the other object.
  catCollider.GetComponent<CatHit>()->cat = &cat;

  EXPECT_EQ(DispatchWeaponHit(both, 0, {}, nullptr, kStandIns), "BreakableObject");
  EXPECT_FALSE(dogOnProp.dead);
  EXPECT_EQ(DispatchWeaponHit(dogAndCat, 0, {}, nullptr, kStandIns), "Dogs");
  EXPECT_TRUE(dog.dead);
  EXPECT_EQ(DispatchWeaponHit(catCollider, 0, {}, nullptr, kStandIns), "CatHit");
  EXPECT_TRUE(cat.run);
  EXPECT_EQ(catCollider.GetComponent<StandInDog>()->calls, 0) << "the direct receivers come before the table";
}

TEST_F(WeaponHitTest, AReceiverWithoutTheOperationIsNamedInTheLogAndHasNotTakenTheHit) {
  // Both classes are on the object, and StandInCat could take the hit. The dispatch still stops at
  // the first row whose class is present, so a failed call is reported and not handed on to the
  // next row.
  const WeaponHitReceiver table[] = {{"Mislabelled", "Death"}, {"StandInCat", "Hit"}};
  GameObject& o = Object("odd");
  o.AddComponent<Mislabelled>();
  StandInCat& cat = o.AddComponent<StandInCat>();
  Load();
  EXPECT_EQ(DispatchWeaponHit(o, 0, {}, nullptr, table), "");
  EXPECT_EQ(cat.calls, 0) << "the first receiver carried is the one meant";
  ASSERT_EQ(log.ErrorCount(), 1u);
  const std::string& line = log.Lines().back().text;
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // line begins with the class, the object's path and the operation.
  EXPECT_EQ(line.rfind("Mislabelled on \"scene/odd\": Death failed: ", 0), 0u) << line;
  EXPECT_NE(line.find("has no operation Death"), std::string::npos) << line;
}

TEST_F(WeaponHitTest, EveryReceiverOfTheGamesTableInThisBuildHasItsOperation) {
  for (const WeaponHitReceiver& r : kWeaponHitReceivers) {
    const std::string name = std::string(r.className) + "." + std::string(r.operation);
    SCOPED_TRACE(name);
    // The dogs and the cat are called directly, ahead of the table; an entry for them would never be reached.
    EXPECT_NE(r.className, "Dogs");
    EXPECT_NE(r.className, "CatHit");
    const TypeInfo* type = TypeRegistry::Get().Find(r.className);
    if (!type) continue;  // not in this build yet: the dispatch passes it by
    // The hit calls it with no arguments.
    EXPECT_TRUE(type->FindOperation(r.operation, 0) != nullptr)
        << name << " is not an operation without arguments; the table names it wrong";
  }
}

// A receiver whose class gives the hit no operation by name: only its registered call reaches it.
class TypedReceiver : public Behaviour {
  QH_OBJECT(TypedReceiver, Behaviour)
 public:
  int hits = 0;
  void TakeHit() { ++hits; }
  static void Describe(TypeBuilder<TypedReceiver>&) {}
};

TEST_F(WeaponHitTest, AClassThatRegistersItsCallInTheEnginesHooksReceivesTheHitWithoutANameLookup) {
  RegisterType<TypedReceiver>();
  const WeaponHitReceiver table[] = {{"TypedReceiver", "Hit"}};
  // The hook is keyed by class and operation name. The cast relies on the component handed in
  // being of the class named in the registration.
  engine.hooks().classCalls.Register("TypedReceiver", "Hit",
                                     [](Component& c) { static_cast<TypedReceiver&>(c).TakeHit(); });
  GameObject& o = Object("typed");
  TypedReceiver& receiver = o.AddComponent<TypedReceiver>();
  Load();
  EXPECT_EQ(DispatchWeaponHit(o, 0, {}, nullptr, table), "TypedReceiver");
  EXPECT_EQ(receiver.hits, 1);
  // TypedReceiver lists no operation "Hit", so a call by name would have logged an error as it
  // does for Mislabelled. No errors means that the registered call was used.
  EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(WeaponHitTest, AClassNameThatIsNotRegisteredIsSaidOnceAndPassedBy) {
  // "StandInDgo" differs from the registered StandInDog by two swapped letters. The dog on the
  // object is therefore never reached, and all the hits go to the cat in the next row.
  const WeaponHitReceiver table[] = {{"StandInDgo", "Death"}, {"StandInCat", "Hit"}};
  GameObject& o = Object("dog and cat");
  o.AddComponent<StandInDog>();
  StandInCat& cat = o.AddComponent<StandInCat>();
  Load();
  const std::string said =
      "class \"StandInDgo\" is called by name but is not registered; calls to it do nothing";
  for (int hit = 0; hit < 3; ++hit)
    EXPECT_EQ(DispatchWeaponHit(o, 0, {}, nullptr, table), "StandInCat");
  EXPECT_EQ(cat.calls, 3) << "the next receiver in the table takes the hits";
  EXPECT_EQ(log.Count(said), 1u) << "said at the first hit only";
  EXPECT_EQ(log.ErrorCount(), 0u) << "a class still to come is not the scene's error";

  // Another engine (a new launch) says it again: what was said belongs to the engine.
  Engine other{Services{&log, &analytics, &settings, &random}};
  GameObject& elsewhere = other.CreateObject("elsewhere");
  // The object has no receivers at all and the line is still written, so the unknown name is
  // noticed from the table and not from what the object carries. Both engines write to the same
  // log, which brings the count from 1 to 2.
  DispatchWeaponHit(elsewhere, 0, {}, nullptr, table);
  EXPECT_EQ(log.Count(said), 2u);
}

TEST_F(WeaponHitTest, EveryEngineStartsFromTheGamesRegisteredHooksAndKeepsItsChangesToItself) {
  Engine other{Services{&log, &analytics, &settings, &random}};
  for (Engine* e : {&engine, &other}) {
    EXPECT_TRUE(e->hooks().weaponHit) << "the kit's weapon hit reaches the building";
    EXPECT_TRUE(e->hooks().deathImpulseMultiplier) << "a kill may spend super power";
    EXPECT_TRUE(e->hooks().weaponPickedUp) << "a pickup shows the weapon buttons";
    EXPECT_TRUE(e->hooks().breakableDamage) << "a hit prop scores and counts";
  }
  // The hook is cleared on the second engine only; the vase below lives in the first one and must
  // still be scored.
  other.hooks().breakableDamage = nullptr;
  EXPECT_TRUE(engine.hooks().breakableDamage) << "one engine's change stays with it";
  GameObject& vase = Object("vase");
  vase.AddComponent<BreakableObject>();
  vase.AddComponent<ScoreBreakable>();
  AddController(1);
  ScoreHud hud = AddScoreHud();
  Load();
  DispatchWeaponHit(vase);
  // The vase keeps ScoreBreakable's default type, which is worth 50.
  EXPECT_EQ(hud.score->overallScore, 50) << "the game's damage ran on this engine";
}

// A breakable prop of the game: a score, an effect on a child, and a noise-source marker.
struct BreakableDamageTest : WeaponHitTest {
  ControllerScene c;
  ScoreHud hud;
  GameObject* prop = nullptr;
  GameObject* effect = nullptr;
  // SetUp runs after the constructors, so BrokeCounter is already registered when it is added
  // here. Load comes last, once the controller, the score display and the prop with its child are
  // all in place.
  void SetUp() override {
    c = AddController(10);
    hud = AddScoreHud();
    prop = &Object("radio");
    prop->AddComponent<MeshRenderer>();
    prop->AddComponent<BreakableObject>();
    prop->AddComponent<ScoreBreakable>();
    prop->AddComponent<NoiseSource>();
    prop->AddComponent<BrokeCounter>();
    effect = &Object("notes", prop);
    effect->AddComponent<ParticleSystem>();
    Load();
  }
};

TEST_F(BreakableDamageTest, AHitBreaksScoresSilencesAndCounts) {
  EXPECT_EQ(DispatchWeaponHit(*prop), "BreakableObject");
  EXPECT_EQ(prop->GetComponent<BrokeCounter>()->broke, 1);
  // The prop disappears by switching off its renderer while the object itself stays active. Its
  // child with the effect is deactivated instead.
  EXPECT_FALSE(prop->GetComponent<MeshRenderer>()->enabled());
  EXPECT_EQ(hud.score->overallScore, 50) << "a prop scores as type 1";
  EXPECT_FALSE(effect->activeSelf());
  EXPECT_TRUE(prop->activeSelf());
  EXPECT_EQ(c.controller->eliminatedNoiseSourcesCount, 1);
}

TEST_F(BreakableDamageTest, ThePropsOwnScoreTypeIsUsed) {
  // Type 3 is worth 400 where the default type gives 50, so the total shows which type was read.
  prop->GetComponent<ScoreBreakable>()->scoreNew = 3;
  DispatchWeaponHit(*prop);
  EXPECT_EQ(hud.score->overallScore, 400);
}

TEST_F(BreakableDamageTest, AMarkerRemovedByAYellMakesALaterHitCountNothing) {
  engine.Destroy(prop->GetComponent<NoiseSource>());
  // Destroy does not take the component away at once; a frame has to pass first. The assertion
  // below makes sure the marker is gone before the hit, or the test would prove nothing.
  Frames(1);
  ASSERT_EQ(prop->GetComponent<NoiseSource>(), nullptr);
  DispatchWeaponHit(*prop);
  EXPECT_EQ(c.controller->eliminatedNoiseSourcesCount, 0);
  EXPECT_EQ(prop->GetComponent<BrokeCounter>()->broke, 1) << "it still breaks";
  EXPECT_EQ(hud.score->overallScore, 50) << "and still scores";
}

TEST_F(BreakableDamageTest, EveryHitThatReachesThePropCountsAgain) {
  // Only switched-off colliders keep the kit from hitting twice; a hit that does land counts.
  DispatchWeaponHit(*prop);
  DispatchWeaponHit(*prop);
  // Neither the break nor the noise count remembers an earlier hit: two hits on one prop give 2
  // and 2.
  EXPECT_EQ(c.controller->eliminatedNoiseSourcesCount, 2);
  EXPECT_EQ(prop->GetComponent<BrokeCounter>()->broke, 2);
}

TEST_F(BreakableDamageTest, APlainPropOnlyBreaks) {
  GameObject& plain = Object("plain");
  plain.AddComponent<BreakableObject>();
  plain.AddComponent<BrokeCounter>();
  // Without ScoreBreakable and NoiseSource there is nothing to score or count, and their absence
  // is no error. The scene does have a controller and a score display, so the zeros come from the
  // prop.
  DispatchWeaponHit(plain);
  EXPECT_EQ(plain.GetComponent<BrokeCounter>()->broke, 1);
  EXPECT_EQ(hud.score->overallScore, 0);
  EXPECT_EQ(c.controller->eliminatedNoiseSourcesCount, 0);
  EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(BreakableDamageTest, WithoutAControllerTheBrokenNoiseSourceSaysItIsNotCounted) {
  // Only the shared pointer is cleared. The controller component still exists, so `c.controller`
  // can be read below to show that its count stayed at 0.
  GameController::Instance = nullptr;
  DispatchWeaponHit(*prop);
  EXPECT_EQ(prop->GetComponent<BrokeCounter>()->broke, 1) << "it still breaks";
  EXPECT_EQ(c.controller->eliminatedNoiseSourcesCount, 0);
  // The count and the score both need the controller; each says so, naming the prop.
  EXPECT_EQ(log.Count("BreakableObject on \"scene/radio\": no GameController in the scene; the broken noise "
                      "source is not counted"),
            1u);
  EXPECT_EQ(log.Count("ScoreBreakable on \"scene/radio\": no GameController in the scene; the object is not "
                      "scored"),
            1u);
  // One error for the noise count and one for the score; the break itself adds none.
  EXPECT_EQ(log.ErrorCount(), 2u);
}

TEST_F(BreakableDamageTest, TheDamageOperationIsReachableByName) {
  // The kit and scenario scripts call it through the class table.
  Value args[] = {Value(5.f), Value(Vec3{1, 0, 0}), Value(RefValue{})};
  CallResult r = CallOperation(*prop->GetComponent<BreakableObject>(), "Damage", args);
  ASSERT_TRUE(r.ok()) << r.error;
  // The noise count rises just as it does after a dispatched hit, so the call by name runs the
  // game's damage and not merely the break.
  EXPECT_EQ(c.controller->eliminatedNoiseSourcesCount, 1);
}

}  // namespace
}  // namespace qh::test
