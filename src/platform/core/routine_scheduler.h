#pragma once
// Files suspended routines by what they wait for. Sleeping ones sit in timer heaps and cost nothing until
// due.
#include <queue>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace qh {

class Component;

class RoutineScheduler {
 public:
  ~RoutineScheduler();

  // Runs the routine to its first wait at once; ends it if it finishes there.
  RoutineHandle Start(Component& owner, Routine routine, uint64_t frame, double scaledNow, double realNow);
  void Stop(RoutineHandle h);
  bool IsRunning(RoutineHandle h) const;
  size_t liveCount() const { return live_; }

  // Resumes what is due: frame waits and timers (after the per-frame step), end-of-frame and physics-step
  // waits.
  // Each checked here first: most frames have nothing waiting at most of these points.
  void RunFrameWaits(uint64_t frame, double scaledNow, double realNow) {
    if (!nextFrame_.empty() || AnyDue(scaledTimers_, scaledNow) || AnyDue(realTimers_, realNow))
      RunFrameWaitsNow(frame, scaledNow, realNow);
  }
  void RunEndOfFrame(uint64_t frame, double scaledNow, double realNow) {
    if (!endOfFrame_.empty()) RunList(endOfFrame_, frame, scaledNow, realNow, true);
  }
  void RunFixedStep(uint64_t frame, double scaledNow, double realNow) {
    if (!fixedStep_.empty()) RunList(fixedStep_, frame, scaledNow, realNow, true);
  }
  void StopAll();

 private:
  struct Record {
    Routine::Handle handle;
    ObjectId owner;
    uint32_t generation = 1;
    uint64_t waitFrame = 0;  // the frame it last suspended in: a wait never ends in the frame it began
    bool running = false;
    bool stopRequested = false;
    bool inUse = false;
  };
  struct Timer {
    double due;
    uint64_t order;
    RoutineHandle h;
    bool operator>(const Timer& o) const { return due != o.due ? due > o.due : order > o.order; }
  };
  using TimerHeap = std::priority_queue<Timer, std::vector<Timer>, std::greater<>>;
  // A hair of slack: sixty frames of 1/60 s must count as one second. Sleepers cost this look at the top.
  static bool AnyDue(const TimerHeap& heap, double now) {
    return !heap.empty() && heap.top().due <= now + 1e-9;
  }

  void RunFrameWaitsNow(uint64_t frame, double scaledNow, double realNow);
  Record* Lookup(RoutineHandle h);
  const Record* Lookup(RoutineHandle h) const;
  void Resume(RoutineHandle h, uint64_t frame, double scaledNow, double realNow);
  void File(Record& r, RoutineHandle h, uint64_t frame, double scaledNow, double realNow);
  void Finish(RoutineHandle h);
  void Finish(Record& r, RoutineHandle h);  // r is h's record, already looked up
  void RunList(std::vector<RoutineHandle>& list, uint64_t frame, double scaledNow, double realNow,
               bool sameFrameOk);
  void RunTimers(TimerHeap& heap, double now, uint64_t frame, double scaledNow, double realNow);

  std::vector<Record> records_;
  std::vector<uint32_t> free_;
  std::vector<RoutineHandle> nextFrame_, endOfFrame_, fixedStep_;
  // The buffer a list is swapped with while it runs, kept so a routine waiting every frame allocates nothing.
  std::vector<RoutineHandle> runScratch_;
  TimerHeap scaledTimers_, realTimers_;
  uint64_t order_ = 0;
  size_t live_ = 0;
};

}  // namespace qh
