#pragma once
// The player as the prefab builds it, in code: a capsule body on a floor, the kit's components, the main
// camera with its animator, and an empty weapons holder beside the player. Built inactive and switched on
// at once, as the scene loader does, so every creation call sees its fields set.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/animation/animator_component.h"
#include "platform/core/test_support.h"
#include "platform/input/input.h"
#include "platform/kit/camera_control.h"
#include "platform/kit/fps_input.h"
#include "platform/kit/fps_player.h"
#include "platform/kit/fps_walker.h"
#include "platform/kit/kit_hooks.h"
#include "platform/kit/weapon_aim.h"
#include "platform/kit/weapon_behavior.h"
#include "platform/physics/colliders.h"
#include "platform/render/render_state.h"
#include "platform/services/debug_log.h"
#include "platform/services/random.h"

namespace qh::test {

// Every cue the inventory and the kit give, as triggers that nothing consumes, so a test can see them.
inline constexpr const char* kWeaponController = R"({
  "parameters": { "Switch": "trigger", "SwitchReverse": "trigger", "SprintBack": "trigger",
                  "IdleForward": "trigger", "Neutral": "trigger", "Fire": "trigger" },
  "layers": [ { "name": "Base", "default": "Idle", "states": { "Idle": { "length": 1, "loop": true } } } ] })";
inline constexpr const char* kCameraController = R"({
  "parameters": { "CamSwitch": "trigger", "CamIdle": "trigger" },
  "layers": [ { "name": "Base", "default": "Idle", "states": { "Idle": { "length": 1, "loop": true } } } ] })";

inline constexpr float kEyeHeight = 0.7f;  // camera above the body's centre

struct KitFixture : EngineFixture {
  // Scene assets: an unloaded scene takes them along, so each built player makes them anew.
  Ref<AnimatorControllerAsset> weaponController;
  Ref<AnimatorControllerAsset> cameraController;

  GameObject* player = nullptr;
  GameObject* camera = nullptr;
  GameObject* holder = nullptr;
  FPSPlayer* fpsPlayer = nullptr;
  FPSWalker* walker = nullptr;
  FPSInput* input = nullptr;
  CameraControl* look = nullptr;
  WeaponAim* aim = nullptr;
  Animator* cameraAnimator = nullptr;

  KitFixture() { random.Seed(7); }
  // Every path these tests take is a proper one: nothing may complain.
  ~KitFixture() override {
    for (auto& line : log.Lines())
      if (line.error) ADD_FAILURE() << "logged: " << line.text;
  }

  AnimatorControllerAsset* Controller(const std::string& name, const char* json) {
    std::string error;
    auto parsed = AssetKinds::Get().ByBlockKey("animators")->parse(name, nlohmann::json::parse(json), error);
    EXPECT_TRUE(parsed) << error;
    return dynamic_cast<AnimatorControllerAsset*>(&AssetStore::Of(engine).Add("animator", std::move(parsed)));
  }

  GameObject& Box(const std::string& name, Vec3 at, Vec3 size, int layer = 0) {
    GameObject& o = engine.CreateObject(name);
    o.layer = layer;
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider>().size = size;
    return o;
  }
  GameObject& Floor() { return Box("floor", {0, -0.5f, 0}, {60, 1, 60}); }

  // The player standing at `feet`, facing +z. Call Wake() once everything under it is added.
  void BuildPlayer(Vec3 feet = {0, 0, 0}) {
    if (!weaponController) weaponController = Controller("weapon", kWeaponController);
    if (!cameraController) cameraController = Controller("camera", kCameraController);
    player = &engine.CreateObject("Player");
    player->SetActive(false);
    player->tag = "Player";
    player->transform().SetPosition(feet + Vec3{0, 0.9f + 0.03f, 0});
    auto& capsule = player->AddComponent<CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    player->AddComponent<Rigidbody>().isKinematic = true;
    input = &player->AddComponent<FPSInput>();
    walker = &player->AddComponent<FPSWalker>();
    fpsPlayer = &player->AddComponent<FPSPlayer>();
    aim = &player->AddComponent<WeaponAim>();

    camera = &engine.CreateObject("Camera", player);
    camera->tag = "MainCamera";
    camera->transform().SetLocalPosition({0, kEyeHeight, 0});
    camera->AddComponent<Camera>();
    look = &camera->AddComponent<CameraControl>();
    cameraAnimator = &camera->AddComponent<Animator>();
    cameraAnimator->controller = cameraController;

    // A root of its own: it follows the camera each frame rather than by parenting.
    holder = &engine.CreateObject("Weapons");
    holder->SetActive(false);
  }
  void Wake() {
    player->SetActive(true);
    holder->SetActive(true);
  }

  // A weapon object under the holder, with the kit's behaviour and an animator.
  WeaponBehavior& AddWeapon(const std::string& name, bool owned) {
    GameObject& o = engine.CreateObject(name, holder);
    auto& w = o.AddComponent<WeaponBehavior>();
    w.haveWeapon = owned;
    auto& anim = o.AddComponent<Animator>();
    anim.controller = weaponController;
    anim.keepAnimatorStateOnDisable = true;  // so a cue given just before a weapon is put away can be seen
    w.weaponAnimator = &anim;
    return w;
  }

  Vec3 Eye() const { return camera->transform().position(); }
  InputSystem& Input() { return InputSystem::Of(engine); }
  void Seconds(double s, double dt = 1.0 / 60) { Frames(static_cast<int>(s / dt + 0.5), dt); }

  // Whether the trigger was set since the last look, and forget it.
  static bool Fired(Animator* a, const std::string& trigger) {
    if (!a || !a->state()) return false;
    bool set = a->state()->IsTriggerSet(trigger);
    if (set) a->ResetTrigger(trigger);
    return set;
  }
};

}  // namespace qh::test
