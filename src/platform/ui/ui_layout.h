#pragma once
// Where the UI sits on a screen. Widgets are placed on a reference canvas of 1280 x 720 units with its origin
// at the centre and y up (the scenes' positions are in those units); a screen of another size shows the whole
// canvas, scaled to fit and centred. Drawing and pointer presses read the same rectangles, so what a player
// sees is what a press hits.
#include <vector>

#include "platform/core/math.h"

namespace qh {

class Engine;
class GameObject;

inline constexpr float kCanvasWidth = 1280;
inline constexpr float kCanvasHeight = 720;

// A rectangle in screen pixels, y down from the top-left corner.
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  Vec2 centre() const { return {x + w / 2, y + h / 2}; }
};

struct CanvasView {
  float screenWidth = kCanvasWidth;
  float screenHeight = kCanvasHeight;
  float scale() const;
  // A canvas point (origin at the centre, y up) on the screen.
  Vec2 ToScreen(Vec2 canvas) const;
  // A rectangle of `size` canvas units centred on the canvas point.
  ScreenRect Rect(Vec2 centre, Vec2 size) const;
};

enum class WidgetKind { Image, Text, Button, Toggle, Slider };

// One widget of an object that is active in the hierarchy and whose widget is enabled, in scene order.
struct PlacedWidget {
  GameObject* object = nullptr;
  WidgetKind kind = WidgetKind::Image;
  ScreenRect rect;
  // A Button or Toggle on an object with an Image: the picture is its face and its rectangle.
  bool imageFace = false;
};

// The widget's canvas size at scale 1; a Text's own size comes from its letters, so this is its box for
// presses only. A Button or Toggle with an Image takes the Image's size.
Vec2 WidgetBaseSize(WidgetKind kind);
// Every shown widget, in the order they are drawn (later ones on top). An object with a Button or Toggle and
// a Text gives both, the control first, so the label draws over it.
std::vector<PlacedWidget> PlaceWidgets(Engine& engine, const CanvasView& view);
// A touch or click at the screen point: the topmost Button, Toggle or Slider under it takes it, as a finger
// on a phone would press it (a Slider takes the value under the point). True when a control was hit, whether
// or not it was interactable.
bool PressAt(Engine& engine, const CanvasView& view, Vec2 screenPoint);

}  // namespace qh
