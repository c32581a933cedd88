/*
 * Draws a frame in layers: the 3D scene, the game's widgets, then the desktop overlays when
 * controls are given. Each Draw takes the target's current size into canvas_, and everything after
 * it, including later event handling through canvas(), is placed by that size. Open must succeed
 * before the first Draw.
 */
#include "platform/window/game_view.h"

#include "platform/kit/fps_player.h"
#include "platform/window/desktop_controls.h"

namespace qh {

std::string GameView::Open(const std::string& title, int width, int height, bool shown) {
  if (std::string error = window_.Open(title, width, height, shown); !error.empty()) return error;
  // The drawers come after the window because they need its GL context.
  if (std::string error = scene_.Init(); !error.empty()) return "drawing the scene: " + error;
  if (std::string error = ui_.Init(); !error.empty()) return "drawing the UI: " + error;
  return {};
}

void GameView::Draw(Engine& engine, DesktopControls* controls) {
  int w = 0, h = 0;
  window_.BeginFrame(w, h);
  canvas_ = {float(w), float(h)};
  scene_.Draw(engine, w, h);
  ui_.Begin(w, h);
  ui_.DrawWidgets(engine, canvas_);
  if (controls) DrawOverlays(engine, *controls);
  ui_.End();
}

void GameView::DrawTouchControls(TouchControls& touch) {
  // Placing comes first, as it sets the centres and radii drawn below for the current screen size.
  touch.Place(canvas_);
  for (const TouchStick& stick : touch.sticks()) {
    ui_.Disc(stick.centre, stick.radius, {1, 1, 1, stick.held ? 0.22f : 0.14f});
    // A knob offset of length 1 moves the knob 0.6 radii out, so with its own 0.42 its edge ends
    // at 1.02, just past the rim.
    ui_.Disc(stick.centre + stick.knob * (stick.radius * 0.6f), stick.radius * 0.42f, {1, 1, 1, 0.45f});
  }
  for (const TouchButton& b : touch.buttons()) {
    ui_.Disc(b.centre, b.radius, b.held ? Color{1, 0.85f, 0.4f, 0.7f} : Color{1, 1, 1, 0.3f});
    ui_.Label(b.label, b.centre, b.radius * 0.55f, {0.05f, 0.05f, 0.08f, 0.9f});
  }
}

void GameView::DrawOverlays(Engine& engine, DesktopControls& controls) {
  if (controls.TouchControlsShown()) DrawTouchControls(controls.touch());
  const float s = canvas_.scale();
  const Vec2 mid{canvas_.screenWidth / 2, canvas_.screenHeight / 2};
  if (controls.WantsMouseCaptured() || controls.TouchControlsShown()) {
    // The kit's crosshair: something in reach to use (a button, a door, an item) shows as a ring, since
    // in plain shapes a lift button looks like the wall it sits on.
    const FPSPlayer* player = engine.FindObjectOfType<FPSPlayer>();
    // A scene without this kind of player still gets the plain cross.
    const Reticle shown = player ? player->crosshair : Reticle::Aim;
    if (shown == Reticle::Pickup || shown == Reticle::Ladder || shown == Reticle::LockedLadder) {
      const Color ring =
          shown == Reticle::LockedLadder ? Color{1, 0.4f, 0.3f, 0.9f} : Color{1, 0.85f, 0.3f, 0.9f};
      // The ring is two discs: the smaller, dark and translucent one tints the middle and leaves a
      // coloured band 4 units wide.
      ui_.Disc(mid, 11 * s, ring);
      ui_.Disc(mid, 7 * s, {0, 0, 0, 0.35f});
    } else if (shown == Reticle::Aim) {
      Color reticle{1, 1, 1, 0.8f};
      ui_.Fill({mid.x - 8 * s, mid.y - 1, 16 * s, 2}, reticle);
      ui_.Fill({mid.x - 1, mid.y - 8 * s, 2, 16 * s}, reticle);
    }
  }
  if (controls.paused()) {
    ui_.Fill({0, 0, canvas_.screenWidth, canvas_.screenHeight}, {0, 0, 0, 0.55f});
    ui_.Label("Paused: Esc to go on", {mid.x, mid.y - 120 * s}, 32 * s, {1, 1, 1, 1});
  }
  // The help sits low in the middle, where the on-screen controls want the room; paused, it shows anyway.
  if ((controls.helpShown() && !controls.TouchControlsShown()) || controls.paused()) {
    int lines = 0;
    while (kDesktopHelp[lines])
      ++lines;
    // The panel is measured up from the bottom edge. With five lines on a 720 high screen, top is
    // 720 - 6 * 24 = 576, and the backing runs from 564 to 696, leaving a 24 pixel margin.
    const float line = 24 * s, top = canvas_.screenHeight - (lines + 1) * line;
    ui_.Fill({mid.x - 380 * s, top - line / 2, 760 * s, (lines + 0.5f) * line}, {0, 0, 0, 0.6f});
    for (int i = 0; i < lines; ++i)
      ui_.Label(kDesktopHelp[i], {mid.x, top + i * line + line / 4}, 18 * s, {1, 1, 0.85f, 1});
  }
}

}  // namespace qh
