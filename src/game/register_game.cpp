#include "game/register_game.h"

#include "platform/register_platform.h"
#include "player/register_player.h"

namespace qh {

void RegisterAllTypes() {
  RegisterPlatformTypes();
  RegisterPlayerTypes();
}

}  // namespace qh
