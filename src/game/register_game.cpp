#include "game/register_game.h"

#include "platform/register_platform.h"

namespace qh {

void RegisterAllTypes() {
  RegisterPlatformTypes();
}

}  // namespace qh
