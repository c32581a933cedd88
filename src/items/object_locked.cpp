/*
 * Swaps the materials of a list of renderers between one shared black material and each renderer's
 * own, taken from a second list matched by index. Neither method reads or changes the locked and
 * hidden flags, so the caller picks the look.
 */
#include "items/object_locked.h"

#include <string>

#include "platform/core/report.h"
#include "platform/render/render_state.h"

namespace qh {

void ObjectLocked::SetBlackMaterial() {
  // With no originals listed the blackening is skipped too, as SetOriginMaterial would have
  // nothing to put back.
  if (rend.empty() || mats.empty()) return;
  for (auto& r : rend)
    if (Renderer* renderer = r.get()) renderer->SetMaterial(blackMat);
}

void ObjectLocked::SetOriginMaterial() {
  if (rend.empty() || mats.empty()) return;
  // A scene that lists fewer materials than renderers leaves the rest as they are, said once per call,
  // rather than reading past the list.
  if (mats.size() < rend.size())
    ReportProblem(*this, "mats has " + std::to_string(mats.size()) + " entries for " +
                             std::to_string(rend.size()) +
                             " renderers; the renderers past it keep their look");
  // With 3 renderers and 2 materials, renderers 0 and 1 are restored and renderer 2 is left alone.
  for (size_t i = 0; i < rend.size() && i < mats.size(); ++i)
    if (Renderer* renderer = rend[i].get()) renderer->SetMaterial(mats[i]);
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
