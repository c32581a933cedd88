/*
 * Points the player's eye at a usable box and checks when the "Use" button reaches it. The fixture
 * builds and wakes the player on a floor, Item places a target ahead, and Tap makes a full press
 * and release. Input and view changes take effect when frames are stepped, so tests run frames
 * before reading the crosshair or the use count.
 */
#include "platform/kit/character_damage.h"
#include "platform/kit/counting_item.h"
#include "platform/kit/kit_rig.h"

namespace qh::test {
namespace {

struct InteractionRay : KitFixture {
  InteractionRay() {
    RegisterType<CountingItem>();
    Floor();
    BuildPlayer();
    Wake();
    Frames(3);
  }
  // A usable box straight ahead of the eye.
  CountingItem& Item(float distance = 1.5f, int layer = kInteractionLayer) {
    // The box is 0.4 m deep, so at the default distance its near face is 1.3 m from the eye.
    GameObject& o = Box("item", Eye() + Vec3{0, 0, distance}, {0.4f, 0.4f, 0.4f}, layer);
    return o.AddComponent<CountingItem>();
  }
  // The frame after the release matters: without it, a following press would look like the same
  // hold.
  void Tap() {
    Input().SetButton("Use", true);
    Frames(1);
    Input().SetButton("Use", false);
    Frames(1);
  }
};

TEST_F(InteractionRay, UsesTheItemOncePerPressHoweverLongHeld) {
  CountingItem& item = Item();
  Frames(1);
  EXPECT_EQ(fpsPlayer->crosshair, Reticle::Pickup);
  EXPECT_EQ(fpsPlayer->lookTarget.get(), &item.gameObject());
  Input().SetButton("Use", true);
  Frames(30);
  EXPECT_EQ(item.uses, 1);
  Input().SetButton("Use", false);
  Frames(2);
  Tap();
  EXPECT_EQ(item.uses, 2);
}

TEST_F(InteractionRay, IgnoresWhatTheContractExcludes) {
  struct Case {
    const char* name;
    std::function<void(CountingItem&)> spoil;
  };
  // Each entry breaks one condition on an otherwise usable item. The tag "Usable" excludes an item
  // here, despite its wording.
  std::vector<Case> cases{
      {"tagged Usable", [](CountingItem& i) { i.gameObject().tag = "Usable"; }},
      {"collider switched off", [](CountingItem& i) { i.GetComponent<Collider>()->SetEnabled(false); }},
      {"off the interaction layer", [](CountingItem& i) { i.gameObject().layer = 0; }},
      {"a character", [](CountingItem& i) { i.gameObject().AddComponent<CharacterDamage>(); }},
      {"beyond reach",
       [this](CountingItem& i) {
         i.transform().SetPosition(Eye() + Vec3{0, 0, 3});
       }},
      {"behind a wall",
       [this](CountingItem&) {
         // The wall's near face is 0.75 m from the eye, well before the item's at 1.3 m, so it
         // takes the ray first.
         Box("wall", Eye() + Vec3{0, 0, 0.8f}, {2, 2, 0.1f});
       }},
      {"looked away from",
       [this](CountingItem&) {
         look->LookAtPoint(Eye() + Vec3{1, 0, 0});
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    CountingItem& item = Item();
    c.spoil(item);
    Frames(1);
    EXPECT_EQ(fpsPlayer->crosshair, Reticle::Aim);
    Tap();
    EXPECT_EQ(item.uses, 0);
    // Removes the item and a wall if there is one, then faces +z again, so the next case starts
    // from a clear view.
    engine.Destroy(&item.gameObject());
    if (GameObject* wall = engine.FindRootByName("wall")) engine.Destroy(wall);
    look->LookAtPoint(Eye() + Vec3{0, 0, 1});
    Frames(1);
  }
}

// The press happens while looking away, so turning to the item finds the button already down. It
// takes a release and a new press to use it.
TEST_F(InteractionRay, AHeldButtonDoesNotUseAnItemThatComesIntoView) {
  CountingItem& item = Item();
  look->LookAtPoint(Eye() + Vec3{1, 0, 0});
  Input().SetButton("Use", true);
  Frames(3);
  look->LookAtPoint(item.transform().position());
  Frames(3);
  EXPECT_EQ(item.uses, 0);
  Input().SetButton("Use", false);
  Frames(1);
  Tap();
  EXPECT_EQ(item.uses, 1);
}

}  // namespace
}  // namespace qh::test
