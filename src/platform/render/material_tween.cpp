/*
 * Builds a colour tween whose getter and setter look the material up through its Ref at each call,
 * so neither keeps a pointer that could outlive it.
 */
#include "platform/render/material_tween.h"

namespace qh {

anim::PropertyTween<Color> MaterialColorTween(Ref<Material> material, Color to, float seconds,
                                              anim::Ease ease) {
  auto get = [material]() -> std::optional<Color> {
    if (const Material* m = material.get()) return m->color;
    return std::nullopt;
  };
  auto set = [material](const Color& c) {
    if (Material* m = material.get()) m->color = c;
  };
  return anim::PropertyTween<Color>(get, set, to, seconds, ease);
}

}  // namespace qh
