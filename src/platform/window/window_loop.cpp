#include "platform/window/window_loop.h"

#include <SDL2/SDL.h>

#include "platform/core/engine.h"
#include "platform/window/desktop_controls.h"
#include "platform/window/game_view.h"
#include "platform/window/sound_device.h"

namespace qh {

void PlayWindowFrame(GameView& view, Engine& engine, DesktopControls& controls, SoundDevice* sound,
                     double seconds) {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    controls.Handle(e, view.canvas());
  SDL_SetRelativeMouseMode(controls.WantsMouseCaptured() ? SDL_TRUE : SDL_FALSE);
  if (!controls.paused() && seconds > 0) {
    controls.BeforeFrame(seconds);
    engine.RunFrame(seconds);
    controls.AfterFrame();
  }
  if (sound) {
    sound->SetPaused(controls.paused());
    sound->Update(engine);
  }
  view.Draw(engine, &controls);
  view.Present();
}

}  // namespace qh
