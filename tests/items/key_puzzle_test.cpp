/*
 * Follows the key from the neighbour's hand to the locks, with two smaller puzzles, the crowbar
 * lid and the blackened weapon model, on the same fixture. EnableKeyHand() readies the hand,
 * ChangeGiving() sends it out or back, and Key::Use() passes the key to the KeyManager, which
 * shows the icons and is asked again when a lock is used. The game controller is the link through
 * which these parts find one another. Tests add their own objects first and then call Load(),
 * after which time passes through Wait() and Frames(). KeyManager::keyHave is static, so it
 * outlives a scene and has to be reset by the next one.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "building/building_fixture.h"
#include "items/box_cap.h"
#include "items/key_hand_ik.h"
#include "items/keys.h"
#include "items/object_locked.h"
#include "platform/animation/animator_component.h"
#include "platform/render/render_state.h"
#include "player/hand_ik.h"
#include "player/player_weapons.h"
#include "progress/game_controller.h"

namespace qh::test {
namespace {

// A game controller, the key state with its two icons and sound, and the senior neighbour with his key.
struct KeyPuzzleTest : BuildingFixture {
  GameController* controller = nullptr;
  KeyManager* keys = nullptr;
  GameObject* icon0 = nullptr;
  GameObject* icon1 = nullptr;
  KeyHandIK* hand = nullptr;
  HandIK* hands = nullptr;
  MoveHead* head = nullptr;
  Animator* animator = nullptr;
  GameObject* key = nullptr;
  GameObject* hook = nullptr;
  GameObject* hint = nullptr;
  Transform* rest = nullptr;
  Transform* out = nullptr;

  // The parts are joined by hand here, but Load() is left to the tests, so they can still add
  // doors, lids or models before the scene starts.
  KeyPuzzleTest() {
    controller = &Object("gc").AddComponent<GameController>();
    GameObject& hud = Object("hud");
    keys = &hud.AddComponent<KeyManager>();
    AudioSource& source = hud.AddComponent<AudioSource>();
    source.playOnAwake = false;
    keys->source = &source;
    keys->keyTake = &Clip("key-take");
    keys->unlock = &Clip("unlock");
    icon0 = &Object("icon0", &hud);
    icon1 = &Object("icon1", &hud);
    // Both icons start hidden, so finding them shown later proves that taking the key did it.
    icon0->SetActive(false);
    icon1->SetActive(false);
    keys->sprite1 = icon0;
    keys->sprite2 = icon1;

    GameObject& senior = Object("senior");
    animator = &senior.AddComponent<Animator>();
    animator->controller = Controller();
    hands = &senior.AddComponent<HandIK>();
    head = &senior.AddComponent<MoveHead>();
    // The opposite of what EnableKeyHand() should leave behind; otherwise the check that the head
    // is freed would pass without any work done.
    head->dis = true;
    hand = &senior.AddComponent<KeyHandIK>();
    GameObject& left = Object("left-target", &senior);
    rest = &Object("a", &senior).transform();
    out = &Object("b", &senior).transform();
    // b differs from the rest point in both place and rotation, so a test can tell whether the
    // hand followed each. With a at the origin, the z of the hand runs from 0 to 1 and shows how
    // far out it is.
    out->SetPosition({0, 1, 1});
    out->SetLocalEulerAngles({0, 90, 0});
    hand->left = &left.transform();
    hand->a = rest;
    hand->b = out;
    // Fast enough to arrive within Wait(2), yet slow enough that two frames of 0.1 s leave the
    // hand between a and b; the reversal test depends on both.
    hand->speed = 1.5f;
    hook = &Object("key1", &senior);
    key = &Object("key2", &senior);
    // Hidden until EnableKeyHand() swaps it in for the one on the hook, key1.
    key->SetActive(false);
    key->AddComponent<Key>();
    hint = &Object("sprite", &senior);
    hand->key1 = hook;
    hand->key2 = key;
    hand->sprite = hint;
  }

  // The smallest controller with a bool named Silent, the parameter the key hand sets. No
  // transitions are given, so the tests read the parameter and not the state. A failed parse is
  // reported through EXPECT, which does not stop the test.
  AnimatorControllerAsset* Controller() {
    const char* kSenior = R"({ "parameters": { "Silent": "bool" },
      "layers": [ { "name": "Base", "default": "Noisy", "states": { "Noisy": 1, "Quiet": 1 } } ] })";
    std::string error;
    auto parsed =
        AssetKinds::Get().ByBlockKey("animators")->parse("senior", nlohmann::json::parse(kSenior), error);
    EXPECT_TRUE(parsed) << error;
    return dynamic_cast<AnimatorControllerAsset*>(&AssetStore::Of(engine).Add("animator", std::move(parsed)));
  }

  // Returns the door and hands the lock back through the reference. The lock is an object of its
  // own because using it deactivates that object, while the door must stay active to swing.
  // Position follows the number, z = 20 + 10 * num, so lock 0 has its door at z 20 and lock 1
  // would have it at 30, clear of each other.
  HingedDoor LockedDoor(UnlockDoor*& lock, int num, const std::string& name) {
    HingedDoor h = Hinged(name, {0, 0, 20.f + 10.f * static_cast<float>(num)});
    lock = &Object(name + "-lock").AddComponent<UnlockDoor>();
    lock->num = num;
    lock->door = h.door;
    return h;
  }
  Transform& Left() const { return *hand->left; }
};

TEST_F(KeyPuzzleTest, ANewKeyManagerStartsWithoutTheKey) {
  // Set before Load() on purpose: the static still holds the old value when the new scene starts,
  // and starting must clear it.
  KeyManager::keyHave = true;  // taken in the last game of this run
  Load();
  EXPECT_FALSE(KeyManager::keyHave);
  EXPECT_EQ(controller->keyManager.get(), keys) << "the controller finds the scene's key manager";
}

TEST_F(KeyPuzzleTest, HandingTheKeyOverRunsItsFiveStepsAndTheHandGoesOutWithTheDoor) {
  Load();
  EXPECT_FALSE(animator->GetBool("Silent"));
  // The swap and the flags are checked with no frame in between, so they must be done inside the
  // call itself.
  hand->EnableKeyHand();
  EXPECT_TRUE(hands->dis) << "his hands leave their fixed goals";
  EXPECT_FALSE(head->dis) << "his head turns to the player";
  EXPECT_TRUE(hand->silent);
  EXPECT_FALSE(hand->dis);
  EXPECT_TRUE(animator->GetBool("Silent"));
  EXPECT_FALSE(hook->activeSelf());
  EXPECT_TRUE(key->activeSelf());
  EXPECT_FALSE(hint->activeSelf());
  EXPECT_EQ(log.ErrorCount(), 0u);

  hand->ChangeGiving();  // his door opens
  Wait(2);
  EXPECT_TRUE(NearlyEqual(Left().position(), out->position())) << "held out through the door";
  EXPECT_LT(Quat::Angle(Left().rotation(), out->rotation()), 1e-3f);
  // The animator's goal is read one frame after the hand has arrived, at full weight, so the arm
  // reaches b itself and not a blend with the animation.
  Frames(1);
  EXPECT_TRUE(NearlyEqual(animator->GetIKPosition(AvatarIKGoal::LeftHand), out->position()));
  EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1);
  EXPECT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::LeftHand), 1);
}

TEST_F(KeyPuzzleTest, TheHandReversesWhileMovingAndAOneShotChangeIsHonouredOnce) {
  Load();
  hand->EnableKeyHand();
  hand->ChangeGiving();
  // 0.2 s in all, which stops the hand part of the way. The ASSERTs guard this, since a hand
  // already at b would make the reversal below prove nothing.
  Frames(2, 0.1);
  Vec3 partWay = Left().position();
  ASSERT_GT(partWay.z, 0.01f);
  ASSERT_LT(partWay.z, 0.99f) << "still on its way out";
  hand->ChangeGiving();  // the door closes before the hand got there
  // Progress starts from zero again for the way back; the direction is held apart from it, in
  // giveKey.
  EXPECT_EQ(hand->t, 0);
  EXPECT_FALSE(hand->giveKey);
  Wait(2);
  EXPECT_TRUE(NearlyEqual(Left().position(), rest->position())) << "back at rest";
  // A frame consumes the flag and flips giveKey from false to true. If the flag stayed set, the
  // second frame would flip it back to false.
  hand->change = true;  // the scene's one-shot request
  Frames(1);
  EXPECT_FALSE(hand->change);
  EXPECT_TRUE(hand->giveKey);
  Frames(1);
  EXPECT_TRUE(hand->giveKey) << "honoured once";
}

TEST_F(KeyPuzzleTest, TakingTheKeyBringsTheHandHomeForGoodAndAUsedKeyIsGone) {
  Load();
  hand->EnableKeyHand();
  hand->ChangeGiving();
  Wait(2);
  // A Ref turns false once its object is destroyed, whereas the plain key pointer would dangle, so
  // the later check must go through this one.
  Ref<GameObject> taken(key);
  key->GetComponent<Key>()->Use();
  EXPECT_TRUE(KeyManager::keyHave);
  EXPECT_FALSE(hand->giveKey) << "the hand goes back";
  EXPECT_EQ(hand->t, 0);
  EXPECT_TRUE(icon0->activeSelf() && icon1->activeSelf()) << "both key icons shown";
  EXPECT_EQ(Played("key-take"), 1);
  // Destruction is checked after a frame, not straight after Use().
  Frames(1);
  EXPECT_FALSE(taken) << "a key is taken once: there is nothing left to use a second time";
  Wait(1);
  EXPECT_TRUE(hand->dis) << "back at rest with the key taken: the key hand is done";
  Vec3 home = Left().position();
  // Once the hand is done, a door opening must no longer move it. The position is compared
  // exactly, so even a slight drift fails.
  hand->ChangeGiving();  // the door opens again
  Wait(2);
  EXPECT_EQ(Left().position(), home);
  EXPECT_EQ(Played("key-take"), 1);
}

TEST_F(KeyPuzzleTest, AKeyWithoutAKeyManagerStaysInTheHand) {
  Load();
  // Cleared after Load(), because loading is what fills it in. Use() must then log one error and
  // keep the key, or the player would lose it without having it counted.
  controller->keyManager = nullptr;
  key->SetActive(true);
  key->GetComponent<Key>()->Use();
  Frames(1);
  EXPECT_TRUE(key->GetComponent<Key>());
  EXPECT_FALSE(KeyManager::keyHave);
  EXPECT_EQ(log.ErrorCount(), 1u);
}

TEST_F(KeyPuzzleTest, ALockWithoutTheKeyStaysAndWithItOpensItsDoorForGoodOnce) {
  UnlockDoor* lock = nullptr;
  HingedDoor order = LockedDoor(lock, 0, "order");
  Load();
  lock->Use();
  EXPECT_TRUE(lock->gameObject().activeSelf());
  EXPECT_FALSE(order.door->opening);
  EXPECT_EQ(Played("unlock"), 0) << "no sound without the key";
  // Gives the key directly, without a Key object, so the test depends on the manager and the lock
  // alone.
  keys->TakeKey();
  lock->Use();
  EXPECT_FALSE(lock->gameObject().activeSelf()) << "the lock goes after its one use";
  EXPECT_TRUE(order.door->opening);
  EXPECT_TRUE(order.door->openByTrigger && order.door->closeByTrigger);
  EXPECT_EQ(Played("unlock"), 1);
  // Lock 0 belongs to icon0, so that icon goes and the other stays for the remaining lock.
  EXPECT_FALSE(icon0->activeSelf());
  EXPECT_TRUE(icon1->activeSelf());
}

TEST_F(KeyPuzzleTest, EachLockHidesOnlyItsOwnIconAndEveryNumberSoundsTheUnlock) {
  Load();
  struct Case {
    int num;
    bool icon0Shown, icon1Shown;
  };
  int sounds = 0;
  for (Case c : {Case{0, false, true}, Case{1, true, false}, Case{7, true, true}, Case{-1, true, true}}) {
    // Shows both icons again, so each case starts alike. Number 0 then hides icon0 and 1 hides
    // icon1, while 7 and -1 match neither and must leave both shown, yet still play the sound.
    keys->TakeKey();
    keys->Unlock(c.num);
    EXPECT_EQ(icon0->activeSelf(), c.icon0Shown) << "lock " << c.num;
    EXPECT_EQ(icon1->activeSelf(), c.icon1Shown) << "lock " << c.num;
    EXPECT_EQ(Played("unlock"), ++sounds);
  }
}

TEST_F(KeyPuzzleTest, TheBoxLidOpensOnlyForTheCrowbar) {
  GameObject& holder = Object("weapons");
  PlayerWeapons& weapons = holder.AddComponent<PlayerWeapons>();
  controller->playerWeapons = &weapons;
  GameObject& lidObject = Object("lid");
  BoxCap& lid = lidObject.AddComponent<BoxCap>();
  GameObject& lidHint = Object("lid-hint");
  GameObject& bomb = Object("bomb");
  BoxCollider& bombCollider = bomb.AddComponent<BoxCollider>();
  bombCollider.SetEnabled(false);
  lid.sprite = &lidHint;
  lid.bombTrigger = &bombCollider;
  lid.source = keys->source;
  lid.clip = &Clip("lid");
  Load();
  // A spread of other slots tried on the same lid: a wrong weapon must leave no trace, or the
  // crowbar's turn below would start from a changed state.
  for (int slot : {0, 2, 12, 15, 17, 19}) {
    weapons.currentWeapon = slot;
    lid.Use();
    EXPECT_TRUE(lidObject.activeSelf()) << "slot " << slot;
    EXPECT_TRUE(lidHint.activeSelf());
    EXPECT_FALSE(bombCollider.enabled());
  }
  EXPECT_EQ(Played("lid"), 0);
  weapons.currentWeapon = BoxCap::kLidWeapon;
  lid.Use();
  EXPECT_FALSE(lidObject.activeSelf());
  EXPECT_FALSE(lidHint.activeSelf());
  EXPECT_TRUE(bombCollider.enabled());
  EXPECT_EQ(Played("lid"), 1);
}

TEST_F(KeyPuzzleTest, AWeaponModelTurnsBlackAndBackAndEmptyListsChangeNothing) {
  Material black, wood, steel;
  GameObject& model = Object("model");
  MeshRenderer& handle = model.AddComponent<MeshRenderer>();
  MeshRenderer& blade = Object("blade", &model).AddComponent<MeshRenderer>();
  handle.SetMaterial(&wood);
  blade.SetMaterial(&steel);
  ObjectLocked& locked = model.AddComponent<ObjectLocked>();
  locked.blackMat = &black;
  locked.rend = {&handle, &blade};
  Load();
  // Two renderers but no entry in mats: blackening now would leave nothing to go back to, so the
  // call must do nothing.
  locked.SetBlackMaterial();  // no materials to restore: left as it is
  EXPECT_EQ(handle.sharedMaterial.get(), &wood);
  // Paired with rend by position: wood returns to the handle, steel to the blade.
  locked.mats = {&wood, &steel};
  locked.SetBlackMaterial();
  EXPECT_EQ(handle.sharedMaterial.get(), &black);
  EXPECT_EQ(blade.sharedMaterial.get(), &black);
  locked.SetOriginMaterial();
  EXPECT_EQ(handle.sharedMaterial.get(), &wood);
  EXPECT_EQ(blade.sharedMaterial.get(), &steel);
  // The reverse case, materials without renderers, must be harmless too.
  locked.rend.clear();
  locked.SetBlackMaterial();
  EXPECT_EQ(handle.sharedMaterial.get(), &wood);
}

}  // namespace
}  // namespace qh::test
