#include "platform/register_platform.h"

#include "platform/core/describe.h"
#include "platform/core/transform.h"
#include "platform/scene/assets.h"

namespace qh {

void RegisterPlatformTypes() {
  RegisterType<Component>();
  RegisterType<Behaviour>();
  RegisterType<GameObject>();
  RegisterType<Transform>();
  RegisterType<Asset>();
  RegisterType<AudioClip>();
  RegisterType<Material>();
}

}  // namespace qh
