/*
 * Checks what happens when food and drink are used up: which sound plays, what is reported, when
 * the item leaves the table, and the burp that follows once a table is bare. The fixture puts the
 * sounds on one object and the items under a table; after Load() a test uses items and steps
 * through frames, because an item is removed at the end of a frame and not inside Use().
 */
#include <gtest/gtest.h>

#include <string>

#include "neighbours/food.h"
#include "neighbours/neighbours_fixture.h"

namespace qh::test {
namespace {

// The scene's eating sounds beside the controller, and a kitchen table with its spread.
struct FoodTest : NeighboursFixture {
  Food* food = nullptr;
  GameObject* table = nullptr;

  FoodTest() {
    GameObject& sounds = Object("food");
    sounds.AddComponent<AudioSource>().playOnAwake = false;
    food = &sounds.AddComponent<Food>();
    food->chomp = &Clip("chomp", 0.8f);
    food->glup = &Clip("glup", 0.6f);
    food->burp = &Clip("burp", 1);
    table = &Object("kitchen");
    table->AddComponent<RoomFood>();
  }
  // Items hang under the table, so that its RoomFood can tell when none is left.
  FoodObj& Item(const std::string& name, bool drink) {
    FoodObj& item = Object(name, table).AddComponent<FoodObj>();
    item.drink = drink;
    return item;
  }
  int Played(const std::string& clip) { return AudioSystem::Of(engine).PlayCount(clip); }
};

TEST_F(FoodTest, TheControllerFindsTheScenesEatingSounds) {
  Load();
  // The fixture assigns neither this nor the source, so both must have been found while loading.
  EXPECT_EQ(controller->food.get(), food);
  EXPECT_EQ(food->source.get(), food->GetComponent<AudioSource>());
}

TEST_F(FoodTest, FoodIsChewedAndDrinkGulpedBothAreReportedAndGoneFromTheNextFrame) {
  struct Case {
    bool drink;
    const char* sound;
    const char* other;
  };
  for (Case c : {Case{false, "chomp", "glup"}, Case{true, "glup", "chomp"}}) {
    SCOPED_TRACE(c.sound);
    // Cleared for each case, so the report expected below is this item's own.
    analytics = {};
    FoodObj& item = Item(std::string("item ") + c.sound, c.drink);
    // Keeps the table from becoming bare, which would bring a burp into the play counts.
    Item("another", false);
    Load();
    // Play counts run on through the cases: in the second one chomp already stands at 1, so only
    // the increase is compared.
    const int before = Played(c.sound), otherBefore = Played(c.other);
    item.Use();
    EXPECT_EQ(Played(c.sound), before + 1);
    EXPECT_EQ(Played(c.other), otherBefore);
    EXPECT_EQ(analytics.Count("Eating Food"), 1u);
    Frames(1);
    EXPECT_EQ(table->FindChild(std::string("item ") + c.sound), nullptr);
    EXPECT_NE(table->FindChild("another"), nullptr);
    EXPECT_EQ(Played("burp"), 0) << "the table is not empty yet";
    scene.SetActive(false);
  }
}

TEST_F(FoodTest, TheLastItemOfATableBringsOneBurpASecondAndAHalfLater) {
  FoodObj& sandwich = Item("sandwich", false);
  FoodObj& milk = Item("milk", true);
  Load();
  sandwich.Use();
  // Longer than the burp's delay, which shows that one item left on the table is enough to hold it
  // back.
  Wait(2);
  milk.Use();
  EXPECT_EQ(Played("glup"), 1) << "at once";
  Frames(1);  // the milk is gone at the end of this frame; the table sees itself empty on the next
  Frames(1);
  ASSERT_TRUE(table->GetComponent<RoomFood>()->eat);
  Wait(1.25);
  EXPECT_EQ(Played("burp"), 0);
  Wait(0.25);
  EXPECT_EQ(Played("burp"), 1);
  Wait(10);
  EXPECT_EQ(Played("burp"), 1) << "a table burps once";
}

TEST_F(FoodTest, ATableThatStartsBareBurpsASecondAndAHalfIntoTheScene) {
  Load();
  Wait(1.25);
  EXPECT_EQ(Played("burp"), 0);
  Wait(0.25);
  EXPECT_EQ(Played("burp"), 1);
}

TEST_F(FoodTest, WithoutEatingSoundsTheItemIsStillEatenAndTheGapIsSaid) {
  FoodObj& apple = Item("apple", false);
  Load();
  // Loading fills this field, so it has to be cleared afterwards.
  controller->food = nullptr;
  apple.Use();
  Frames(1);
  EXPECT_EQ(table->FindChild("apple"), nullptr);
  EXPECT_EQ(analytics.Count("Eating Food"), 1u);
  EXPECT_EQ(log.Count("FoodObj on \"scene/kitchen/apple\": the GameController has no food; the item is eaten "
                      "without a sound"),
            1u);
}

}  // namespace
}  // namespace qh::test
