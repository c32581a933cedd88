#pragma once
// The player on a floor with the desktop's controls over him, and SDL's events as SDL hands them over: keys,
// mouse buttons and fingers, so no display is needed.
#include <SDL2/SDL.h>

#include "platform/kit/kit_rig.h"
#include "platform/window/desktop_controls.h"

namespace qh::test {

inline SDL_Event KeyEvent(SDL_Scancode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = key;
  return e;
}

inline SDL_Event Click(Vec2 at, bool down = true) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = static_cast<int>(at.x);
  e.button.y = static_cast<int>(at.y);
  return e;
}

struct PlayerControls : KitFixture {
  CanvasView view;  // 1280 x 720
  DesktopControls controls{engine};
  PlayerControls() {
    Floor();
    BuildPlayer();
    Wake();
    Frames(5);  // settle onto the floor
  }
  void Send(const SDL_Event& e) { controls.Handle(e, view); }
  void Frame() {
    controls.BeforeFrame(1.0 / 60);
    Frames(1);
    controls.AfterFrame();
  }
  Vec3 At() const { return player->transform().position(); }
};

// A finger of the touch screen going down, moving or lifting at a screen point of `view`.
inline SDL_Event Finger(Uint32 type, Vec2 at, const CanvasView& view, SDL_FingerID finger = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = at.x / view.screenWidth;
  e.tfinger.y = at.y / view.screenHeight;
  return e;
}

inline SDL_Event MouseMotion(Vec2 at) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = static_cast<int>(at.x);
  e.motion.y = static_cast<int>(at.y);
  return e;
}

}  // namespace qh::test
