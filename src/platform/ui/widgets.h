#pragma once
// UI widgets. A UI element is a scene object with its widget; its transform is the element's centre and
// scale.
#include <string>

#include "platform/core/describe.h"
#include "platform/core/event.h"
#include "platform/scene/assets.h"

namespace qh {

class Text : public Behaviour {
  QH_OBJECT(Text, Behaviour)
 public:
  std::string text;
  Color color{0, 0, 0, 1};
  int fontSize = 14;
  static void Describe(TypeBuilder<Text>& t);
};

// A picture; the sprite is a name the renderer looks up.
class Image : public Behaviour {
  QH_OBJECT(Image, Behaviour)
 public:
  Color color{1, 1, 1, 1};
  std::string sprite;
  float fillAmount = 1;
  static void Describe(TypeBuilder<Image>& t);
};

class Button : public Behaviour {
  QH_OBJECT(Button, Behaviour)
 public:
  bool interactable = true;
  Event onClick;
  // A press as the player makes it: nothing happens unless the button is interactable, enabled and shown.
  bool Press();
  static void Describe(TypeBuilder<Button>& t);
};

class Toggle : public Behaviour {
  QH_OBJECT(Toggle, Behaviour)
 public:
  bool isOn = false;
  bool interactable = true;
  Event onValueChanged;  // listeners without arguments of their own get the new state
  void SetIsOn(bool on);
  // A press as the player makes it: flips the toggle unless it is not interactable, enabled and shown.
  bool Press();
  static void Describe(TypeBuilder<Toggle>& t);
};

class Slider : public Behaviour {
  QH_OBJECT(Slider, Behaviour)
 public:
  float value = 0;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Event onValueChanged;
  void SetValue(float v);
  static void Describe(TypeBuilder<Slider>& t);
};

}  // namespace qh
