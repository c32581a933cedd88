#pragma once
// Scene data the game relies on but a scene left out: said in the debug log with the object and field, and
// the step that needed it is skipped, so a broken scene reads as a message instead of a crash.
#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/engine_log.h"

namespace qh {

// Says in the log what went wrong for the component, named by class and object path, so every line of the
// game's reads alike and an engine without a log still says it.
inline void ReportProblem(const Component& owner, std::string_view what) {
  EngineError(owner.engine(),
              owner.type().name() + " on \"" + owner.gameObject().Path() + "\": " + std::string(what));
}

// Says that `field` of the component is not set (a list entry is named like "dogs[2]").
inline void ReportMissing(const Component& owner, std::string_view field) {
  ReportProblem(owner, std::string(field) + " is not set");
}

template <class T>
T* Need(const Component& owner, const Ref<T>& ref, std::string_view field) {
  if (T* target = ref.get()) return target;
  ReportMissing(owner, field);
  return nullptr;
}

}  // namespace qh
