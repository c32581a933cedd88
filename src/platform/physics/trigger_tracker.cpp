#include "platform/physics/trigger_tracker.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace qh::physics {

namespace {

// Order-free key so a pair keeps its identity when it is seen the other way round. Only a non-trigger is
// made of parts, and a pair of a trigger and a non-trigger is always named trigger first, so the part
// index keeps its meaning.
std::tuple<uint64_t, uint64_t, uint32_t> Key(const TriggerOverlap& o) {
  const uint64_t a = o.trigger.Packed();
  const uint64_t b = o.other.Packed();
  return a < b ? std::tuple{a, b, o.otherPart} : std::tuple{b, a, o.otherPart};
}

bool KeyLess(const TriggerOverlap& l, const TriggerOverlap& r) {
  return Key(l) < Key(r);
}

ContactEvent MakeEvent(ContactPhase phase, const TriggerOverlap& o) {
  return {phase, o.trigger, o.other, o.triggerUserData, o.otherUserData};
}

}  // namespace

void TriggerTracker::Update(std::vector<TriggerOverlap>& current, std::vector<ContactEvent>& events) {
  std::sort(current.begin(), current.end(), KeyLess);
  current.erase(
      std::unique(current.begin(), current.end(),
                  [](const TriggerOverlap& l, const TriggerOverlap& r) { return Key(l) == Key(r); }),
      current.end());

  enters_.clear();
  stays_.clear();
  size_t p = 0;
  size_t c = 0;
  while (p < previous_.size() || c < current.size()) {
    if (c == current.size() || (p < previous_.size() && KeyLess(previous_[p], current[c]))) {
      events.push_back(MakeEvent(ContactPhase::Exit, previous_[p++]));
    } else if (p == previous_.size() || KeyLess(current[c], previous_[p])) {
      enters_.push_back(MakeEvent(ContactPhase::Enter, current[c++]));
    } else {
      stays_.push_back(MakeEvent(ContactPhase::Stay, current[c++]));
      ++p;
    }
  }
  events.insert(events.end(), enters_.begin(), enters_.end());
  events.insert(events.end(), stays_.begin(), stays_.end());
  // Swapped, not moved: the caller's list keeps a buffer to fill next step.
  previous_.swap(current);
  current.clear();
}

}  // namespace qh::physics
