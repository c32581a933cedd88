#pragma once
// The kit's own animator cues ("Fire") are optional: a weapon whose controller lacks one just does not play
// it, without a log line per weapon.
#include <string>

#include "platform/animation/animator_component.h"

namespace qh {

inline void TriggerIfPresent(Animator* animator, const std::string& name) {
  if (!animator) return;
  const anim::AnimatorState* s = animator->state();
  if (s && s->HasParameter(name, anim::ParameterType::Trigger)) animator->SetTrigger(name);
}

}  // namespace qh
