#pragma once
// An engine with recording services, a game controller that counts, and a player that walks in and out of
// trigger volumes through the real physics world, for the noise-and-neighbours tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "neighbours/trigger_for_yelling.h"
#include "neighbours/yelling.h"
#include "platform/animation/animator_component.h"
#include "platform/audio/audio.h"
#include "platform/core/describe.h"
#include "platform/core/engine.h"
#include "platform/core/test_support.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "platform/render/render_state.h"
#include "platform/scene/assets.h"
#include "progress/game_controller.h"
#include "progress/progress_fixture.h"

namespace qh::test {

// Far from every room, so walking here leaves whatever trigger the player was in.
inline constexpr Vec3 kHallway{0, 0, -100};

struct NeighboursFixture : ProgressFixture {
  GameController* controller = nullptr;
  GameObject* playerObject = nullptr;
  Transform* player = nullptr;
  Yelling* yelling = nullptr;
  ParticleSystem* yellEffect = nullptr;

  NeighboursFixture() {
    controller = BuildController(engine, &scene, 100).controller;

    playerObject = &Object("player");
    playerObject->tag = "Player";
    player = &playerObject->transform();
    player->SetPosition(kHallway);
    playerObject->AddComponent<SphereCollider>().radius = 0.2f;
    playerObject->AddComponent<Rigidbody>().isKinematic = true;  // a body of its own, as the player has
    playerObject->AddComponent<AudioSource>().playOnAwake = false;
    yelling = &playerObject->AddComponent<Yelling>();
    yelling->yells = {&Clip("yell", 0.5f)};
    yellEffect = &Object("yellEffect", playerObject).AddComponent<ParticleSystem>();
    yellEffect->playOnAwake = false;
    yellEffect->loop = false;
    yellEffect->duration = 0.1f;
    yelling->yellParticle = yellEffect;
  }

  int Counted() const { return controller->eliminatedNoiseSourcesCount; }
  int Yells() const { return AudioSystem::Of(const_cast<Engine&>(engine)).PlayCount("yell"); }

  AudioClip& Clip(const std::string& name, float length) {
    auto clip = std::make_unique<AudioClip>();
    clip->name = name;
    clip->length = length;
    return static_cast<AudioClip&>(AssetStore::Of(engine).Add("clip", std::move(clip)));
  }
  // A looping source that starts playing when the scene wakes.
  AudioSource& Music(GameObject& on, const std::string& clipName = "music") {
    AudioSource& s = on.AddComponent<AudioSource>();
    s.clip = &Clip(clipName, 10);
    s.loop = true;
    return s;
  }

  // A yell room: a box trigger volume of `size` centred on `at`.
  TriggerForYelling& YellRoom(const std::string& name, Vec3 at, Vec3 size = {4, 4, 4}) {
    GameObject& o = Object(name);
    o.transform().SetPosition(at);
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    return o.AddComponent<TriggerForYelling>();
  }

  // Moves the player in one step and lets the physics world see it.
  void WalkTo(Vec3 p) {
    player->SetPosition(p);
    Frames(2, 0.02);
  }

  void HoldYell(bool held) { InputSystem::Of(engine).SetButton("CnYell", held); }
  // One press of the yell button, then the cooldown waited out.
  void Yell() {
    HoldYell(true);
    Frames(1, 0.02);
    HoldYell(false);
    Wait(3.5);
  }
  // Into the room from the hallway, so nothing left over from the last room registers, and yell there.
  void YellIn(TriggerForYelling& room) {
    WalkTo(kHallway);
    WalkTo(room.transform().position());
    ASSERT_EQ(TriggerForYelling::tfy.get(), &room) << room.gameObject().name << " did not register";
    Yell();
  }

  // An animator whose people calm down on the bool "Easy".
  Animator& Person(const std::string& name) {
    const char* kNeighbour = R"({
      "parameters": { "Easy": "bool" },
      "layers": [ { "name": "Base", "default": "Party", "states": { "Party": 1, "Calm": 1 },
                    "transitions": [ { "from": "Party", "to": "Calm", "conditions": [ ["Easy", "true"] ] } ] } ] })";
    if (!neighbourController) {
      std::string error;
      auto parsed = AssetKinds::Get()
                        .ByBlockKey("animators")
                        ->parse("neighbour", nlohmann::json::parse(kNeighbour), error);
      EXPECT_TRUE(parsed) << error;
      neighbourController =
          dynamic_cast<AnimatorControllerAsset*>(&AssetStore::Of(engine).Add("animator", std::move(parsed)));
    }
    Animator& a = Object(name).AddComponent<Animator>();
    a.controller = neighbourController;
    return a;
  }
  AnimatorControllerAsset* neighbourController = nullptr;
};

}  // namespace qh::test
