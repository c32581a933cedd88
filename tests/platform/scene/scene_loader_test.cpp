/*
 * Loads well-formed scenes from the test data and inspects the live objects they produce. Most
 * tests start with LoadOk() and reach objects through scene ids, then compare fields, references,
 * listeners and assets with what the JSON files give. Prefab tests look at several copies of one
 * prefab side by side, to show that overrides and references stay within the right copy. The
 * lifecycle tests also depend on timing: some results must hold directly after the load and others
 * only after Frames().
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/scene/scene_test_support.h"

namespace qh::scene_test {
namespace {

using Loader = SceneFixture;

// The fixture's gadget gives a value for each kind of field, while "numbered" covers the other
// spellings of a number and the defaults of fields left out.
TEST_F(Loader, EveryValueKindLands) {
  LoadOk("values.json");
  EXPECT_EQ(engine.sceneName(), "values");
  GameObject& o = Id("gadget");
  EXPECT_EQ(o.tag, "Player");
  EXPECT_EQ(o.layer, 3);
  EXPECT_EQ(o.transform().localPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(o.transform().localEulerAngles(), (Vec3{0, 90, 0}));
  EXPECT_EQ(o.transform().localScale(), (Vec3{2, 2, 2}));

  Gadget& g = Get<Gadget>("gadget");
  EXPECT_EQ(g.count, 7);
  EXPECT_FLOAT_EQ(g.speed, 2.5f);
  EXPECT_TRUE(g.loud);
  EXPECT_EQ(g.title, "hello");
  EXPECT_EQ(g.offset, (Vec3{1, 2, 3}));
  EXPECT_EQ(g.uv, (Vec2{0.5f, 1}));
  EXPECT_EQ(g.tint, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(g.mood, Mood::Angry);
  EXPECT_EQ(g.numbers, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(g.spot.weight, 4);
  EXPECT_EQ(g.spot.offset, (Vec3{0, 1, 0}));
  // A reference inside a record field is resolved like one directly on the component.
  EXPECT_EQ(g.spot.marker.get(), &Id("hall"));

  ASSERT_TRUE(g.clip);
  EXPECT_EQ(g.clip->name, "bark");
  EXPECT_FLOAT_EQ(g.clip->length, 0.8f);
  ASSERT_TRUE(g.material);
  EXPECT_EQ(g.material->color, (Color{0, 0, 0, 1}));
  EXPECT_EQ(g.material->mainTextureOffset, (Vec2{0.5f, 0.25f}));
  AssetStore& store = AssetStore::Of(engine);
  // The field and the store must share one clip object; an equal copy would fail this comparison
  // of pointers.
  EXPECT_EQ(store.Find<AudioClip>("clip", "bark"), g.clip.get());
  ASSERT_NE(store.Find<AudioClip>("clip", "yell1"), nullptr);
  EXPECT_FLOAT_EQ(store.Find<AudioClip>("clip", "yell1")->length, 1.2f);
  // The expected path is normalized as text, so a loader result that still held "." or ".." steps
  // would not match.
  EXPECT_EQ(g.clip->file,
            (std::filesystem::path(QH_TEST_DATA) / "scenes/sounds/bark.wav").lexically_normal().string())
      << "a sound file is named from the scene file's folder";
  EXPECT_EQ(store.Find<AudioClip>("clip", "yell1")->file, "") << "a clip without a file has none";

  Gadget& numbered = Get<Gadget>("numbered");
  EXPECT_EQ(numbered.mood, Mood::Angry) << "an enumerator by number";
  EXPECT_FLOAT_EQ(numbered.speed, 3.f) << "a whole number fills a float";
  EXPECT_EQ(Id("numbered").layer, 2) << "2.0 is a whole number for the layer as for an int field";
  EXPECT_EQ(numbered.count, 1) << "fields not given keep the class's defaults";
  EXPECT_EQ(numbered.other.get(), &Id("hall")) << "#Name finds a root by its name";
}

TEST_F(Loader, ReferencesPointForwardThroughChildrenAndCoerce) {
  LoadOk("values.json");
  Gadget& g = Get<Gadget>("gadget");
  GameObject& hall = Id("hall");
  GameObject* left = hall.FindChild("left");
  GameObject* right = hall.FindChild("right");
  // Both children are dereferenced or compared below, so the test stops here if a name is not
  // found. The left one is inactive, as checked further down, and is still a valid target for a
  // reference.
  ASSERT_TRUE(left && right);
  // "#hall/right:Bell" into an object field is the Bell's object; "#hall/right" into a Bell field its Bell.
  EXPECT_EQ(g.other.get(), right);
  EXPECT_EQ(g.bell.get(), right->GetComponent<Bell>());
  ASSERT_EQ(g.others.size(), 4u);
  EXPECT_EQ(g.others[0].get(), &hall);
  EXPECT_EQ(g.others[1].get(), left);
  EXPECT_EQ(g.others[2].get(), &Id("gadget"));
  EXPECT_FALSE(g.others[3].assigned()) << "null leaves a reference unset";
  EXPECT_FALSE(left->activeSelf());
  Bell& r = *right->GetComponent<Bell>();
  // A component may refer to itself, so the target has to be found even while it is the one being
  // filled in.
  EXPECT_EQ(r.next.get(), &r);
}

// Listener 0 rings the bell and listener 1 hushes it but starts disabled, so the first Invoke()
// leaves 3. After it is enabled, the second Invoke() rings and then hushes; ending at 0 shows that
// listeners run in the order listed.
TEST_F(Loader, EventListenersCallTheirTargets) {
  LoadOk("values.json");
  Gadget& g = Get<Gadget>("gadget");
  Bell& bell = *Id("hall").FindChild("right")->GetComponent<Bell>();
  ASSERT_EQ(g.onDone.size(), 2u);
  EXPECT_TRUE(g.onDone.ListenerEnabled(0));
  EXPECT_FALSE(g.onDone.ListenerEnabled(1));
  g.onDone.Invoke();
  EXPECT_EQ(bell.rung, 3) << "the object target's Bell rang with the listed argument; Hush is switched off";
  g.onDone.SetListenerEnabled(1, true);
  g.onDone.Invoke();
  EXPECT_EQ(bell.rung, 0);
}

// Compares two placements of one crate prefab, c1 with added parts and c2 renamed and inactive,
// with "big", whose prefab is itself made from the crate.
TEST_F(Loader, PrefabPlacementsTakeOverridesAndAddComponentsAndChildren) {
  LoadOk("prefabs.json");
  GameObject& c1 = Id("c1");
  EXPECT_EQ(c1.name, "Crate");
  EXPECT_EQ(c1.tag, "Breakable");
  EXPECT_EQ(c1.transform().localPosition(), (Vec3{1, 0, 0}));
  ASSERT_EQ(c1.GetComponents<Bell>().size(), 1u) << "a listed class the prefab has sets fields on it";
  Bell& bell = *c1.GetComponent<Bell>();
  EXPECT_EQ(bell.label, "first");
  EXPECT_EQ(bell.rung, 1) << "fields the override does not give keep the prefab's values";
  ASSERT_NE(c1.GetComponent<Gadget>(), nullptr) << "any other listed class is added";
  EXPECT_EQ(c1.GetComponent<Gadget>()->count, 5);
  // The prefab's own children come first and those added by the placement follow, so the indexes
  // below depend on that order.
  ASSERT_EQ(c1.children().size(), 2u);
  EXPECT_EQ(c1.children()[0]->name, "Lid");
  EXPECT_EQ(c1.children()[1]->name, "Sticker");
  EXPECT_EQ(&Id("sticker"), c1.children()[1].get()) << "an added child's id is the scene's";

  GameObject& c2 = Id("c2");
  EXPECT_EQ(c2.name, "Other crate");
  EXPECT_FALSE(c2.activeSelf());
  // The added child's reference is resolved among the scene's ids and reaches an object outside
  // its own crate.
  EXPECT_EQ(c1.children()[1]->GetComponent<Gadget>()->other.get(), &c2);

  // Each copy's own references point into that copy, though both come from one file with one id.
  for (GameObject* copy : {&c1, &c2}) {
    Gadget* lid = copy->FindChild("Lid")->GetComponent<Gadget>();
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(lid->other.get(), copy);
    EXPECT_EQ(lid->bell.get(), copy->GetComponent<Bell>());
    ASSERT_TRUE(lid->clip) << "the prefab's assets join the scene's";
    EXPECT_EQ(lid->clip->name, "crack");
    EXPECT_EQ(lid->clip->file,
              (std::filesystem::path(QH_TEST_DATA) / "scenes/prefabs/crack.wav").lexically_normal().string())
        << "and a prefab's sound file is named from the prefab's folder";
  }
  EXPECT_EQ(engine.FindSceneId("lid"), nullptr) << "ids inside a prefab are the copy's own";
  EXPECT_EQ(engine.FindSceneId("crate"), nullptr) << "the root's id was overridden";

  GameObject& big = Id("big");
  EXPECT_EQ(big.name, "Big crate") << "a prefab made from a prefab";
  EXPECT_EQ(big.transform().localScale(), (Vec3{3, 3, 3}));
  // The bell's count differs from the crate's 1 while its label is still the crate's, so a field
  // changed on the way does not reset the others.
  EXPECT_EQ(big.GetComponent<Bell>()->rung, 9);
  EXPECT_EQ(big.GetComponent<Bell>()->label, "crate");
  EXPECT_EQ(big.FindChild("Lid")->GetComponent<Gadget>()->other.get(), &big);
}

// Two prefabs may each name the same root: the inner calls it "crate" and the outer "tall". In
// each of the three copies both names must lead to that copy's root, whatever id the placement
// gives it.
TEST_F(Loader, APrefabMadeFromAnotherAndGivingItsRootAnIdKeepsTheInnerPrefabsReferencesToTheRoot) {
  LoadOk("prefab-chain.json");
  for (const char* id : {"t1", "t2", "tall"}) {
    SCOPED_TRACE(id);
    GameObject& copy = Id(id);
    EXPECT_EQ(copy.name, "Tall crate");
    Gadget* lid = copy.FindChild("Lid")->GetComponent<Gadget>();
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(lid->other.get(), &copy) << "the inner prefab's #crate is this copy's root";
    Gadget* label = copy.FindChild("Label")->GetComponent<Gadget>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->other.get(), &copy) << "the outer prefab's #tall is this copy's root too";
    EXPECT_EQ(label->bell.get(), copy.GetComponent<Bell>()) << "and the inner prefab's root id is as good";
    ASSERT_EQ(label->others.size(), 1u);
    EXPECT_EQ(label->others[0].get(), copy.FindChild("Lid"))
        << "the outer prefab's children see the inner ids";
  }
  EXPECT_EQ(engine.FindSceneId("crate"), nullptr) << "the inner prefab's root id stays the copy's own";
}

// Two scopes meet on the same Lid: references written in the prefab resolve within the copy, while
// those written in the override resolve in the scene and can reach "key". The second copy and the
// one inside "big" show that an override stays with its own placement.
TEST_F(Loader, APlacementKeyNamingAPrefabChildSetsFieldsOnThatChildOfThisCopyOnly) {
  LoadOk("child-overrides.json");
  GameObject& c1 = Id("c1");
  EXPECT_EQ(c1.name, "Chest");
  GameObject* lid = c1.FindChild("Lid");
  ASSERT_NE(lid, nullptr);
  ASSERT_EQ(lid->GetComponents<Gadget>().size(), 1u) << "a class the child has gets the fields set on it";
  Gadget& gadget = *lid->GetComponent<Gadget>();
  EXPECT_EQ(gadget.title, "opened");
  EXPECT_EQ(gadget.count, 2) << "fields the override does not give keep the prefab's values";
  EXPECT_EQ(gadget.other.get(), &c1) << "the prefab's own references still point into this copy";
  EXPECT_EQ(gadget.bell.get(), Id("key").GetComponent<Bell>()) << "the override's references see the scene";
  ASSERT_NE(lid->GetComponent<Bell>(), nullptr) << "any other class is added";
  EXPECT_EQ(lid->GetComponent<Bell>()->label, "lid");
  GameObject* hinge = lid->FindChild("Hinge");
  ASSERT_NE(hinge, nullptr);
  EXPECT_EQ(hinge->GetComponent<Bell>()->rung, 3) << "a path of names reaches a grandchild";
  EXPECT_EQ(hinge->GetComponent<Bell>()->label, "hinge");

  GameObject* plainLid = Id("c2").FindChild("Lid");
  ASSERT_NE(plainLid, nullptr);
  EXPECT_EQ(plainLid->GetComponent<Gadget>()->title, "untitled") << "another copy keeps the prefab's values";
  EXPECT_EQ(plainLid->GetComponent<Bell>(), nullptr);
  EXPECT_EQ(plainLid->FindChild("Hinge")->GetComponent<Bell>()->rung, 0);

  GameObject& big = Id("big");
  EXPECT_EQ(big.FindChild("Lid")->GetComponent<Gadget>()->count, 4)
      << "a child of the inner prefab of a prefab made from a prefab is reached too";
  EXPECT_EQ(big.FindChild("Lid")->GetComponent<Gadget>()->other.get(), &big);
}

// A template is a prefab copy kept for spawning that stands outside the scene. The test first
// shows that it is inactive and not found by queries, then instantiates it and expects the copy to
// behave like a normal object.
TEST_F(Loader, SpawnTemplatesAreBuiltOnceAndNeverWakeOrShowInQueries) {
  LoadOk("prefabs.json");
  Frames(2);
  Gadget& spawner = Get<Gadget>("spawner");
  ASSERT_TRUE(spawner.spawn);
  GameObject& tmpl = *spawner.spawn;
  ASSERT_EQ(spawner.others.size(), 1u);
  EXPECT_EQ(spawner.others[0].get(), &tmpl) << "one template per prefab per scene";
  EXPECT_EQ(tmpl.name, "Crate");
  EXPECT_FALSE(tmpl.activeInHierarchy());
  EXPECT_EQ(spawner.clip->name, "crack");

  // The argument includes inactive objects, since c2 is inactive and still one of the three. The
  // template is inactive too, so its absence is not due to that.
  auto bells = engine.FindObjectsOfType<Bell>(true);
  EXPECT_EQ(bells.size(), 3u) << "c1, c2 and big; the template's is not a scene object";
  for (Bell* b : bells)
    EXPECT_NE(&b->gameObject(), &tmpl);
  // Held by reference, so the second count below sees entries added after this point.
  auto& journal = test::Journal();
  // Bells log under their label: c1's is labelled "first" and c2 is inactive, which leaves big's
  // bell as the single "crate" entry.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "crate.Awake"), 1)
      << "big's bell woke; the template's did not";
  EXPECT_EQ(tmpl.FindChild("Lid")->GetComponent<Gadget>()->other.get(), &tmpl);

  GameObject& copy = engine.Instantiate(tmpl);
  EXPECT_TRUE(copy.activeInHierarchy());
  // The copy wakes inside Instantiate(), since no frame has run since the first count.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "crate.Awake"), 2) << "a copy wakes";
  EXPECT_EQ(copy.FindChild("Lid")->GetComponent<Gadget>()->other.get(), &copy);
  Frames(1);
  EXPECT_TRUE(spawner.spawn) << "the template lives as long as the scene";
}

// Awake entries are there as soon as the load returns, while Start waits for the first frame. The
// sleeping object logs nothing until it is activated, and then its Awake comes within SetActive().
TEST_F(Loader, EveryComponentWakesWithItsFieldsSetBeforeAnyStarts) {
  LoadOk("lifecycle.json");
  EXPECT_EQ(test::Journal(), (std::vector<std::string>{"a.Awake", "b.Awake"}));
  Bell& a = Get<Bell>("a");
  EXPECT_EQ(a.nextSeenOnAwake, "b") << "a reference to a later object is set before the creation calls";
  EXPECT_TRUE(a.clipSeenOnAwake) << "the scene's assets are in the store when it wakes";
  Frames(1);
  EXPECT_EQ(test::Journal(), (std::vector<std::string>{"a.Awake", "b.Awake", "a.Start", "b.Start"}));
  Id("sleeping").SetActive(true);
  EXPECT_EQ(test::Journal().back(), "sleeping.Awake");
}

TEST_F(Loader, ALaterLoadReplacesTheSceneAndItsReferencesReadUnset) {
  LoadOk("values.json");
  Ref<Gadget> gadget(Get<Gadget>("gadget"));
  Ref<AudioClip> clip = gadget->clip;
  Ref<GameObject> hall(Id("hall"));
  // Checked before the second load, so that the references reading as unset afterwards means they
  // were cleared, not that they were never set.
  ASSERT_TRUE(gadget && clip && hall);
  LoadOk("second.json");
  EXPECT_EQ(engine.sceneName(), "second");
  EXPECT_FALSE(gadget);
  EXPECT_FALSE(clip);
  EXPECT_FALSE(hall);
  EXPECT_EQ(engine.FindSceneId("hall"), nullptr);
  EXPECT_EQ(engine.roots().size(), 1u);
  AssetStore& store = AssetStore::Of(engine);
  EXPECT_EQ(store.Find("clip", "bark"), nullptr);
  EXPECT_NE(store.Find("clip", "door"), nullptr);
}

// The scene loaded by name is inspected only after a frame has run. The builder is then called
// directly, because it returns its error as text: one for a file that does not exist, one for a
// name that would leave the folder. Neither may disturb the current scene.
TEST_F(Loader, LoadsByNameThroughTheFolderBuilder) {
  engine.SetSceneBuilder(SceneFolderBuilder(SceneData()));
  ASSERT_TRUE(engine.LoadScene("second"));
  Frames(1);
  EXPECT_EQ(engine.sceneName(), "second");
  ASSERT_TRUE(engine.FindSceneId("door"));

  auto builder = SceneFolderBuilder(SceneData());
  std::string error = builder(engine, "no-such-scene");
  EXPECT_NE(error.find("no-such-scene.json"), std::string::npos) << error;
  EXPECT_NE(builder(engine, "../values").find("refused"), std::string::npos);
  EXPECT_EQ(engine.sceneName(), "second");
  EXPECT_TRUE(engine.FindSceneId("door"));
}

}  // namespace
}  // namespace qh::scene_test
