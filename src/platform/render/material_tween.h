#pragma once
// Tweens of a material's properties, for fades that a logo or a prop plays on its own material.
#include "platform/core/object.h"
#include "platform/scene/assets.h"
#include "platform/tween/tween.h"

namespace qh {

// Moves the material's colour to `to` from wherever it stands when the tween's turn comes; a material
// destroyed meanwhile ends the tween quietly.
anim::PropertyTween<Color> MaterialColorTween(Ref<Material> material, Color to, float seconds,
                                              anim::Ease ease = anim::Ease::Linear);

}  // namespace qh
