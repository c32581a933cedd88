/*
 * Registers the achievement enumerations and classes with the reflection system, so that they can
 * be found by name.
 */
#include "achievements/register_achievements.h"

#include "achievements/achievement_requesters.h"
#include "achievements/achievements.h"

namespace qh {

void RegisterAchievementsTypes() {
  // The pairs tie a name to its number, here 0 to 15 without gaps; a new enumerator needs its own
  // pair, with the value it has in the enum.
  RegisterEnum<achEnum>("achEnum", {{"statue", 0},
                                    {"wall", 1},
                                    {"brush", 2},
                                    {"lifter", 3},
                                    {"alcostop", 4},
                                    {"dogs", 5},
                                    {"washers", 6},
                                    {"badguys", 7},
                                    {"cat", 8},
                                    {"brokenHeart", 9},
                                    {"zombie", 10},
                                    {"weed", 11},
                                    {"detective", 12},
                                    {"alien", 13},
                                    {"mirror", 14},
                                    {"boom", 15}});
  // The enum is nested in Achievements but is registered under its bare name.
  RegisterEnum<Achievements::stateEnum>("stateEnum",
                                        {{"empty", 0}, {"scaled", 1}, {"waited", 2}, {"moved", 3}});
  RegisterType<Achievements>();
  RegisterType<EventAch>();
  RegisterType<TrigAch>();
  RegisterType<ShowAch>();
}

}  // namespace qh
