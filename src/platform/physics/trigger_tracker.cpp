#include "platform/physics/trigger_tracker.h"

#include <algorithm>
#include <utility>

namespace qh::physics {

namespace {

// Order-free key so a pair keeps its identity when it is seen the other way round. Only a non-trigger is
// made of parts, and a pair of a trigger and a non-trigger is always named trigger first, so the part
// index keeps its meaning.
TriggerTracker::PairKey KeyOf(const TriggerOverlap& o) {
  const uint64_t a = o.trigger.Packed();
  const uint64_t b = o.other.Packed();
  return a < b ? TriggerTracker::PairKey{a, b, o.otherPart} : TriggerTracker::PairKey{b, a, o.otherPart};
}

ContactEvent MakeEvent(ContactPhase phase, const TriggerOverlap& o) {
  return {phase, o.trigger, o.other, o.triggerUserData, o.otherUserData};
}

}  // namespace

void TriggerTracker::Update(std::vector<TriggerOverlap>& current, std::vector<ContactEvent>& events) {
  // Sorted by keys worked out once each: a level keeps hundreds of pairs touching, and the sort would
  // otherwise rebuild two keys for every comparison.
  keyed_.clear();
  for (size_t i = 0; i < current.size(); ++i)
    keyed_.push_back({KeyOf(current[i]), uint32_t(i)});
  std::sort(keyed_.begin(), keyed_.end(), [](const Keyed& l, const Keyed& r) { return l.key < r.key; });
  sorted_.clear();
  for (size_t i = 0; i < keyed_.size(); ++i) {
    if (i > 0 && keyed_[i].key == keyed_[i - 1].key) continue;
    sorted_.push_back(current[keyed_[i].index]);
    sortedKeys_.push_back(keyed_[i].key);
  }
  current.swap(sorted_);

  enters_.clear();
  stays_.clear();
  size_t p = 0;
  size_t c = 0;
  while (p < previous_.size() || c < current.size()) {
    if (c == current.size() || (p < previous_.size() && previousKeys_[p] < sortedKeys_[c])) {
      events.push_back(MakeEvent(ContactPhase::Exit, previous_[p++]));
    } else if (p == previous_.size() || sortedKeys_[c] < previousKeys_[p]) {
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
  previousKeys_.swap(sortedKeys_);
  current.clear();
  sortedKeys_.clear();
}

}  // namespace qh::physics
