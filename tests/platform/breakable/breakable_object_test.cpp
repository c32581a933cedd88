/*
 * Breaks a vase and checks what is left: which renderers and colliders stay enabled, what is
 * spawned, which sound plays and whether the object hears "Broke". The fixture clears the engine's
 * damage hook, so Damage breaks the object by itself unless a test installs a hook. The outcome
 * then turns on brokenVersion, which may be another object, the vase itself or unset, and on
 * breakClip.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/breakable/breakable_object.h"
#include "platform/core/test_support.h"
#include "platform/physics/colliders.h"
#include "platform/render/render_state.h"

namespace qh::test {
namespace {

// Counts the "Broke" messages its object receives.
class BrokeListener : public Behaviour {
  QH_OBJECT(BrokeListener, Behaviour)
 public:
  int broke = 0;
  void Broke() { ++broke; }
  // Publishes the method under the name "Broke", by which the message finds it; the fixture
  // registers the type before any vase is made.
  static void Describe(TypeBuilder<BrokeListener>& t) { t.Operation("Broke", &BrokeListener::Broke); }
};

// The arguments of one hook call, kept so a test can compare them after Damage returns. The object
// and the attacker are compared by address and not owned.
struct HookCall {
  BreakableObject* object = nullptr;
  float damage = 0;
  Vec3 direction{};
  GameObject* attacker = nullptr;
};
// Kept at file level because the hook is a plain function and carries no state of its own. The
// fixture resets only the counter, so this record means something only once hookCalls is above
// zero.
HookCall lastHookCall;
int hookCalls = 0;
// Only records and never calls Break, so a vase hit through this hook stays whole.
void RecordingHook(BreakableObject& object, float damage, Vec3 direction, Ref<GameObject> attacker) {
  ++hookCalls;
  lastHookCall = {&object, damage, direction, attacker.get()};
}

struct BreakableTest : EngineFixture {
  BreakableTest() {
    RegisterType<BrokeListener>();
    engine.hooks().breakableDamage = nullptr;  // the package alone, without the game's damage
    hookCalls = 0;
  }

  // A vase with a mesh and a collider of its own and on a child.
  GameObject& Vase() {
    // The pose is away from the origin and turned, so pieces spawned at a default pose would fail
    // the checks.
    GameObject& vase = engine.CreateObject("vase");
    vase.transform().SetPosition({1, 2, 3});
    vase.transform().SetEulerAngles({0, 90, 0});
    vase.AddComponent<MeshRenderer>();
    vase.AddComponent<BoxCollider>();
    // The child shows whether breaking reaches the whole hierarchy and not just the object that
    // holds the BreakableObject.
    GameObject& handle = engine.CreateObject("handle", &vase);
    handle.AddComponent<MeshRenderer>();
    handle.AddComponent<BoxCollider>().size = {0.1f, 0.3f, 0.1f};
    vase.AddComponent<BreakableObject>();
    vase.AddComponent<BrokeListener>();
    return vase;
  }
  AudioClip& Clip(const std::string& name) {
    auto clip = std::make_unique<AudioClip>();
    clip->name = name;
    clip->length = 1;
    return static_cast<AudioClip&>(AssetStore::Of(engine).Add("clip", std::move(clip)));
  }
};

TEST_F(BreakableTest, BreakingSwapsInThePiecesAtTheObjectsPoseAndHidesIt) {
  GameObject& shards = engine.CreateTemplate("shards");
  GameObject& vase = Vase();
  auto& breakable = *vase.GetComponent<BreakableObject>();
  breakable.brokenVersion = &shards;
  breakable.breakClip = &Clip("crash");

  // Zero damage and no attacker: with no hook installed even this hit breaks the object.
  breakable.Damage(0, {}, nullptr);

  // The copy is found by its "(Clone)" suffix, which tells it from the template "shards".
  GameObject* pieces = engine.FindRootByName("shards(Clone)");
  ASSERT_NE(pieces, nullptr);
  EXPECT_TRUE(pieces->activeInHierarchy());
  EXPECT_EQ(pieces->transform().position(), (Vec3{1, 2, 3}));
  EXPECT_NEAR(pieces->transform().eulerAngles().y, 90, 1e-3);
  for (Renderer* r : vase.transform().GetComponentsInChildren<Renderer>(true))
    EXPECT_FALSE(r->enabled()) << r->gameObject().name;
  const auto colliders = vase.transform().GetComponentsInChildren<Collider>(true);
  // Without this count an empty list would pass the loop below unchecked.
  ASSERT_EQ(colliders.size(), 2u);
  for (Collider* c : colliders)
    EXPECT_FALSE(c->enabled()) << c->gameObject().name << ": the pieces stand in for it now";
  EXPECT_EQ(AudioSystem::Of(engine).PlayCount("crash"), 1);
  ASSERT_NE(vase.GetComponent<AudioSource>(), nullptr) << "a source is added when the prop has none";
  EXPECT_EQ(vase.GetComponent<BrokeListener>()->broke, 1);
}

TEST_F(BreakableTest, AnObjectThatIsItsOwnBrokenFormStaysAsItIs) {
  GameObject& vase = Vase();
  AudioSource& own = vase.AddComponent<AudioSource>();
  auto& breakable = *vase.GetComponent<BreakableObject>();
  // Naming itself as the broken form is the special case: nothing is cloned or hidden, but the
  // sound and the message still come.
  breakable.brokenVersion = &vase;
  breakable.breakClip = &Clip("thud");
  size_t rootsBefore = engine.roots().size();

  breakable.Break();

  EXPECT_EQ(engine.roots().size(), rootsBefore) << "nothing spawned";
  EXPECT_TRUE(vase.GetComponent<MeshRenderer>()->enabled());
  const auto colliders = vase.transform().GetComponentsInChildren<Collider>(true);
  ASSERT_EQ(colliders.size(), 2u);
  for (Collider* c : colliders)
    EXPECT_TRUE(c->enabled()) << c->gameObject().name << ": it still stands in the way";
  // Comparing the whole list also proves that no second source was added beside its own.
  EXPECT_EQ(vase.GetComponents<AudioSource>(), std::vector<AudioSource*>{&own}) << "its own source plays";
  EXPECT_EQ(AudioSystem::Of(engine).PlayCount("thud"), 1);
  EXPECT_EQ(vase.GetComponent<BrokeListener>()->broke, 1);
}

TEST_F(BreakableTest, WithoutPiecesOrSoundItStillVanishesAndSaysSo) {
  GameObject& vase = Vase();
  size_t rootsBefore = engine.roots().size();
  // Neither brokenVersion nor breakClip is set here, so hiding the vase and sending the message
  // must not depend on them.
  vase.GetComponent<BreakableObject>()->Break();
  EXPECT_EQ(engine.roots().size(), rootsBefore);
  EXPECT_FALSE(vase.GetComponent<MeshRenderer>()->enabled());
  EXPECT_EQ(vase.GetComponent<AudioSource>(), nullptr);
  EXPECT_EQ(vase.GetComponent<BrokeListener>()->broke, 1);
}

TEST_F(BreakableTest, AnInstalledHookDecidesWhatAHitDoes) {
  GameObject& vase = Vase();
  GameObject& player = engine.CreateObject("player");
  // Installed after the fixture's constructor, which clears the hook for each test.
  engine.hooks().breakableDamage = &RecordingHook;
  auto& breakable = *vase.GetComponent<BreakableObject>();

  breakable.Damage(12.5f, {0, 0, 1}, &player);

  EXPECT_EQ(hookCalls, 1);
  EXPECT_EQ(lastHookCall.object, &breakable);
  // An exact comparison works because the damage is handed on unchanged.
  EXPECT_EQ(lastHookCall.damage, 12.5f);
  EXPECT_EQ(lastHookCall.direction, (Vec3{0, 0, 1}));
  EXPECT_EQ(lastHookCall.attacker, &player);
  EXPECT_EQ(vase.GetComponent<BrokeListener>()->broke, 0) << "breaking is the hook's to call";
}

}  // namespace
}  // namespace qh::test
