// The on-screen sticks and buttons worked by fingers (and by the free mouse) drive the player through the
// same input service as the scenarios: the left stick walks, the right one turns, "Use" uses what the player
// looks at, "CnYell" yells, and a touch anywhere else leaves the player alone.
#include <gtest/gtest.h>

#include "game/register_game.h"
#include "neighbours/yelling.h"
#include "platform/kit/counting_item.h"
#include "window/player_controls.h"

namespace qh::test {
namespace {

// Fixture for the touch tests: it adds to the PlayerControls scene a box that counts its uses and
// a player who can yell. Each test sends finger, mouse or key events, runs frames and then reads
// the player's position, the input, the item's count or the number of yells.
struct TouchPlay : PlayerControls {
  CountingItem* item = nullptr;
  TouchPlay() {
    RegisterAllTypes();
    RegisterType<CountingItem>();
    // Something to use straight ahead, and the game's yelling on the player.
    GameObject& box = Box("item", Eye() + Vec3{0, 0, 1.2f}, {0.4f, 0.4f, 0.4f}, kInteractionLayer);
    item = &box.AddComponent<CountingItem>();
    auto clip = std::make_unique<AudioClip>();
    clip->name = "yell";
    clip->length = 0.5f;
    // The store takes ownership of the clip and the local pointer is empty after the move, so the
    // reference that Add returns is the one to hand to Yelling.
    auto& yell = static_cast<AudioClip&>(AssetStore::Of(engine).Add("clip", std::move(clip)));
    player->AddComponent<AudioSource>().playOnAwake = false;
    player->AddComponent<Yelling>().yells = {&yell};
    Frames(2);
  }
  int Yells() { return AudioSystem::Of(engine).PlayCount("yell"); }
  // Places the controls for the current view before reading them, so the centre matches where a
  // finger has to land. An unknown name throws, which fails the test with that name in the
  // message.
  const TouchButton& ButtonOf(const std::string& name) {
    controls.touch().Place(view);
    for (const TouchButton& b : controls.touch().buttons())
      if (name == b.button) return b;
    throw std::logic_error("no on-screen button " + name);
  }
  // Index 0 is the left stick and 1 the right. The index isn't checked, so pass nothing else.
  const TouchStick& Stick(int i) {
    controls.touch().Place(view);
    return controls.touch().sticks()[static_cast<size_t>(i)];
  }
  // A touch, its drags and its lift belong together through the finger id, so a test with two
  // fingers must give each its own id throughout.
  void Touch(Vec2 at, SDL_FingerID finger = 1) { Send(Finger(SDL_FINGERDOWN, at, view, finger)); }
  void Lift(Vec2 at, SDL_FingerID finger = 1) { Send(Finger(SDL_FINGERUP, at, view, finger)); }
  void Drag(Vec2 to, SDL_FingerID finger = 1) { Send(Finger(SDL_FINGERMOTION, to, view, finger)); }
  void Frames60(int n) {
    for (int i = 0; i < n; ++i)
      Frame();
  }
};

TEST_F(TouchPlay, ADragOnTheLeftStickWalksThePlayerTheWayItLeansAndLiftingStopsHim) {
  struct Case {
    const char* name;
    Vec2 lean;      // screen pixels from the stick's centre, y down
    Vec3 expected;  // the way he goes, world
  };
  for (Case c : {Case{"up is forward", {0, -100}, {0, 0, 1}}, Case{"right is right", {100, 0}, {1, 0, 0}},
                 Case{"down is back", {0, 100}, {0, 0, -1}}}) {
    SCOPED_TRACE(c.name);
    const Vec2 centre = Stick(0).centre;
    // Measured afresh for each case, because the player stays where the previous lean left him.
    Vec3 start = At();
    Touch(centre);
    Drag(centre + c.lean);
    Frames60(60);
    Vec3 moved = At() - start;
    // The dot product with the expected direction gives the distance gone the right way; the next
    // check swaps the axes to get the drift across it. For "right is right" these are moved.x and
    // the size of moved.z.
    EXPECT_GT(moved.x * c.expected.x + moved.z * c.expected.z, 0.5f);
    EXPECT_LT(std::abs(moved.x * c.expected.z) + std::abs(moved.z * c.expected.x), 0.05f) << "sideways";
    Lift(centre + c.lean);
    // Ten frames to come to rest before the position is taken that must then hold for twenty more.
    Frames60(10);
    Vec3 stopped = At();
    Frames60(20);
    EXPECT_NEAR((At() - stopped).x + (At() - stopped).z, 0, 0.01f);
  }
  EXPECT_TRUE(controls.TouchControlsShown());
  EXPECT_FALSE(controls.WantsMouseCaptured()) << "a touch screen in use: the mouse is a finger too";
}

TEST_F(TouchPlay, TheRightStickTurnsTheViewWhileTheLeftWalksWithAnotherFinger) {
  const float yaw = player->transform().eulerAngles().y;
  Touch(Stick(1).centre, 2);
  Drag(Stick(1).centre + Vec2{100, 0}, 2);
  Touch(Stick(0).centre, 1);
  Drag(Stick(0).centre + Vec2{0, -100}, 1);
  Frames60(30);
  EXPECT_GT(player->transform().eulerAngles().y - yaw, 30) << "half a second at full lean, to the right";
  EXPECT_GT(Input().move().y, 0.9f) << "the other finger still walks";
}

TEST_F(TouchPlay, ATouchOnUseUsesWhatThePlayerLooksAtOncePerTouch) {
  const Vec2 use = ButtonOf("Use").centre;
  Touch(use);
  Frames60(20);
  EXPECT_EQ(item->uses, 1) << "held, it still uses once";
  Lift(use);
  // A frame with the button up separates the two touches, so the second counts as a new press.
  Frame();
  Touch(use);
  Frame();
  Lift(use);
  Frame();
  EXPECT_EQ(item->uses, 2);
}

TEST_F(TouchPlay, HoldingTheYellButtonYellsAndAgainOnceTheCooldownIsOver) {
  const Vec2 yell = ButtonOf("CnYell").centre;
  Touch(yell);
  Frame();
  EXPECT_EQ(Yells(), 1);
  // With the frame above this makes 183 frames, just past three seconds at 60 a second: enough for
  // a second yell but not a third.
  Frames60(3 * 60 + 2);
  EXPECT_EQ(Yells(), 2) << "still held after three seconds";
  Lift(yell);
  // Longer than the cooldown, so a button that was still held after the lift would yell again and
  // show up in the count.
  Frames60(4 * 60);
  EXPECT_EQ(Yells(), 2);
}

TEST_F(TouchPlay, ATouchAwayFromTheControlsNeitherWalksUsesNorYells) {
  const Vec2 centre = Stick(0).centre;
  // Beyond the stick's edge by 40% of its radius: a radius of 100 would put the touch 140 pixels
  // from the centre.
  const float reach = Stick(0).radius * 1.4f;
  for (Vec2 at : {Vec2{640, 360}, centre + Vec2{reach, 0}, centre + Vec2{0, -reach}}) {
    SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.y));
    Vec3 start = At();
    Touch(at);
    // Upward is the drag that walks forward on the left stick, so a touch wrongly taken by it
    // would show as a change in z.
    Drag(at + Vec2{0, -100});
    Frames60(30);
    EXPECT_NEAR(At().z, start.z, 0.01f);
    EXPECT_FALSE(Input().GetButton("Use"));
    EXPECT_FALSE(Input().GetButton("CnYell"));
    EXPECT_FALSE(Input().GetButton("Fire"));
    Lift(at);
  }
  EXPECT_EQ(item->uses, 0);
  EXPECT_EQ(Yells(), 0);
}

TEST_F(TouchPlay, F2ShowsTheControlsForTheMouseAndHidesThemAgain) {
  ASSERT_FALSE(controls.TouchControlsShown()) << "hidden until a touch or F2";
  Send(KeyEvent(SDL_SCANCODE_F2, true));
  ASSERT_TRUE(controls.TouchControlsShown());
  EXPECT_FALSE(controls.WantsMouseCaptured());
  const Vec2 centre = Stick(0).centre;
  Vec3 start = At();
  Send(Click(centre));
  Send(MouseMotion(centre + Vec2{0, -100}));
  Frames60(40);
  EXPECT_GT(At().z - start.z, 0.5f);
  // No release has been sent since the click on the stick, so this press comes while the mouse is
  // still dragging it.
  Send(Click(ButtonOf("Use").centre));
  Frame();
  EXPECT_EQ(item->uses, 0) << "the mouse still holds the stick, not the button";
  Send(Click(centre, false));
  Send(Click(ButtonOf("Use").centre));
  Frame();
  EXPECT_EQ(item->uses, 1);
  // F2 has been down since the start of the test; it is released first so that the next event is a
  // fresh press. The mouse button stays down on "Use" meanwhile, which is what the last checks
  // rely on.
  Send(KeyEvent(SDL_SCANCODE_F2, false));
  Send(KeyEvent(SDL_SCANCODE_F2, true));
  Frame();
  EXPECT_FALSE(controls.TouchControlsShown());
  EXPECT_FALSE(Input().GetButton("Use")) << "hiding the controls lets go of what they held";
  EXPECT_TRUE(controls.WantsMouseCaptured());
}

}  // namespace
}  // namespace qh::test
