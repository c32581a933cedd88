/*
 * Collects the renderers under `lift` once at start, then switches them off as the player enters
 * the volume and on as the player leaves it, on the low-x side only.
 */
#include "building/disable_lift.h"

#include "platform/core/report.h"
#include "platform/core/transform.h"
#include "platform/physics/colliders.h"

namespace qh {

void DisableLift::Start() {
  GameObject* visual = Need(*this, lift, "lift");
  if (!visual) return;
  std::vector<MeshRenderer*> found;
  visual->GetComponentsInChildren<MeshRenderer>(found);
  meshes.assign(found.begin(), found.end());
}

void DisableLift::OnTriggerEnter(Collider& other) {
  ShowFromLowSide(other, false);
}

void DisableLift::OnTriggerExit(Collider& other) {
  ShowFromLowSide(other, true);
}

void DisableLift::ShowFromLowSide(Collider& other, bool shown) {
  if (!other.CompareTag("Player")) return;
  // With the volume at x = 10, a player at 9.5 switches the meshes; one at 10 or beyond leaves
  // them as they are.
  if (other.transform().position().x >= transform().position().x) return;
  for (const Ref<MeshRenderer>& mesh : meshes)
    if (MeshRenderer* r = mesh.get()) r->SetEnabled(shown);
}

void DisableLift::Describe(TypeBuilder<DisableLift>& t) {
  t.Field("lift", &DisableLift::lift).Field("meshes", &DisableLift::meshes);
}

}  // namespace qh
