#pragma once
// A trigger volume across a corridor that hides the lift's meshes while the player is beyond it (on its
// high-x side), where the lift cannot be seen and need not be drawn.
#include <vector>

#include "platform/core/describe.h"
#include "platform/render/render_state.h"

namespace qh {

class DisableLift : public Behaviour {
  QH_OBJECT(DisableLift, Behaviour)

 public:
  Ref<GameObject> lift;
  std::vector<Ref<MeshRenderer>> meshes;  // the lift's renderers and its active descendants', at start

  static void Describe(TypeBuilder<DisableLift>& t);

 protected:
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  // Entering and leaving count only on the low-x side, the lift's side.
  void ShowFromLowSide(Collider& other, bool shown);
};

}  // namespace qh
