#pragma once
// One frame of play in the window, the same for the player's window and the tests that drive it: the events
// SDL has queued go to the controls, the engine runs its frame unless paused, the sound follows, and the
// frame is drawn and shown.
namespace qh {

class Engine;
class GameView;
class DesktopControls;
class SoundDevice;

// `seconds` of real time have passed since the last frame. `sound` may be null.
void PlayWindowFrame(GameView& view, Engine& engine, DesktopControls& controls, SoundDevice* sound,
                     double seconds);

}  // namespace qh
