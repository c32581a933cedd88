// The desktop's keys, mouse and touches reach the game through the same input service and UI presses the
// scenarios use. Events are built as SDL hands them over, so no display is needed.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/ui/widgets.h"
#include "window/player_controls.h"

namespace qh::test {
namespace {

TEST_F(PlayerControls, HoldingWMovesThePlayerForwardAndLettingGoStopsHim) {
  Vec3 start = At();
  Send(KeyEvent(SDL_SCANCODE_W, true));
  // Sixty frames of 1/60 second hold the key for one second. Forward is +z here, so z must grow by
  // more than 0.5 while x stays put.
  for (int i = 0; i < 60; ++i)
    Frame();
  EXPECT_GT(At().z - start.z, 0.5f);
  EXPECT_NEAR(At().x, start.x, 0.01f);
  Send(KeyEvent(SDL_SCANCODE_W, false));
  Frames(10);  // the walker slows to a stop
  Vec3 stopped = At();
  Frames(30);
  EXPECT_NEAR(At().z, stopped.z, 0.01f);
}

TEST_F(PlayerControls, KeysHoldTheGamesButtonsAndKeysForAsLongAsTheyAreDown) {
  struct Case {
    SDL_Scancode key;
    const char* name;
    // True for a named button read with GetButton, false for a key read by its own name with
    // GetKey.
    bool isButton;
  };
  for (Case c : {Case{SDL_SCANCODE_Y, "CnYell", true}, Case{SDL_SCANCODE_E, "Use", true},
                 Case{SDL_SCANCODE_Q, "SelectNext", true}, Case{SDL_SCANCODE_N, "N", false},
                 Case{SDL_SCANCODE_SPACE, "Space", false}, Case{SDL_SCANCODE_3, "3", false}}) {
    SCOPED_TRACE(c.name);
    auto held = [&] { return c.isButton ? Input().GetButton(c.name) : Input().GetKey(c.name); };
    Send(KeyEvent(c.key, true));
    Frame();
    EXPECT_TRUE(held());
    // The second frame without a new event tells a held key from a press that lasts a single
    // frame.
    Frame();
    EXPECT_TRUE(held());
    Send(KeyEvent(c.key, false));
    Frame();
    EXPECT_FALSE(held());
  }
}

TEST_F(PlayerControls, TheCapturedMouseLooksAndItsButtonAttacks) {
  ASSERT_TRUE(controls.WantsMouseCaptured());
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  // The captured mouse reports relative movement, so the turn is the distance times the degrees
  // per pixel and the pointer's position plays no part.
  motion.motion.xrel = 100;
  Send(motion);
  Frame();
  EXPECT_NEAR(Input().look().x, 100 * controls.lookDegreesPerPixel, 1e-4f);
  Frame();
  EXPECT_EQ(Input().look().x, 0) << "a turn belongs to the frame it came in";
  Send(Click({640, 360}));
  Frame();
  EXPECT_TRUE(Input().GetButton("Fire"));
  Send(Click({640, 360}, false));
  Frame();
  EXPECT_FALSE(Input().GetButton("Fire"));
}

TEST_F(PlayerControls, TheWheelIsOneNotchPressForOneFrameAndEscapePausesAndFreesTheMouse) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -1;
  Send(wheel);
  Frame();
  EXPECT_TRUE(Input().GetButtonDown("WheelDown"));
  // A wheel sends no release event, so the controls have to let go of "WheelDown" themselves after
  // one frame.
  Frame();
  EXPECT_FALSE(Input().GetButton("WheelDown"));
  Send(KeyEvent(SDL_SCANCODE_ESCAPE, true));
  // No frame is run between the event and this check: pausing takes effect while the event is
  // handled.
  EXPECT_TRUE(controls.paused());
  EXPECT_FALSE(controls.WantsMouseCaptured());
  // The key is released between the two presses. The release must not toggle anything, or the
  // second press would pause the game again.
  Send(KeyEvent(SDL_SCANCODE_ESCAPE, false));
  Send(KeyEvent(SDL_SCANCODE_ESCAPE, true));
  EXPECT_FALSE(controls.paused());
  EXPECT_TRUE(controls.WantsMouseCaptured());
}

TEST_F(PlayerControls, APanelThatFreezesTheGamesTimeGetsThePointer) {
  // The time scale is set on the engine directly, without Escape, so the controls have to notice
  // the freeze by themselves during a frame.
  engine.SetTimeScale(FrameTime::kFrozenTimeScale);
  Frame();
  EXPECT_FALSE(controls.WantsMouseCaptured());
  engine.SetTimeScale(1);
  Frame();
  EXPECT_TRUE(controls.WantsMouseCaptured());
}

// A scene with a button and no player. The button's listener deactivates `target`, so a press that
// fired shows as an inactive target.
struct MenuClicks : BuiltSceneFixture {
  CanvasView view;
  DesktopControls controls{engine};
  GameObject& target = Object("target");
  Button& button = Object("button").AddComponent<Button>();
  MenuClicks() {
    button.transform().SetPosition({200, -100, 0});
    button.onClick.AddListener(&target, "SetActive", {Value(false)});
    Load();
  }
};

TEST_F(MenuClicks, AClickOrTouchOnAButtonsRectangleFiresItsOnClickAndOneBesideItDoesNot) {
  // The canvas has its origin in the middle with y upwards, while screen y runs downwards: 640 +
  // 200 = 840 and 360 + 100 = 460.
  const Vec2 centre = view.ToScreen({200, -100});  // (840, 460) on 1280 x 720
  // Half the width is 110 units, so the cases below lie 108 units right of the centre, inside, and
  // 113 units right of it, outside.
  const Vec2 half = WidgetBaseSize(WidgetKind::Button) * 0.5f;
  struct Case {
    const char* name;
    Vec2 at;
    bool interactable;
    bool fires;
  };
  for (Case c : {Case{"at its centre", centre, true, true},
                 Case{"inside its corner", centre + Vec2{half.x - 2, half.y - 2}, true, true},
                 Case{"just right of it", centre + Vec2{half.x + 3, 0}, true, false},
                 Case{"on a button that is not interactable", centre, false, false}}) {
    SCOPED_TRACE(c.name);
    // The click and the touch each start from an active target; otherwise a press that fired
    // earlier would pass for this one.
    target.SetActive(true);
    button.interactable = c.interactable;
    ASSERT_FALSE(controls.WantsMouseCaptured()) << "no player to steer: the mouse is a finger";
    controls.Handle(Click(c.at), view);
    EXPECT_EQ(!target.activeInHierarchy(), c.fires) << "click";

    target.SetActive(true);
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    // SDL gives finger positions as fractions of the window, so x = 840 on a width of 1280 is sent
    // as 0.65625.
    touch.tfinger.x = c.at.x / view.screenWidth;
    touch.tfinger.y = c.at.y / view.screenHeight;
    controls.Handle(touch, view);
    EXPECT_EQ(!target.activeInHierarchy(), c.fires) << "touch";
  }
}

TEST_F(MenuClicks, ABiggerWindowScalesTheRectangleWithTheCanvas) {
  CanvasView big{2560, 1440};
  // In a window twice as large, 100 units are 200 pixels from the button's centre. A rectangle
  // left at 110 pixels to each side would miss this click; the scaled one reaches 220.
  controls.Handle(Click(big.ToScreen({200 + 100, -100})), big);  // inside: 110 units is half its width
  EXPECT_FALSE(target.activeInHierarchy());
}

}  // namespace
}  // namespace qh::test
