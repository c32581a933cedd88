#include "game/register_game.h"

#include "platform/register_platform.h"
#include "progress/register_progress.h"

namespace qh {

void RegisterAllTypes() {
  RegisterPlatformTypes();
  RegisterProgressTypes();
}

}  // namespace qh
