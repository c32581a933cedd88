/*
 * Turns canvas coordinates into screen rectangles and routes a press to the widget under it.
 * PlaceWidgets rebuilds the rectangles from the objects' current transforms on every call, and
 * PressAt searches them backwards for the first button, toggle or slider that contains the point.
 * Positions and sizes go through the same CanvasView scale.
 */
#include "platform/ui/ui_layout.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/widgets.h"

namespace qh {

float CanvasView::scale() const {
  // The smaller ratio keeps the whole canvas on screen; the other axis may have room to spare.
  return std::min(screenWidth / kCanvasWidth, screenHeight / kCanvasHeight);
}

Vec2 CanvasView::ToScreen(Vec2 canvas) const {
  // Canvas y grows upwards from the centre, screen y downwards: at scale 2, a canvas y of 50 lands
  // 100 above the middle.
  return {screenWidth / 2 + canvas.x * scale(), screenHeight / 2 - canvas.y * scale()};
}

ScreenRect CanvasView::Rect(Vec2 centre, Vec2 size) const {
  Vec2 c = ToScreen(centre);
  float w = size.x * scale(), h = size.y * scale();
  return {c.x - w / 2, c.y - h / 2, w, h};
}

Vec2 WidgetBaseSize(WidgetKind kind) {
  switch (kind) {
    case WidgetKind::Image:
      return {100, 100};
    case WidgetKind::Text:
      return {220, 40};
    case WidgetKind::Button:
      return {220, 50};
    case WidgetKind::Toggle:
      return {40, 40};
    case WidgetKind::Slider:
      return {300, 24};
  }
  return {};
}

std::vector<PlacedWidget> PlaceWidgets(Engine& engine, const CanvasView& view) {
  std::vector<PlacedWidget> out;
  engine.ForEachObject(
      [&](GameObject& o) {
        Vec3 p = o.transform().position();
        Vec3 s = o.transform().lossyScale();
        auto* image = o.GetComponent<Image>();
        const bool hasFace = image && image->enabled();
        auto add = [&](Behaviour* widget, WidgetKind kind) {
          if (!widget || !widget->enabled()) return;
          // A button or toggle with an enabled Image takes the picture's size: a button is then
          // 100 by 100 before scaling, not 220 by 50.
          const bool face = hasFace && (kind == WidgetKind::Button || kind == WidgetKind::Toggle);
          Vec2 base = WidgetBaseSize(face ? WidgetKind::Image : kind);
          out.push_back({&o, kind, view.Rect({p.x, p.y}, {base.x * s.x, base.y * s.y}), face});
        };
        add(image, WidgetKind::Image);
        add(o.GetComponent<Button>(), WidgetKind::Button);
        add(o.GetComponent<Toggle>(), WidgetKind::Toggle);
        add(o.GetComponent<Slider>(), WidgetKind::Slider);
        add(o.GetComponent<Text>(), WidgetKind::Text);
      },
      false);
  return out;
}

bool PressAt(Engine& engine, const CanvasView& view, Vec2 screenPoint) {
  std::vector<PlacedWidget> widgets = PlaceWidgets(engine, view);
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    if (!it->rect.Contains(screenPoint)) continue;
    switch (it->kind) {
      case WidgetKind::Button:
        it->object->GetComponent<Button>()->Press();
        return true;
      case WidgetKind::Toggle:
        it->object->GetComponent<Toggle>()->Press();
        return true;
      case WidgetKind::Slider: {
        auto* slider = it->object->GetComponent<Slider>();
        // A press at 175 on a bar starting at 100 and 300 wide gives 0.25; the floor of 1 avoids
        // dividing by a zero width.
        float t = std::clamp((screenPoint.x - it->rect.x) / std::max(it->rect.w, 1.f), 0.f, 1.f);
        // An inactive slider still swallows the press, its value unchanged.
        if (slider->isActiveAndEnabled())
          slider->SetValue(slider->minValue + t * (slider->maxValue - slider->minValue));
        return true;
      }
      default:
        break;  // pictures and labels let a touch through to what lies under them
    }
  }
  return false;
}

}  // namespace qh
