#pragma once
// An engine with recording services and builders for the small scenes the game-progress tests need.
#include <gtest/gtest.h>

#include <string>

#include "items/key_hand_ik.h"
#include "platform/core/describe.h"
#include "platform/core/engine.h"
#include "platform/core/test_support.h"
#include "platform/core/transform.h"
#include "platform/physics/colliders.h"
#include "platform/ui/widgets.h"
#include "progress/game_controller.h"
#include "progress/score.h"

namespace qh::test {

// The score's HUD, laid out as a scene would: floating texts hidden until used, the two path markers apart.
struct ScoreHud {
  ScoreFloating* score = nullptr;
  Text* floatingScore = nullptr;
  Text* floatingCombo = nullptr;
  Text* floatingPrize = nullptr;
  Text* total = nullptr;
  Transform* hatredBar = nullptr;
  Transform* superPowerBar = nullptr;
  Button* adsButton = nullptr;
};

// A game controller as a scene has it: the senior neighbour holding the key, the win trigger waiting switched
// off, and the calmed-neighbours text.
struct ControllerScene {
  GameController* controller = nullptr;
  KeyHandIK* senior = nullptr;
  GameObject* winTrigger = nullptr;
  Text* neighborsText = nullptr;
};

// Builds it in `engine` under `parent` (a root when null), for tests that need a controller of their own.
inline ControllerScene BuildController(Engine& engine, GameObject* parent, int allNoiseSources,
                                       int allNeighbors = 12) {
  ControllerScene c;
  c.controller = &engine.CreateObject("controller", parent).AddComponent<GameController>();
  c.senior = &engine.CreateObject("senior", parent).AddComponent<KeyHandIK>();
  c.winTrigger = &engine.CreateObject("winTrigger", parent);
  c.winTrigger->SetActive(false);
  c.neighborsText = &engine.CreateObject("neighbors", parent).AddComponent<Text>();
  c.controller->allNoiseSourcesCount = allNoiseSources;
  c.controller->allNeighborsCount = allNeighbors;
  c.controller->seniorKey = c.senior;
  c.controller->gameOverTrigger = c.winTrigger;
  c.controller->neighborsCountText = c.neighborsText;
  return c;
}

struct ProgressFixture : BuiltSceneFixture {
  // Walks `who` into the trigger volume on `trigger` through the physics world (colliders added if missing),
  // lets the contact happen, then takes it out again; the leave is seen by the next walk.
  void Touch(Component& trigger, Transform& who) {
    GameObject& t = trigger.gameObject();
    if (!t.GetComponent<Collider>()) {
      t.transform().SetPosition({100, 0, 0});
      t.AddComponent<BoxCollider>().isTrigger = true;
    }
    if (!who.gameObject().GetComponent<Collider>()) {
      who.gameObject().AddComponent<SphereCollider>().radius = 0.2f;
      who.gameObject().AddComponent<Rigidbody>().isKinematic = true;  // trigger calls need a body on one side
    }
    Vec3 away = t.transform().position() + Vec3{0, 0, 50};
    engine.SetTimeScale(1);
    who.SetPosition(away);
    Frames(2, 0.02);
    who.SetPosition(t.transform().position());
    Frames(2, 0.02);
    who.SetPosition(away);
  }

  Text& HiddenText(const std::string& name, GameObject& parent) {
    GameObject& o = Object(name, &parent);
    o.SetActive(false);
    return o.AddComponent<Text>();
  }

  ScoreHud AddScoreHud() {
    ScoreHud hud;
    GameObject& canvas = Object("canvas");
    GameObject& o = Object("score", &canvas);
    hud.score = &o.AddComponent<ScoreFloating>();
    hud.floatingScore = &HiddenText("floatingScore", canvas);
    hud.floatingCombo = &HiddenText("floatingCombo", canvas);
    hud.floatingPrize = &HiddenText("floatingPrize", canvas);
    hud.total = &Object("total", &canvas).AddComponent<Text>();
    hud.hatredBar = &Object("hatredBar", &canvas).transform();
    hud.superPowerBar = &Object("superPowerBar", &canvas).transform();
    hud.adsButton = &Object("adsButton", &canvas).AddComponent<Button>();
    GameObject& origin = Object("origin", &canvas);
    origin.transform().SetLocalPosition({0, -100, 0});
    GameObject& target = Object("target", &canvas);
    target.transform().SetLocalPosition({0, 300, 0});

    ScoreFloating& s = *hud.score;
    s.floatingScore = hud.floatingScore;
    s.floatingCombo = hud.floatingCombo;
    s.floatingPrize = hud.floatingPrize;
    s.overallScoreTxt = hud.total;
    s.hatredBar = hud.hatredBar;
    s.superPowerBar = hud.superPowerBar;
    s.superPowerAdsBtn = hud.adsButton;
    s.origin = &origin.transform();
    s.target = &target.transform();
    return hud;
  }

  ControllerScene AddController(int allNoiseSources, int allNeighbors = 12) {
    return BuildController(engine, &scene, allNoiseSources, allNeighbors);
  }
};

}  // namespace qh::test
