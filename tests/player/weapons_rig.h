#pragma once
// The kit's player rig with a PlayerWeapons holder and numbered slots: 0 empty hands, 1 the backup, then
// the rest, each owned or not, each with a drop template that has a body and no gravity, so the throw can
// be read off its velocity.
#include <set>

#include "platform/audio/audio.h"
#include "platform/kit/kit_rig.h"
#include "platform/kit/weapon_pickup.h"
#include "player/player_weapons.h"

namespace qh::test {

struct WeaponsFixture : KitFixture {
  PlayerWeapons* weapons = nullptr;
  std::vector<WeaponBehavior*> slot;
  Ref<AudioClip> changeClip;
  Ref<AudioClip> loopClip;

  void Clips() {
    auto clip = std::make_unique<AudioClip>();
    clip->name = "change";
    clip->length = 0.3f;
    changeClip = dynamic_cast<AudioClip*>(&AssetStore::Of(engine).Add("clip", std::move(clip)));
    auto loop = std::make_unique<AudioClip>();
    loop->name = "hum";
    loop->length = 5;
    loopClip = dynamic_cast<AudioClip*>(&AssetStore::Of(engine).Add("clip", std::move(loop)));
  }

  GameObject& DropTemplate(const std::string& name) {
    GameObject& t = engine.CreateTemplate("drop-" + name);
    t.AddComponent<BoxCollider>().size = {0.1f, 0.1f, 0.6f};
    auto& body = t.AddComponent<Rigidbody>();
    body.useGravity = false;
    body.mass = 1;
    t.AddComponent<WeaponPickup>();
    return t;
  }

  // Slots 0..count-1; `owned` lists the owned ones (0 and 1 are always there as hands and backup).
  void Build(int count, std::set<int> owned, int first = 1) {
    if (!changeClip) Clips();
    Floor();
    BuildPlayer();
    weapons = &holder->AddComponent<PlayerWeapons>();
    holder->AddComponent<AudioSource>().playOnAwake = false;
    auto& second = holder->AddComponent<AudioSource>();
    second.playOnAwake = false;
    second.clip = loopClip;
    second.loop = true;
    weapons->firstWeapon = first;
    weapons->changesnd = changeClip;
    for (int i = 0; i < count; ++i) {
      WeaponBehavior& w = AddWeapon("slot" + std::to_string(i), i == 0 || owned.count(i) > 0);
      w.transform().SetLocalPosition({0.2f, -0.1f, 0.3f});
      if (i != 0) w.weaponDropObj = &DropTemplate(std::to_string(i));
      weapons->weaponOrder.emplace_back(&w.gameObject());
      slot.push_back(&w);
    }
    for (const char* name : {"attack", "select"}) {
      GameObject& b = engine.CreateObject(name);
      (std::string(name) == "attack" ? weapons->actionButtons : weapons->selectButtons).emplace_back(&b);
    }
    Wake();
    Frames(1);
  }

  // Past the first two seconds and any switch's lock-out.
  void Settle() { Seconds(2.2); }
  // Once a switch has had its second step and its input block has run out.
  void AfterSwitch() { Seconds(1); }
  void Press(const std::string& button) {
    Input().SetButton(button, true);
    Frames(1);
    Input().SetButton(button, false);
    Frames(1);
  }
  bool Active(int i) const { return slot[static_cast<size_t>(i)]->gameObject().activeSelf(); }
  Animator* Anim(int i) const { return slot[static_cast<size_t>(i)]->weaponAnimator.get(); }
  int Plays(const std::string& clip) { return AudioSystem::Of(engine).PlayCount(clip); }
  int Copies() const {
    int n = 0;
    engine.ForEachObject([&](GameObject& o) { n += o.name.rfind("drop-", 0) == 0; });
    return n;
  }
};

}  // namespace qh::test
