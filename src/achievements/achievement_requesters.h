#pragma once
// What lets a scene ask for achievements without code of its own: `EventAch` on a breakable object (its
// "Broke") or on the lift (its "GoLift" on arrival), `TrigAch` on a trigger volume the player walks into,
// and `ShowAch`, the panel button that shows an earned achievement's large picture.
#include <string>

#include "platform/core/describe.h"
#include "platform/ui/widgets.h"

namespace qh {

class Achievements;

class EventAch : public Behaviour {
  QH_OBJECT(EventAch, Behaviour)

 public:
  int index = 0;

  void Broke();
  void GoLift(int floor);

  static void Describe(TypeBuilder<EventAch>& t);
};

class TrigAch : public Behaviour {
  QH_OBJECT(TrigAch, Behaviour)

 public:
  int index = 0;

  static void Describe(TypeBuilder<TrigAch>& t);

 protected:
  void OnTriggerEnter(Collider& other) override;
};

class ShowAch : public Behaviour {
  QH_OBJECT(ShowAch, Behaviour)

 public:
  int index = 0;
  std::string image;  // the large picture's sprite
  Ref<Image> bigImage;

  void Show();

  static void Describe(TypeBuilder<ShowAch>& t);
};

}  // namespace qh
