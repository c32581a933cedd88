#pragma once
// The found and unlocked state of one weapon model on the weapon selector wheel, and its two looks: the
// model's own materials, or an all-black silhouette while the weapon has not been found in the building.
#include <vector>

#include "platform/core/describe.h"

namespace qh {

class Material;
class Renderer;

class ObjectLocked : public Behaviour {
  QH_OBJECT(ObjectLocked, Behaviour)

 public:
  int objectId = 0;                 // the weapon's number, part of its stored keys
  bool isObjectLocked = false;      // still to be unlocked by a rewarded video
  bool isObjectHidden = false;      // not found in the building yet
  std::vector<Ref<Material>> mats;  // the model's own materials, one per renderer of `rend`
  std::vector<Ref<Renderer>> rend;
  Ref<Material> blackMat;

  void SetBlackMaterial();
  void SetOriginMaterial();

  static void Describe(TypeBuilder<ObjectLocked>& t);
};

}  // namespace qh
