#include "platform/register_platform.h"

#include "platform/core/describe.h"
#include "platform/core/transform.h"

namespace qh {

void RegisterPlatformTypes() {
  RegisterType<Component>();
  RegisterType<Behaviour>();
  RegisterType<GameObject>();
  RegisterType<Transform>();
}

}  // namespace qh
