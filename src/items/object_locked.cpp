#include "items/object_locked.h"

#include <string>

#include "platform/render/render_state.h"
#include "progress/scene_data.h"

namespace qh {

void ObjectLocked::SetBlackMaterial() {
  if (rend.empty() || mats.empty()) return;
  for (const Ref<Renderer>& r : rend)
    if (Renderer* renderer = r.get()) renderer->SetMaterial(blackMat);
}

void ObjectLocked::SetOriginMaterial() {
  if (rend.empty() || mats.empty()) return;
  for (size_t i = 0; i < rend.size(); ++i) {
    if (i >= mats.size()) {
      // Fewer materials than renderers: the rest keep what they wear rather than read past the list.
      ReportProblem(*this, "mats has " + std::to_string(mats.size()) + " entries for " +
                               std::to_string(rend.size()) + " renderers in rend");
      return;
    }
    if (Renderer* renderer = rend[i].get()) renderer->SetMaterial(mats[i]);
  }
}

void ObjectLocked::Describe(TypeBuilder<ObjectLocked>& t) {
  t.Field("objectId", &ObjectLocked::objectId)
      .Field("isObjectLocked", &ObjectLocked::isObjectLocked)
      .Field("isObjectHidden", &ObjectLocked::isObjectHidden)
      .Field("mats", &ObjectLocked::mats)
      .Field("rend", &ObjectLocked::rend)
      .Field("blackMat", &ObjectLocked::blackMat)
      .Operation("SetBlackMaterial", &ObjectLocked::SetBlackMaterial)
      .Operation("SetOriginMaterial", &ObjectLocked::SetOriginMaterial);
}

}  // namespace qh
