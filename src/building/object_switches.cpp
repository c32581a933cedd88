#include "building/object_switches.h"

#include "platform/core/transform.h"
#include "platform/physics/colliders.h"
#include "platform/render/render_state.h"
#include "progress/scene_data.h"

namespace qh {

void DisableObjects::OnTriggerExit(Collider& other) {
  if (other.CompareTag("Player")) StartCoroutine(SwitchOff());
}

Routine DisableObjects::SwitchOff() {
  co_await Seconds(1);
  for (size_t i = 0; i < gos.size(); ++i)
    if (GameObject* o = Need(*this, gos[i], "gos[" + std::to_string(i) + "]")) o->SetActive(false);
}

void DisableObjects::Describe(TypeBuilder<DisableObjects>& t) {
  t.Field("gos", &DisableObjects::gos).Operation("SwitchOff", &DisableObjects::SwitchOff);
}

void DisableByTime::OnEnable() {
  StartCoroutine(SwitchOffLater());
}

// A component switched off on its own keeps no count running either, so a later switch-on counts afresh.
void DisableByTime::OnDisable() {
  StopAllCoroutines();
}

Routine DisableByTime::SwitchOffLater() {
  co_await Seconds(delay);
  gameObject().SetActive(false);
}

void DisableByTime::Describe(TypeBuilder<DisableByTime>& t) {
  t.Field("delay", &DisableByTime::delay).Operation("SwitchOffLater", &DisableByTime::SwitchOffLater);
}

void LayersSwitcher::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (Camera* camera = Need(*this, cam, "cam")) camera->cullingMask = back;
}

void LayersSwitcher::OnTriggerExit(Collider& other) {
  if (!other.CompareTag("Player")) return;
  // Leaving towards larger x leads on to where the far layers are still in view.
  if (other.transform().position().x >= transform().position().x) return;
  if (Camera* camera = Need(*this, cam, "cam")) camera->cullingMask = labyr;
}

void LayersSwitcher::Describe(TypeBuilder<LayersSwitcher>& t) {
  t.Field("cam", &LayersSwitcher::cam)
      .Field("labyr", &LayersSwitcher::labyr)
      .Field("back", &LayersSwitcher::back);
}

}  // namespace qh
