#include "game/register_game.h"

#include "achievements/register_achievements.h"
#include "neighbours/register_neighbours.h"
#include "platform/register_platform.h"
#include "player/register_player.h"
#include "progress/register_progress.h"

namespace qh {

void RegisterAllTypes() {
  RegisterPlatformTypes();
  RegisterProgressTypes();
  RegisterNeighboursTypes();
  RegisterPlayerTypes();
  RegisterAchievementsTypes();
}

}  // namespace qh
