/*
 * Drives coroutines on a clock the caller passes in. Start takes over a routine's frame, books it
 * with its owner and resumes it; the routine then goes to File, which queues its handle by what it
 * waits for, or to Finish, which destroys the frame. The Run methods take due handles out of those
 * queues and resume them. Stopping does not search the queues: a leftover handle fails Lookup by
 * its generation and is skipped.
 */
#include "platform/core/routine_scheduler.h"

#include <algorithm>

#include "platform/core/component.h"

namespace qh {

RoutineScheduler::~RoutineScheduler() {
  StopAll();
}

// The pointer holds only until records_ grows, so look up again after anything that may start a
// routine.
RoutineScheduler::Record* RoutineScheduler::Lookup(RoutineHandle h) {
  if (!h || h.slot > records_.size()) return nullptr;
  Record& r = records_[h.slot - 1];
  return r.inUse && r.generation == h.generation ? &r : nullptr;
}

const RoutineScheduler::Record* RoutineScheduler::Lookup(RoutineHandle h) const {
  return const_cast<RoutineScheduler*>(this)->Lookup(h);
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
  const Record* r = Lookup(h);
  return r && !r->stopRequested;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, uint64_t frame, double scaledNow,
                                      double realNow) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(records_.size());
    records_.push_back({});
  }
  Record& r = records_[slot];
  r.handle = handle;
  r.owner = owner.id();
  r.inUse = true;
  r.running = false;
  r.stopRequested = false;
  RoutineHandle h{slot + 1, r.generation};
  Component::RoutineBook& book = owner.Book();
  book.routines.push_back(h);
  ++book.running;
  ++live_;
  // Comes after the booking because the routine may finish in this first run, and Finish counts it
  // out of the book; the returned handle is then already stale.
  Resume(h, frame, scaledNow, realNow);
  return h;
}

void RoutineScheduler::Resume(RoutineHandle h, uint64_t frame, double scaledNow, double realNow) {
  Record* r = Lookup(h);
  if (!r || r->running) return;
  r->running = true;
  // Cleared so that a suspension that records no wait reads as None, not as the previous wait.
  r->handle.promise().wait = {};
  r->handle.resume();
  r = Lookup(h);  // the vector may have grown while the routine started others
  r->running = false;
  if (r->stopRequested || r->handle.done()) {
    Finish(*r, h);
    return;
  }
  File(*r, h, frame, scaledNow, realNow);
}

void RoutineScheduler::File(Record& r, RoutineHandle h, uint64_t frame, double scaledNow, double realNow) {
  r.waitFrame = frame;
  const WaitRequest w = r.handle.promise().wait;
  switch (w.kind) {
    case WaitKind::ScaledSeconds:
      // The rising order number breaks ties, so sleepers due at the same moment wake in the order
      // they were filed.
      scaledTimers_.push({scaledNow + w.seconds, order_++, h});
      break;
    case WaitKind::RealSeconds:
      realTimers_.push({realNow + w.seconds, order_++, h});
      break;
    case WaitKind::EndOfFrame:
      endOfFrame_.push_back(h);
      break;
    case WaitKind::FixedStep:
      fixedStep_.push_back(h);
      break;
    case WaitKind::NextFrame:
    case WaitKind::None:
      nextFrame_.push_back(h);
      break;  // a bare co_await of something else: next frame
  }
}

void RoutineScheduler::Finish(RoutineHandle h) {
  if (Record* r = Lookup(h)) Finish(*r, h);
}

void RoutineScheduler::Finish(Record& r, RoutineHandle h) {
  Component::RoutineBook* book = nullptr;
  if (auto* owner = static_cast<Component*>(Object::Find(r.owner)); owner && owner->book_) {
    book = owner->book_.get();
    if (std::find(book->invokes.begin(), book->invokes.end(), h) != book->invokes.end())
      std::erase(book->invokes, h);
    else
      --book->running;  // its handle in `routines` now reads as gone
    if (!book->named.empty())
      std::erase_if(book->named, [h](const Component::NamedRoutine& n) { return n.handle == h; });
  }
  // Free the record first: the coroutine's own destructors may start routines and grow the records.
  Routine::Handle handle = r.handle;
  r.handle = {};
  r.inUse = false;
  ++r.generation;
  free_.push_back(h.slot - 1);
  --live_;
  // Dead handles are swept in batches: with 3 running, the list is cleaned once it holds 15. h
  // itself goes too, as its generation has already moved on.
  if (book && book->routines.size() > 2 * book->running + 8)
    std::erase_if(book->routines, [this](RoutineHandle x) { return !Lookup(x); });
  handle.destroy();
}

void RoutineScheduler::Stop(RoutineHandle h) {
  Record* r = Lookup(h);
  if (!r) return;
  if (r->running) {
    r->stopRequested = true;  // it is on the stack right now: end it when it next suspends
    return;
  }
  Finish(h);
}

void RoutineScheduler::StopAll() {
  for (uint32_t i = 0; i < records_.size(); ++i)
    if (records_[i].inUse) Stop({i + 1, records_[i].generation});
}

void RoutineScheduler::RunList(std::vector<RoutineHandle>& list, uint64_t frame, double scaledNow,
                               double realNow, bool sameFrameOk) {
  if (list.empty()) return;  // the usual case for most of the waits, every frame
  // Taken out of the member while it runs, so a nested run would only cost an allocation, never a clash.
  std::vector<RoutineHandle> due = std::move(runScratch_);
  due.clear();
  // Handles filed during the run land in the emptied list, not in this batch, so a routine that
  // waits for the end of frame in a loop runs once per call.
  due.swap(list);
  for (RoutineHandle h : due) {
    Record* r = Lookup(h);
    if (!r) continue;
    // A routine that began its wait in frame 7 goes back on the list in frame 7 and resumes in
    // frame 8.
    if (!sameFrameOk && r->waitFrame >= frame) {
      list.push_back(h);
      continue;
    }
    Resume(h, frame, scaledNow, realNow);
  }
  due.clear();
  runScratch_ = std::move(due);
}

void RoutineScheduler::RunTimers(TimerHeap& heap, double now, uint64_t frame, double scaledNow,
                                 double realNow) {
  if (!AnyDue(heap, now)) return;  // most frames wake no sleeper
  std::vector<RoutineHandle> due;
  // All due timers come out before any routine runs, so one that sleeps again cannot extend this
  // pass.
  while (AnyDue(heap, now)) {
    due.push_back(heap.top().h);
    heap.pop();
  }
  for (RoutineHandle h : due) {
    Record* r = Lookup(h);
    if (!r) continue;
    if (r->waitFrame >= frame) {
      nextFrame_.push_back(h);  // a zero wait still waits one frame
      continue;
    }
    Resume(h, frame, scaledNow, realNow);
  }
}

void RoutineScheduler::RunFrameWaitsNow(uint64_t frame, double scaledNow, double realNow) {
  RunList(nextFrame_, frame, scaledNow, realNow, false);
  RunTimers(scaledTimers_, scaledNow, frame, scaledNow, realNow);
  RunTimers(realTimers_, realNow, frame, scaledNow, realNow);
}

}  // namespace qh
