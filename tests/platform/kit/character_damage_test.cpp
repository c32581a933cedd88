/*
 * Kills, spares and blasts characters, then reads back hit points, death count and body velocity.
 * Character builds a thug while it is inactive, wires a counter to its death event and returns it
 * live, so a test can change its fields before the first blow. ApplyDamage settles the death at
 * once, but the push waits for later frames, which is why tests step the engine between a blow and
 * a velocity check. The fixture's hook supplies the multiplier for that push and counts how often
 * it was asked.
 */
#include "platform/kit/character_damage.h"
#include "platform/kit/explosion.h"
#include "platform/kit/kit_rig.h"
#include "platform/kit/npc_controller.h"

namespace qh::test {
namespace {

// A listener whose operation is bound by the text "Count", so the type must be registered, and the
// name published in Describe, before AddListener can find it. The fixture's constructor does the
// registering.
class DeathCounter : public Behaviour {
  QH_OBJECT(DeathCounter, Behaviour)
 public:
  int deaths = 0;
  void Count() { ++deaths; }
  static void Describe(TypeBuilder<DeathCounter>& t) { t.Operation("Count", &DeathCounter::Count); }
};

struct Damage : KitFixture {
  int hookCalls = 0;
  float multiplier = 100;

  Damage() {
    RegisterType<DeathCounter>();
    // The lambda reads multiplier when it is called, so a test may change the value after
    // construction and the next death uses it.
    engine.hooks().deathImpulseMultiplier = [this](Engine&) {
      ++hookCalls;
      return multiplier;
    };
  }
  // A character standing in the air, so nothing but the impulse moves it sideways.
  CharacterDamage& Character(DeathCounter*& counter) {
    GameObject& o = engine.CreateObject("thug");
    // Kept inactive until the fields and the death listener are set, so activation finds a
    // complete character.
    o.SetActive(false);
    o.transform().SetPosition({0, 10, 0});
    o.AddComponent<CapsuleCollider>();
    auto& body = o.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.mass = 2;
    auto& damage = o.AddComponent<CharacterDamage>();
    damage.hitPoints = 40;
    counter = &o.AddComponent<DeathCounter>();
    EXPECT_EQ(damage.onDeath.AddListener(counter, "Count"), "");
    o.AddComponent<NpcController>().huntPlayer = true;
    o.SetActive(true);
    return damage;
  }
};

// Follows one thug through a wound, a fatal blow and a blow after death. With 40 hit points the
// first 30 leaves 10 and the second kills. The three cases show that a weapon death asks the hook
// for its multiplier, while an explosion ignores it: 3 x 100 / 2 = 150 against 3 / 2 = 1.5,
// although the multiplier is 100 in both.
TEST_F(Damage, DeathFiresOnceGoesLimpAndTakesTheImpulseLater) {
  struct Case {
    const char* name;
    bool explosion;
    float multiplier;
    float expectVx;  // direction x 3 force x multiplier / mass 2
    int expectHookCalls;
  };
  for (Case c : {Case{"weapon, super power", false, 100, 150, 1},
                 Case{"weapon, none left", false, 1, 1.5f, 1}, Case{"explosion", true, 100, 1.5f, 0}}) {
    SCOPED_TRACE(c.name);
    // Drops the previous case's thug, so its body and counter cannot affect this one.
    engine.UnloadScene();
    hookCalls = 0;
    multiplier = c.multiplier;
    DeathCounter* counter = nullptr;
    CharacterDamage& thug = Character(counter);
    Rigidbody* body = thug.GetComponent<Rigidbody>();
    Frames(2);

    thug.ApplyDamage(30, {1, 0, 0}, {-2, 10, 0}, {}, true, c.explosion, {}, 3);
    EXPECT_FALSE(thug.dead);
    EXPECT_EQ(counter->deaths, 0);
    // The fatal direction has length 2, yet the expected speed is that of a unit vector: 3 x 100 /
    // 2 = 150, not 300. The length must not scale the push.
    thug.ApplyDamage(30, {2, 0, 0}, {-2, 10, 0}, {}, true, c.explosion, {}, 3);
    EXPECT_TRUE(thug.dead);
    EXPECT_EQ(counter->deaths, 1);
    // The body has to stop being kinematic, or the later impulse could not move it.
    EXPECT_FALSE(body->isKinematic);
    EXPECT_FALSE(thug.GetComponent<NpcController>()->enabled());
    EXPECT_EQ(hookCalls, 0) << "asked before the delay";
    Frames(1);  // under 0.02 s
    EXPECT_NEAR(body->velocity().x, 0, 1e-4f);
    Frames(2);
    EXPECT_EQ(hookCalls, c.expectHookCalls);
    EXPECT_NEAR(body->velocity().x, c.expectVx, c.expectVx * 1e-3f);

    // A blow to a dead character must neither raise the event again nor ask the hook for a second
    // push.
    thug.ApplyDamage(30, {1, 0, 0}, {}, {}, true, c.explosion, {}, 3);
    Frames(3);
    EXPECT_EQ(counter->deaths, 1);
    EXPECT_EQ(hookCalls, c.expectHookCalls);
  }
}

TEST_F(Damage, ASwitchedOffDeathListenerIsNotCalled) {
  DeathCounter* counter = nullptr;
  CharacterDamage& thug = Character(counter);
  // Index 0 is the listener that Character added, the first one on this event.
  thug.onDeath.SetListenerEnabled(0, false);
  thug.ApplyDamage(100, {1, 0, 0}, {}, {}, true, false, {}, 1);
  EXPECT_TRUE(thug.dead);
  EXPECT_EQ(counter->deaths, 0);
}

TEST_F(Damage, AnExplosionHurtsByDistanceAndPushesLooseBodies) {
  DeathCounter* counter = nullptr;
  CharacterDamage& near = Character(counter);
  near.hitPoints = 1000;
  // The crate lies 2 m beyond the blast on the +x side, so a push away from the centre shows as
  // positive x velocity. Its gravity is off, so it stays level with the blast.
  GameObject& crate = Box("crate", {3, 10, 0}, {0.5f, 0.5f, 0.5f});
  crate.AddComponent<Rigidbody>().useGravity = false;
  Frames(2);
  GameObject& blast = engine.CreateObject("blast");
  blast.transform().SetPosition({1, 10, 0});
  auto& e = blast.AddComponent<Explosion>();
  e.radius = 4;
  e.damage = 200;
  Frames(2);
  EXPECT_TRUE(e.exploded);
  // The loss falls off linearly with distance. The thug stands 1 m from the blast with radius 4,
  // so it loses 200 x 0.75 = 150 and keeps 850.
  EXPECT_NEAR(near.hitPoints, 1000 - 200 * (1 - 1.f / 4), 1e-3f);
  EXPECT_GT(crate.GetComponent<Rigidbody>()->velocity().x, 0);
  Seconds(e.lifetime + 0.1);
  EXPECT_EQ(engine.FindRootByName("blast"), nullptr);
}

TEST_F(Damage, AnExplosionHurtsACharacterOnceHoweverManyCollidersAndHurtsThePlayer) {
  DeathCounter* counter = nullptr;
  CharacterDamage& thug = Character(counter);
  thug.hitPoints = 1000;
  // An arm as far from the blast as the body, so a second hit would take as much again.
  GameObject& arm = engine.CreateObject("arm", &thug.gameObject());
  arm.transform().SetLocalPosition({1, 1, 0});
  arm.AddComponent<BoxCollider>().size = {0.2f, 0.2f, 0.2f};
  Floor();
  BuildPlayer();
  Wake();
  Frames(5);
  struct Case {
    const char* name;
    Vec3 blastAt;
    float distance;  // from the blast to the nearest of its colliders
    float* hitPoints;
  };
  // Taken after the player has had frames to settle, so the blast lands 2 m from where it really
  // stands. The thug is about 9 m higher, outside a radius of 4, so neither blast touches the
  // other case's target.
  const Vec3 playerAt = player->transform().position();
  for (Case c : {Case{"character", {1, 10, 0}, 1, &thug.hitPoints},
                 Case{"player", playerAt + Vec3{2, 0, 0}, 2, &fpsPlayer->hitPoints}}) {
    SCOPED_TRACE(c.name);
    const float before = *c.hitPoints;
    GameObject& blast = engine.CreateObject("blast");
    blast.transform().SetPosition(c.blastAt);
    auto& e = blast.AddComponent<Explosion>();
    e.radius = 4;
    e.damage = 40;
    Frames(2);
    ASSERT_TRUE(e.exploded);
    // The character loses 40 x (1 - 1/4) = 30, and a hit counted again for the arm would make it
    // 60. The player loses 40 x (1 - 2/4) = 20.
    EXPECT_NEAR(*c.hitPoints, before - e.damage * (1 - c.distance / e.radius), 1e-3f);
  }
}

}  // namespace
}  // namespace qh::test
