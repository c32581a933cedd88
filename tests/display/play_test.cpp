// Play through the window's own frame loop: SDL events queued as the desktop would queue them (keys, a finger
// on the screen) walk the player and press what he looks at, in a small scene with the game's player; and the
// weapon in his hand is drawn though the scene gives it no model.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "game/register_game.h"
#include "platform/audio/audio.h"
#include "platform/core/test_support.h"
#include "platform/core/transform.h"
#include "platform/kit/fps_player.h"
#include "platform/kit/weapon_behavior.h"
#include "platform/scene/scene_loader.h"
#include "platform/window/desktop_controls.h"
#include "platform/window/game_view.h"
#include "platform/window/window_loop.h"
#include "player/player_weapons.h"

namespace qh::test {
namespace {

struct WindowPlay : EngineFixture {
  GameView view;
  DesktopControls controls{engine};
  void SetUp() override {
    RegisterAllTypes();
    ASSERT_EQ(view.Open("play test", 640, 360, false), "");
    SceneLoadResult loaded = LoadSceneFile(engine, QH_TEST_DATA "/window/door-bell.json",
                                           SceneLoadOptions{std::filesystem::path(QH_GAME_SCENES)});
    ASSERT_TRUE(loaded.ok()) << (loaded.errors.empty() ? "" : loaded.errors[0]);
    Frames(2);  // the first frame lays the canvas out
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      PlayWindowFrame(view, engine, controls, nullptr, 1.0 / 60);
  }
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void Key(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = key;
    Push(e);
  }
  void Finger(Uint32 type, Vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 3;
    e.tfinger.fingerId = 1;
    e.tfinger.x = at.x / view.canvas().screenWidth;
    e.tfinger.y = at.y / view.canvas().screenHeight;
    Push(e);
  }
  Vec2 UseButton() {
    controls.touch().Place(view.canvas());
    for (const TouchButton& b : controls.touch().buttons())
      if (std::string(b.button) == "Use") return b.centre;
    ADD_FAILURE() << "no Use button";
    return {};
  }
  Vec3 Player() { return engine.FindObjectOfType<FPSPlayer>()->transform().position(); }
  int Rings() { return AudioSystem::Of(engine).PlayCount("door-bell"); }
};

TEST_F(WindowPlay, HeldKeysWalkThePlayerAndLettingGoStopsHim) {
  const Vec3 start = Player();
  Key(SDL_SCANCODE_S, true);
  Key(SDL_SCANCODE_A, true);
  Frames(60);
  const Vec3 walked = Player() - start;
  EXPECT_LT(walked.z, -0.4f) << "back";
  EXPECT_LT(walked.x, -0.4f) << "left";
  Key(SDL_SCANCODE_S, false);
  Key(SDL_SCANCODE_A, false);
  Frames(15);
  const Vec3 stopped = Player();
  Frames(30);
  EXPECT_NEAR(Player().z, stopped.z, 0.01f);
  EXPECT_NEAR(Player().x, stopped.x, 0.01f);
}

TEST_F(WindowPlay, TheOnScreenUseButtonRingsTheDoorBellInFrontAndATouchBesideItDoesNot) {
  Finger(SDL_FINGERDOWN, {320, 180});  // the middle of the screen: no control there
  Frames(2);
  Finger(SDL_FINGERUP, {320, 180});
  Frames(2);
  EXPECT_EQ(Rings(), 0);
  ASSERT_TRUE(controls.TouchControlsShown()) << "a touch shows the on-screen controls";
  // The bell in reach turns the crosshair into a ring around it.
  int w = 0, h = 0;
  std::vector<uint8_t> pixels = view.ReadPixels(w, h);
  const uint8_t* ring = &pixels[(static_cast<size_t>(h / 2) * w + w / 2 + 4) * 4];
  EXPECT_GT(ring[0], 200);
  EXPECT_GT(ring[1], 150);
  EXPECT_LT(ring[2], 120);
  Finger(SDL_FINGERDOWN, UseButton());
  Frames(3);
  Finger(SDL_FINGERUP, UseButton());
  Frames(2);
  EXPECT_EQ(Rings(), 1);
  EXPECT_EQ(analytics.Count("Ring To Tester"), 1u);
}

TEST_F(WindowPlay, TheWeaponInHandIsDrawnLowOnTheRightAndGoesWhenTheGameHidesIt) {
  // The lower right quarter of the frame, where a weapon is held.
  auto hand = [&] {
    int w = 0, h = 0;
    std::vector<uint8_t> pixels = view.ReadPixels(w, h);
    std::vector<uint8_t> out;
    for (int y = h / 2; y < h; ++y)
      for (int x = w / 2; x < w; ++x)
        for (int c = 0; c < 3; ++c)
          out.push_back(pixels[(static_cast<size_t>(y) * w + x) * 4 + c]);
    return out;
  };
  auto differing = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); i += 3)
      n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 40;
    return n;
  };
  Frames(30);
  WeaponBehavior *first = nullptr, *crowbar = nullptr;
  for (WeaponBehavior* w : engine.FindObjectsOfType<WeaponBehavior>(true)) {
    if (w->isActiveAndEnabled() && w->weaponNumber != 0) first = w;
    if (w->gameObject().name == "crowbar") crowbar = w;
  }
  ASSERT_NE(first, nullptr) << "the player starts with a weapon in hand";
  ASSERT_NE(crowbar, nullptr);
  ASSERT_NE(first, crowbar);
  const std::vector<uint8_t> held = hand();
  first->gameObject().SetActive(false);  // as the game puts a weapon away
  Frames(1);
  const std::vector<uint8_t> bare = hand();
  EXPECT_GT(differing(held, bare), 300) << "the first weapon was drawn, and is gone once put away";
  first->gameObject().SetActive(true);
  crowbar->haveWeapon = true;
  engine.FindObjectOfType<PlayerWeapons>()->StartSelectWeapon(crowbar->weaponNumber);
  Frames(90);
  ASSERT_TRUE(crowbar->isActiveAndEnabled()) << "the crowbar is in hand";
  ASSERT_FALSE(first->isActiveAndEnabled());
  const std::vector<uint8_t> crowbarHeld = hand();
  EXPECT_GT(differing(crowbarHeld, bare), 300) << "the crowbar drawn";
  EXPECT_GT(differing(crowbarHeld, held), 300) << "each weapon looks its own";
  crowbar->gameObject().SetActive(false);
  Frames(1);
  // The rest of the frame moves on a little over the switch (the HUD, the idle sway), far less than a weapon.
  EXPECT_LT(differing(hand(), bare), differing(crowbarHeld, bare) / 4);
}

}  // namespace
}  // namespace qh::test
