#pragma once

// Turns "which trigger pairs overlap now" into Enter / Stay / Exit events by comparing with the previous
// step. Knows only ids, never bodies, so a removed body cannot leave anything dangling here: its pairs just
// stop appearing and come out as Exits carrying the user data last seen.

#include <vector>

#include "platform/physics/physics_types.h"

namespace qh::physics {

struct TriggerOverlap {
  BodyId trigger;
  BodyId other;
  uint64_t triggerUserData = 0;
  uint64_t otherUserData = 0;
  uint32_t otherPart = 0;  // which part of `other`, for a body made of parts
};

class TriggerTracker {
 public:
  // `current` may be in any order and may name a pair either way round; it is consumed.
  // Events are appended to `events`: Exits, then Enters, then Stays, each in pair order.
  void Update(std::vector<TriggerOverlap>& current, std::vector<ContactEvent>& events);

  // Names a touching pair either way round (see KeyOf); ordered, so the lists can be merged.
  struct PairKey {
    uint64_t low = 0, high = 0;
    uint32_t part = 0;
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
  };

 private:
  struct Keyed {
    PairKey key;
    uint32_t index = 0;  // into the list being sorted
  };
  std::vector<TriggerOverlap> previous_;  // sorted by pair key
  std::vector<PairKey> previousKeys_;     // previous_'s keys, in step
  std::vector<Keyed> keyed_;
  std::vector<TriggerOverlap> sorted_;
  std::vector<PairKey> sortedKeys_;
  // Kept between steps so a step allocates nothing once the lists have grown.
  std::vector<ContactEvent> enters_;
  std::vector<ContactEvent> stays_;
};

}  // namespace qh::physics
