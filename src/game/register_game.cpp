#include "game/register_game.h"

#include "achievements/register_achievements.h"
#include "ads/register_ads.h"
#include "building/register_building.h"
#include "frontend/register_frontend.h"
#include "game/level_rules.h"
#include "items/register_items.h"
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
  RegisterBuildingTypes();
  RegisterItemsTypes();
  RegisterAchievementsTypes();
  RegisterAdsTypes();
  RegisterFrontendTypes();
  // The level check knows the game's classes only through the rules registered here.
  RegisterLevelRules();
}

}  // namespace qh
