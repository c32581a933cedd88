#pragma once
// A weapon model on the weapon selector wheel: its number, whether it is still locked or not found yet, and
// the black silhouette an unfound weapon shows instead of its own materials.
#include <vector>

#include "platform/core/describe.h"

namespace qh {

class Material;
class Renderer;

class ObjectLocked : public Behaviour {
  QH_OBJECT(ObjectLocked, Behaviour)

 public:
  int objectId = 0;  // the weapon's slot, which names its stored settings
  bool isObjectLocked = false;
  bool isObjectHidden = false;
  std::vector<Ref<Material>> mats;  // the model's own materials, one per renderer in `rend`
  std::vector<Ref<Renderer>> rend;
  Ref<Material> blackMat;

  void SetBlackMaterial();
  void SetOriginMaterial();

  static void Describe(TypeBuilder<ObjectLocked>& t);
};

}  // namespace qh
