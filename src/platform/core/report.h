#pragma once
// Scene data a component relies on but a scene left out: said in the debug log with the class, the object
// and the field, and the step that needed it is skipped while the rest of the step runs, so a broken scene
// reads as a message instead of a crash. Every game folder reports through these, so the lines read alike.
#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/engine_log.h"

namespace qh {

// Says in the log what went wrong for the component, named by class and object path, so every line reads
// alike and an engine without a log still says it.
inline void ReportProblem(const Component& owner, std::string_view what) {
  EngineError(owner.engine(),
              owner.type().name() + " on \"" + owner.gameObject().Path() + "\": " + std::string(what));
}

// Says that `field` of the component is not set (a list entry is named like "dogs[2]").
inline void ReportMissing(const Component& owner, std::string_view field) {
  ReportProblem(owner, std::string(field) + " is not set");
}

// The target of `ref`, or null after one log line naming `field` when the scene left it unset (or its target
// is gone): `if (auto* t = Need(*this, door, "door")) t->Open();` skips that one call and nothing else.
template <class T>
T* Need(const Component& owner, const Ref<T>& ref, std::string_view field) {
  if (T* target = ref.get()) return target;
  ReportMissing(owner, field);
  return nullptr;
}

}  // namespace qh
