/*
 * Lists the widgets' fields and operations under string names and carries out presses and value
 * changes. A press goes through the interactable and active checks before an event fires, while
 * SetIsOn and SetValue skip those checks, so code can drive a control that a player cannot.
 */
#include "platform/ui/widgets.h"

#include <cmath>

namespace qh {

void Text::Describe(TypeBuilder<Text>& t) {
  t.Field("text", &Text::text).Field("color", &Text::color).Field("fontSize", &Text::fontSize);
}

void Image::Describe(TypeBuilder<Image>& t) {
  t.Field("color", &Image::color).Field("sprite", &Image::sprite).Field("fillAmount", &Image::fillAmount);
}

bool Button::Press() {
  if (!interactable || !isActiveAndEnabled()) return false;
  onClick.Invoke();
  return true;
}

bool Toggle::Press() {
  if (!interactable || !isActiveAndEnabled()) return false;
  SetIsOn(!isOn);
  return true;
}

void Button::Describe(TypeBuilder<Button>& t) {
  t.Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Operation("Press", &Button::Press);
}

// An unchanged state returns before the event, so a listener that sets the same state again does
// not start a loop.
void Toggle::SetIsOn(bool on) {
  if (isOn == on) return;
  isOn = on;
  Value v(on);
  onValueChanged.Invoke(&v);
}

void Toggle::Describe(TypeBuilder<Toggle>& t) {
  t.Field("isOn", &Toggle::isOn)
      .Field("interactable", &Toggle::interactable)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Operation("SetIsOn", &Toggle::SetIsOn);
}

// With whole numbers and a range of 0 to 10, 3.4 becomes 3, and no event fires if the value was
// already 3.
void Slider::SetValue(float v) {
  v = Clamp(v, minValue, maxValue);
  if (wholeNumbers) v = std::round(v);
  if (v == value) return;
  value = v;
  Value arg(v);
  onValueChanged.Invoke(&arg);
}

void Slider::Describe(TypeBuilder<Slider>& t) {
  t.Field("value", &Slider::value)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Operation("SetValue", &Slider::SetValue);
}

}  // namespace qh
