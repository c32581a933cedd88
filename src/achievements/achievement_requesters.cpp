/*
 * Turns scene events into achievement requests: a break, or the player entering a trigger volume,
 * asks for the number in `index`, and a lift arrival passes on its floor. ShowAch goes the other
 * way and only reads what is already earned. No component here remembers having fired, so a
 * repeated event asks again.
 */
#include "achievements/achievement_requesters.h"

#include "achievements/achievements.h"
#include "platform/core/report.h"
#include "platform/physics/colliders.h"
#include "progress/game_controller.h"

namespace qh {

void EventAch::Broke() {
  RequestAchievement(*this, index);
}

void EventAch::GoLift(int floor) {
  // Without an achievements object the ride is dropped, not kept for later.
  if (Achievements* achievements = SceneAchievements(*this, "the lift ride is not counted"))
    achievements->GoLift(floor);
}

void EventAch::Describe(TypeBuilder<EventAch>& t) {
  t.Field("index", &EventAch::index)
      .Operation("Broke", &EventAch::Broke)
      .Operation("GoLift", &EventAch::GoLift);
}

void TrigAch::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("Player")) RequestAchievement(*this, index);
}

void TrigAch::Describe(TypeBuilder<TrigAch>& t) {
  t.Field("index", &TrigAch::index);
}

// An index such as 16 or -1 has no table row and so skips the earned check.
void ShowAch::Show() {
  // Numbers without an achievement always show their picture; an achievement's only once it is earned.
  if (Achievement(index)) {
    Achievements* achievements = SceneAchievements(*this, "the large picture is not shown");
    if (!achievements || !achievements->Earned(index)) return;
  }
  if (Image* big = Need(*this, bigImage, "bigImage")) {
    big->sprite = image;
    big->gameObject().SetActive(true);
  }
}

void ShowAch::Describe(TypeBuilder<ShowAch>& t) {
  t.Field("index", &ShowAch::index)
      .Field("image", &ShowAch::image)
      .Field("bigImage", &ShowAch::bigImage)
      .Operation("Show", &ShowAch::Show);
}

}  // namespace qh
