#pragma once
// The small switches: objects switched off a second after the player leaves a volume, an object that switches
// itself off a while after it comes on, and the layers a camera draws inside and outside a volume.
#include <vector>

#include "platform/core/describe.h"

namespace qh {

class Camera;

class DisableObjects : public Behaviour {
  QH_OBJECT(DisableObjects, Behaviour)

 public:
  std::vector<Ref<GameObject>> gos;

  Routine SwitchOff();

  static void Describe(TypeBuilder<DisableObjects>& t);

 protected:
  void OnTriggerExit(Collider& other) override;
};

class DisableByTime : public Behaviour {
  QH_OBJECT(DisableByTime, Behaviour)

 public:
  float delay = 5;  // scaled seconds after each switch-on

  Routine SwitchOffLater();

  static void Describe(TypeBuilder<DisableByTime>& t);

 protected:
  // Switching the object off stops the count with the object's routines; the next switch-on starts it again.
  void OnEnable() override;
  void OnDisable() override;
};

class LayersSwitcher : public Behaviour {
  QH_OBJECT(LayersSwitcher, Behaviour)

 public:
  Ref<Camera> cam;
  int labyr = -1;  // layers drawn once the player has left towards smaller x
  int back = -1;   // layers drawn from the moment the player walks in

  static void Describe(TypeBuilder<LayersSwitcher>& t);

 protected:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

}  // namespace qh
